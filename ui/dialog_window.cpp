/*
 * Turns twips into whole pixels and gives a window a fixed size at the middle of its screen's
 * usable area.
 */
#include "ui/dialog_window.h"

#include <QScreen>
#include <QWidget>

#include <cmath>

namespace marquell::ui {

// Rounds to the nearest pixel: 100 twips give 7, not 6.
int Twips(int twips) { return static_cast<int>(std::lround(twips / 15.0)); }

QRect TwipsRect(int left, int top, int width, int height) {
  return {Twips(left), Twips(top), Twips(width), Twips(height)};
}

void FixDialogSize(QWidget& window, int width, int height) {
  window.setFixedSize(Twips(width), Twips(height));
  const QRect screen = window.screen()->availableGeometry();
  window.move(screen.center() - window.rect().center());
}

}  // namespace marquell::ui
