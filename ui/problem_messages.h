#pragma once

#include "core/problem.h"

class QWidget;

namespace marquell::ui {

// Tells the user in a message box what went wrong.
void ShowProblem(QWidget* parent, const Problem& problem);

}  // namespace marquell::ui
