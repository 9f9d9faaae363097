#include "ui/preset_name_dialog.h"

#include "core/preset_slots.h"

#include "ui/dialog_window.h"
#include "ui/problem_messages.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <limits>
#include <utility>

namespace marquell::ui {

Form4::Form4(const QString& name, Save save, QWidget* opener)
    : QWidget(opener, kDialogFlags), save_(std::move(save)), opener_(opener) {
  setObjectName(QStringLiteral("Form4"));
  setAttribute(Qt::WA_DeleteOnClose);
  FixDialogSize(*this, 4680, 1215);
  setWindowTitle(QStringLiteral("存入設定"));

  // Created in tab order, so that the focus chain follows it and the name has the focus.
  text1_ = new QLineEdit(this);
  text1_->setObjectName(QStringLiteral("Text1"));
  text1_->setGeometry(TwipsRect(1200, 240, 3255, 270));
  text1_->setMaxLength(std::numeric_limits<int>::max());
  auto* label1 = new QLabel(QStringLiteral("存入名稱："), this);
  label1->setObjectName(QStringLiteral("Label1"));
  label1->setGeometry(TwipsRect(240, 280, 975, 255));
  label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  command1_ = new QPushButton(QStringLiteral("確定"), this);
  command1_->setObjectName(QStringLiteral("Command1"));
  command1_->setGeometry(TwipsRect(3480, 720, 975, 375));
  auto* command2 = new QPushButton(QStringLiteral("取消"), this);
  command2->setObjectName(QStringLiteral("Command2"));
  command2->setGeometry(TwipsRect(2400, 720, 975, 375));
  setTabOrder(text1_, command1_);
  setTabOrder(command1_, command2);

  connect(text1_, &QLineEdit::textChanged, this, [this] { Text1Change(); });
  connect(command1_, &QPushButton::clicked, this, [this] { Command1Click(); });
  connect(command2, &QPushButton::clicked, this, [this] { close(); });

  text1_->setText(name);
  Text1Change();
  text1_->selectAll();
  text1_->setFocus();
}

void Form4::closeEvent(QCloseEvent* event) {
  opener_->setEnabled(true);
  event->accept();
}

// Runs on every change of the name, typed, pasted or set.
void Form4::Text1Change() {
  const QString text = text1_->text();
  if (text.contains(u',')) {
    // Each "," becomes one "，" of the same length, so the caret can stay where it was; the
    // change runs this rule again.
    const int caret = text1_->cursorPosition();
    text1_->setText(QString::fromStdString(CleanPresetName(text.toStdString())));
    text1_->setCursorPosition(caret);
    return;
  }
  command1_->setEnabled(!text.isEmpty());
}

void Form4::Command1Click() {
  if (auto problem = save_(text1_->text().toStdString())) {
    ShowProblem(this, *problem);
    return;
  }
  close();
}

}  // namespace marquell::ui
