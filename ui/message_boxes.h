#pragma once

#include "core/problem.h"

#include <QString>

#include <functional>
#include <string>

class QMessageBox;
class QWidget;

namespace marquell::ui {

// Tells the user of the problems in one message box over the parent, and returns once it has
// been closed. Does nothing when there are none.
void ShowProblems(QWidget* parent, const Problems& problems);

// The message box of ShowProblems, for a text of the window's own.
void ShowWarning(QWidget* parent, const QString& text);

// The question before the rotation file is replaced; true for "確定". Escape and the close box
// answer "取消".
bool AskToReplaceMapCycle(QWidget* parent);
// The question before that one where another program has changed or removed the rotation file
// since the tool read it (the path names it); true for "確定". "取消" is the default, and Escape
// and the close box answer it.
bool AskToSaveOverChangedMapCycle(QWidget* parent, const std::string& path, bool removed);

// A test's stand-in for the user: while set, it is called with every message box of the tool
// once the box is shown and waits for its answer, and answers it as a user would.
using MessageBoxAnswerer = std::function<void(QMessageBox& box)>;
void SetMessageBoxAnswerer(MessageBoxAnswerer answerer);

}  // namespace marquell::ui
