/*
 * Sets a window's flags and fixed size, and centres it by its screen's geometry.
 */
#include "ui/window_frame.h"

#include <QScreen>
#include <QWidget>

namespace marquell::ui {

void SetFixedWindowFrame(QWidget& window, int width, int height) {
  // The mask drops every earlier hint. Qt hides a visible window when its flags change, so this
  // belongs before show().
  window.setWindowFlags((window.windowFlags() & Qt::WindowType_Mask) | Qt::CustomizeWindowHint |
                        Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                        Qt::MSWindowsFixedSizeDialogHint);
  window.setFixedSize(width, height);
}

void CentreOnScreen(QWidget& window) {
  const QScreen* screen = window.screen();
  if (!screen) return;
  QRect area = window.geometry();
  area.moveCenter(screen->availableGeometry().center());
  window.move(area.topLeft());
}

}  // namespace marquell::ui
