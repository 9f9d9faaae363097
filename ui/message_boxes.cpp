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

MessageBoxAnswerer& Answerer() {
  static MessageBoxAnswerer answerer;
  return answerer;
}

// Shows the box and waits for its answer.
void Ask(QMessageBox& box) {
  if (Answerer()) {
    // Runs inside the box's own event loop, once the box is shown.
    QTimer::singleShot(0, &box, [&box] { Answerer()(box); });
  }
  box.exec();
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
  QMessageBox box(QMessageBox::Question, FromUtf8(texts::kSaveRotationTitle),
                  FromUtf8(texts::kSaveRotationQuestion), QMessageBox::NoButton, parent);
  box.setObjectName(u"saveQuestion"_s);
  QPushButton* ok = box.addButton(FromUtf8(texts::kOk), QMessageBox::AcceptRole);
  QPushButton* cancel = box.addButton(FromUtf8(texts::kCancel), QMessageBox::RejectRole);
  box.setDefaultButton(ok);
  box.setEscapeButton(cancel);
  Ask(box);
  return box.clickedButton() == ok;
}

void SetMessageBoxAnswerer(MessageBoxAnswerer answerer) { Answerer() = std::move(answerer); }

}  // namespace marquell::ui
