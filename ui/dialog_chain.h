#pragma once

#include "core/problem.h"

class QWidget;

namespace marquell::ui {

// Opens a dialog of the window chain, in which exactly one window takes input at a time: the
// opener is disabled, then the dialog, with the opener's icon, is centred and shown without
// waiting for it. The dialog is destroyed when it closes, and its opener takes input again as
// soon as the dialog is hidden or destroyed, whichever way it went; until the dialog is gone,
// the opener's close box stays shut while it takes no input. Problems met while the dialog was
// made are told over it once it shows. Every dialog of the tool opens this way.
void OpenDialog(QWidget& opener, QWidget* dialog, const Problems& problems = {});

}  // namespace marquell::ui
