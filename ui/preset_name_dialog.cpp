#include "ui/preset_name_dialog.h"

#include "core/preset_slots.h"

#include "ui/problem_messages.h"
#include "ui/twips.h"
#include "ui/window_frame.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <limits>
#include <utility>

namespace marquell::ui {

using namespace Qt::StringLiterals;

// The dialog's load step: the name is set, which runs the comma rule, and selected in full.
Form4::Form4(const QString& name, Save save)
    : QWidget(nullptr, Qt::Dialog), save_(std::move(save)) {
  setObjectName(u"Form4"_s);
  setWindowTitle(u"存入設定"_s);
  SetFixedWindowFrame(*this, Twips(4680), Twips(1215));

  // Made in tab order, so that the focus moves along it and starts on the name.
  text1_ = new QLineEdit(this);
  text1_->setObjectName(u"Text1"_s);
  text1_->setGeometry(TwipsRect(1200, 240, 3255, 270));
  text1_->setMaxLength(std::numeric_limits<int>::max());
  auto* label1 = new QLabel(u"存入名稱："_s, this);
  label1->setObjectName(u"Label1"_s);
  label1->setGeometry(TwipsRect(240, 280, 975, 255));
  label1->setTextFormat(Qt::PlainText);
  label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  command1_ = new QPushButton(u"確定"_s, this);
  command1_->setObjectName(u"Command1"_s);
  command1_->setGeometry(TwipsRect(3480, 720, 975, 375));
  auto* command2 = new QPushButton(u"取消"_s, this);
  command2->setObjectName(u"Command2"_s);
  command2->setGeometry(TwipsRect(2400, 720, 975, 375));
  setTabOrder(text1_, command1_);
  setTabOrder(command1_, command2);

  connect(text1_, &QLineEdit::textChanged, this, &Form4::Text1Change);
  connect(command1_, &QPushButton::clicked, this, &Form4::Command1Click);
  connect(command2, &QPushButton::clicked, this, &QWidget::close);

  text1_->setText(name);
  // An empty name changes nothing, so the rule is run for it here.
  Text1Change();
  text1_->selectAll();
  text1_->setFocus();
}

// Runs on every change of the name: typed, pasted or set.
void Form4::Text1Change() {
  const QString text = text1_->text();
  if (text.contains(u',')) {
    // Each "," becomes one "，" of the same length, so the caret stays where it was. The new
    // text runs this rule again.
    const int caret = text1_->cursorPosition();
    text1_->setText(QString::fromStdString(CleanPresetName(text.toStdString())));
    text1_->setCursorPosition(caret);
    return;
  }
  command1_->setEnabled(!text.isEmpty());
}

void Form4::Command1Click() {
  if (std::optional<Problem> problem = save_(text1_->text().toStdString())) {
    ShowProblems(this, {*problem});
    return;
  }
  close();
}

}  // namespace marquell::ui
