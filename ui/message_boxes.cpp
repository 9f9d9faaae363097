/*
 * Builds the tool's modal message boxes and turns the button pressed into the caller's answer.
 * Each box lives on the stack of the function that opens it and goes through Ask, which also hands
 * it to the answerer where one is set. The two questions share AskOkOrCancel and differ in icon,
 * text, object name and default button.
 */
#include "ui/message_boxes.h"

#include "core/texts.h"

#include "ui/utf8.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <utility>

namespace marquell::ui {

using namespace Qt::StringLiterals;

namespace {

// Returned by reference, so that SetMessageBoxAnswerer assigns the same object that Ask reads.
MessageBoxAnswerer& Answerer() {
  static MessageBoxAnswerer answerer;
  return answerer;
}

// Shows the box and waits for its answer.
void Ask(QMessageBox& box) {
  // Queued before exec, which blocks until the box is closed.
  if (Answerer()) {
    // Runs inside the box's own event loop, once the box is shown.
    QTimer::singleShot(0, &box, [&box] { Answerer()(box); });
  }
  box.exec();
}

enum class Default { Ok, Cancel };

// A question of the save, with "確定" and "取消"; true for "確定". Escape and the close box answer
// "取消".
bool AskOkOrCancel(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                   const QString& objectName, Default answer) {
  QMessageBox box(icon, FromUtf8(texts::kSaveRotationTitle), text, QMessageBox::NoButton, parent);
  box.setObjectName(objectName);
  QPushButton* ok = box.addButton(FromUtf8(texts::kOk), QMessageBox::AcceptRole);
  QPushButton* cancel = box.addButton(FromUtf8(texts::kCancel), QMessageBox::RejectRole);
  box.setDefaultButton(answer == Default::Ok ? ok : cancel);
  box.setEscapeButton(cancel);
  Ask(box);
  // Escape and the close box count as a click on the escape button, so they give false here.
  return box.clickedButton() == ok;
}

}  // namespace

void ShowProblems(QWidget* parent, const Problems& problems) {
  if (problems.empty()) return;
  ShowWarning(parent, FromUtf8(texts::ProblemsText(problems)));
}

void ShowWarning(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::Warning, FromUtf8(texts::kAppTitle), text, QMessageBox::NoButton,
                  parent);
  box.setObjectName(u"problemBox"_s);
  QPushButton* ok = box.addButton(FromUtf8(texts::kOk), QMessageBox::AcceptRole);
  box.setDefaultButton(ok);
  box.setEscapeButton(ok);
  Ask(box);
}

bool AskToReplaceMapCycle(QWidget* parent) {
  return AskOkOrCancel(parent, QMessageBox::Question, FromUtf8(texts::kSaveRotationQuestion),
                       u"saveQuestion"_s, Default::Ok);
}

bool AskToSaveOverChangedMapCycle(QWidget* parent, const std::string& path, bool removed) {
  const std::string text =
      removed ? texts::MapCycleRemovedFromDisk(path) : texts::MapCycleChangedOnDisk(path);
  return AskOkOrCancel(parent, QMessageBox::Warning, FromUtf8(text), u"changedOnDiskQuestion"_s,
                       Default::Cancel);
}

// An empty function leaves the boxes to the user again, since Ask tests for one at each box.
void SetMessageBoxAnswerer(MessageBoxAnswerer answerer) { Answerer() = std::move(answerer); }

}  // namespace marquell::ui
