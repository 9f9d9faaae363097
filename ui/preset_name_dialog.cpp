#include "ui/preset_name_dialog.h"

#include "core/preset_slots.h"
#include "core/texts.h"

#include "ui/control_table.h"
#include "ui/message_boxes.h"
#include "ui/twips.h"
#include "ui/utf8.h"
#include "ui/window_frame.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <limits>
#include <utility>

namespace marquell::ui {

using namespace Qt::StringLiterals;

// The name is set, which runs the comma rule, and selected in full.
PresetNameDialog::PresetNameDialog(std::string name, Save save)
    : QWidget(nullptr, Qt::Dialog), name_(std::move(name)), save_(std::move(save)) {
  const auto table = PresetNameDialogControls();
  setObjectName(u"presetNameDialog"_s);
  setWindowTitle(FromUtf8(texts::kPresetNameTitle));
  SetFixedWindowFrame(*this, Twips(4680), Twips(1215));

  // Made in tab order, so that the focus moves along it and starts on the name.
  nameEdit_ = Place(new QLineEdit(this), table, u"nameEdit");
  nameEdit_->setMaxLength(std::numeric_limits<int>::max());
  Place(new QLabel(this), table, u"nameCaptionLabel")->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  okButton_ = Place(new QPushButton(this), table, u"okButton");
  auto* cancel = Place(new QPushButton(this), table, u"cancelButton");
  SetTabOrder(*this, table);

  connect(nameEdit_, &QLineEdit::textChanged, this, &PresetNameDialog::CleanName);
  connect(okButton_, &QPushButton::clicked, this, &PresetNameDialog::SaveUnderName);
  connect(cancel, &QPushButton::clicked, this, &QWidget::close);

  nameEdit_->setText(FromUtf8(name_));
  // An empty name changes nothing, so the rule is run for it here.
  CleanName();
  nameEdit_->selectAll();
  nameEdit_->setFocus();
}

// Runs on every change of the name: typed, pasted or set.
void PresetNameDialog::CleanName() {
  const QString text = nameEdit_->text();
  if (text.contains(u',') || text.contains(u'\r') || text.contains(u'\n')) {
    // Each "," becomes one "，", and each line break that a paste brought into the one line one
    // space, as the field shows it: the same length, so the caret stays where it was. The new
    // text runs this rule again.
    const int caret = nameEdit_->cursorPosition();
    QString oneLine = text;
    oneLine.replace(u'\r', u' ').replace(u'\n', u' ');
    nameEdit_->setText(QString::fromStdString(CleanPresetName(oneLine.toStdString())));
    nameEdit_->setCursorPosition(caret);
    return;
  }
  okButton_->setEnabled(!text.isEmpty());
}

void PresetNameDialog::SaveUnderName() {
  const QString text = nameEdit_->text();
  const std::string name = text == FromUtf8(name_) ? name_ : text.toStdString();
  if (std::optional<Problem> problem = save_(name)) {
    ShowProblems(this, {*problem});
    return;
  }
  close();
}

}  // namespace marquell::ui
