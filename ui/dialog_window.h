#pragma once

#include <QRect>
#include <Qt>

class QWidget;

namespace marquell::ui {

// Window sizes are laid out in twips; 15 of them make one device-independent pixel.
int Twips(int twips);
QRect TwipsRect(int left, int top, int width, int height);

// A dialog window without minimise and maximise buttons, with a close box. Given at creation, so
// that a window opened by a disabled one starts enabled.
inline constexpr Qt::WindowFlags kDialogFlags =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

// Fixes the client area of the window, given in twips, and centres it on the screen.
void FixDialogSize(QWidget& window, int width, int height);

}  // namespace marquell::ui
