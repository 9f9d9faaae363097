#pragma once

class QWidget;

namespace marquell::ui {

// Gives a window a client area of fixed size and a title bar with the close button alone (no
// minimise, no maximise), keeping the window's type.
void SetFixedWindowFrame(QWidget& window, int width, int height);

// Puts a window in the middle of its screen.
void CentreOnScreen(QWidget& window);

}  // namespace marquell::ui
