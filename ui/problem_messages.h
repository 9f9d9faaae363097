#pragma once

#include "core/problem.h"

#include <QString>

class QWidget;

namespace marquell::ui {

// The Traditional Chinese text that tells the user of one problem.
QString ProblemText(const Problem& problem);

// Tells the user of the problems in one message box over the parent, and returns once it has
// been closed. Does nothing when there are none.
void ShowProblems(QWidget* parent, const Problems& problems);

// The message box of ShowProblems, for a text of the window's own.
void ShowWarning(QWidget* parent, const QString& text);

}  // namespace marquell::ui
