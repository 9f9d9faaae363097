#include "ui/presets_dialog.h"

#include "core/preset_slots.h"
#include "core/texts.h"

#include "ui/control_table.h"
#include "ui/dialog_chain.h"
#include "ui/map_list_view.h"
#include "ui/message_boxes.h"
#include "ui/preset_name_dialog.h"
#include "ui/row_of_every_script.h"
#include "ui/twips.h"
#include "ui/utf8.h"
#include "ui/window_frame.h"

#include <QLabel>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextOption>

#include <utility>

namespace marquell::ui {

using namespace Qt::StringLiterals;

namespace {

// The slot list: a click or a key moves the selection to another row, and nothing removes it
// (a click with Ctrl on the selected row leaves it selected).
class SlotListView : public QListView {
 public:
  explicit SlotListView(QWidget* parent) : QListView(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(false);
    setItemDelegate(new RowOfEveryScript(this));
  }

 protected:
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                       const QEvent* event) const override {
    const QItemSelectionModel::SelectionFlags command = QListView::selectionCommand(index, event);
    const bool removes =
        command.testAnyFlags(QItemSelectionModel::Deselect | QItemSelectionModel::Toggle) ||
        !command.testFlag(QItemSelectionModel::Select);
    return !index.isValid() || removes ? QItemSelectionModel::NoUpdate : command;
  }
  void focusInEvent(QFocusEvent* event) override {
    const bool hadCurrentRow = currentIndex().isValid();
    QListView::focusInEvent(event);
    TakeBackTheFirstCurrentRow(*this, hadCurrentRow);
  }
};

}  // namespace

PresetsDialog::PresetsDialog(Mode mode, Settings& settings, const MapList& rotation,
                             LoadSlotIntoRotation loadSlot)
    : QWidget(nullptr, Qt::Dialog),
      mode_(mode),
      settings_(settings),
      rotation_(rotation),
      loadSlot_(std::move(loadSlot)) {
  const auto table = PresetsDialogControls();
  setObjectName(u"presetsDialog"_s);
  SetFixedWindowFrame(*this, Twips(4680), Twips(3195));

  // Made in tab order, so that the focus moves along it.
  slotButton_ = Place(new QPushButton(this), table, u"slotButton");
  auto* slotList = Place(new SlotListView(this), table, u"slotList");
  slotList->setModel(&slotsModel_);
  slotList->setSelectionModel(slotsModel_.Selection());
  auto* prompt = Place(new QLabel(this), table, u"slotPromptLabel");
  prompt->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Place(new QLabel(this), table, u"previewCaptionLabel")
      ->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  auto* close = Place(new QPushButton(this), table, u"closeButton");
  previewText_ = Place(new QPlainTextEdit(this), table, u"previewText");
  previewText_->setReadOnly(true);
  previewText_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  previewText_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Qt's default, a break at a word boundary or else anywhere, seeks the word's end afresh for
  // every line it breaks, so a map name without spaces that spans many lines costs the square
  // of its length. Map names are single words: a name wider than the box breaks where it must.
  previewText_->setWordWrapMode(QTextOption::WrapAnywhere);
  clearSlotButton_ = Place(new QPushButton(this), table, u"clearSlotButton");
  SetTabOrder(*this, table);

  const bool loading = mode_ == Mode::Load;
  setWindowTitle(FromUtf8(loading ? texts::kLoadPresetTitle : texts::kSavePresetTitle));
  prompt->setText(FromUtf8(loading ? texts::kChooseSlotToLoad : texts::kChooseSlotToSave));
  slotButton_->setText(FromUtf8(loading ? texts::kLoadSlot : texts::kSaveSlot));

  slotsModel_.SetClickHandler([this] { ShowChosenSlot(); });
  // A click on the slot already chosen changes no selection, and is a click all the same.
  connect(slotList, &QAbstractItemView::clicked, this, [this] { ShowChosenSlot(); });
  connect(slotButton_, &QPushButton::clicked, this, &PresetsDialog::UseChosenSlot);
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  connect(clearSlotButton_, &QPushButton::clicked, this, &PresetsDialog::ClearChosenSlot);

  SetPreview(texts::kNoSlotChosen);
  // The slot button comes first in the tab order but starts disabled, so the focus starts on
  // the list.
  slotList->setFocus();
  slotButton_->setEnabled(false);
  clearSlotButton_->setEnabled(false);
  Append(readProblems_, ReadSettings(settings_));
  ShowSlotNames();
  clearSlotButton_->setVisible(!loading);
}

Problems PresetsDialog::ReadProblems() const { return readProblems_; }

void PresetsDialog::ShowChosenSlot() {
  const int row = ChosenRow();
  if (row < 0) {
    SetPreview(texts::kNoSlotChosen);
    slotButton_->setEnabled(false);
    clearSlotButton_->setEnabled(false);
    return;
  }
  const int slot = row + 1;
  SetPreview(SlotPreview(settings_, slot));
  if (SlotIsEmpty(settings_, slot)) {
    clearSlotButton_->setEnabled(false);
    slotButton_->setEnabled(mode_ == Mode::Save);
  } else {
    slotButton_->setEnabled(true);
    clearSlotButton_->setEnabled(true);
  }
}

void PresetsDialog::UseChosenSlot() {
  const int row = ChosenRow();
  if (mode_ == Mode::Save) {
    const std::string_view slotName = slots_.ItemAt(row);
    auto* nameDialog = new PresetNameDialog(
        std::string(slotName), [this](const std::string& name) { return SaveIntoChosen(name); });
    OpenDialog(*this, nameDialog);
    return;
  }
  // A refused load leaves the dialog open, for another slot, and takes the keys back from the
  // main window that told the refusal.
  if (loadSlot_(row + 1)) {
    close();
    return;
  }
  activateWindow();
}

void PresetsDialog::ClearChosenSlot() {
  const int row = ChosenRow();
  const int slot = row + 1;
  // On failure the slot keeps its record, and its row and preview stay as they are.
  if (std::optional<Problem> problem = ClearSlot(settings_, slot)) {
    ShowProblems(this, {*problem});
    return;
  }
  ShowSlotNames();
  SetPreview(SlotPreview(settings_, slot));
}

std::optional<Problem> PresetsDialog::SaveIntoChosen(const std::string& name) {
  const int row = ChosenRow();
  const int slot = row + 1;
  SaveSlotResult result = SaveSlot(settings_, slot, name, rotation_);
  if (result.problem) return result.problem;
  ShowSlotNames();
  SetPreview(result.preview);
  return std::nullopt;
}

int PresetsDialog::ChosenRow() const {
  for (int row = 0; row < slots_.ListCount(); ++row) {
    if (slots_.Selected(row)) return row;
  }
  return -1;
}

void PresetsDialog::ShowSlotNames() {
  const MapListModel::Held held(slotsModel_);
  for (int slot = 1; slot <= kPresetSlotCount; ++slot)
    slots_.SetAt(slot - 1, SlotName(settings_, slot));
}

void PresetsDialog::SetPreview(std::string_view text) {
  previewText_->setPlainText(FromUtf8(text));
}

}  // namespace marquell::ui
