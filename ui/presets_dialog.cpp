#include "ui/presets_dialog.h"

#include "core/form1_state.h"
#include "core/preset_slots.h"
#include "core/settings_file.h"
#include "core/summaries.h"

#include "ui/dialog_chain.h"
#include "ui/map_list_model.h"
#include "ui/preset_name_dialog.h"
#include "ui/problem_messages.h"
#include "ui/twips.h"
#include "ui/window_frame.h"

#include <QCloseEvent>
#include <QLabel>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextOption>

namespace marquell::ui {

using namespace Qt::StringLiterals;

namespace {

constexpr char16_t kLoadAction[] = u"載入設定";
constexpr int kSlotCount = 10;

// The slot list: a click or a key moves the selection to another row, and nothing removes it
// (a click with Ctrl on the selected row leaves it selected).
class SlotListView : public QListView {
 public:
  explicit SlotListView(QWidget* parent) : QListView(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(false);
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
};

template <typename Widget>
Widget* Place(Widget* widget, const QString& name, const QRect& geometry) {
  widget->setObjectName(name);
  widget->setGeometry(geometry);
  return widget;
}

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text,
                  const QRect& geometry) {
  auto* label = Place(new QLabel(text, parent), name, geometry);
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

}  // namespace

void Form3::OpenToLoad(Form1State& form1, QWidget& opener) {
  Open(form1, opener, u"載入自訂設定"_s, u"請選擇要載入的位置："_s,
       QString::fromUtf16(kLoadAction));
}

void Form3::OpenToSave(Form1State& form1, QWidget& opener) {
  Open(form1, opener, u"存為自訂設定"_s, u"請選擇要存入的位置："_s, u"存入設定"_s);
}

void Form3::Open(Form1State& form1, QWidget& opener, const QString& title, const QString& prompt,
                 const QString& action) {
  auto* form3 = new Form3(form1);
  form3->setWindowTitle(title);
  form3->label1_->setText(prompt);
  form3->command1_->setText(action);
  form3->command3_->setVisible(!form3->InLoadMode());
  form3->setWindowIcon(opener.windowIcon());
  OpenDialog(opener, form3);
  if (form3->readProblem_) ShowProblems(form3, {*form3->readProblem_});
}

// The dialog's load step, the same in both modes: the opener sets the mode afterwards. The
// settings file is read while no window of the tool takes input; the event pump lets none in.
Form3::Form3(Form1State& form1) : QWidget(nullptr, Qt::Dialog), form1_(form1) {
  setObjectName(u"Form3"_s);
  SetFixedWindowFrame(*this, Twips(4680), Twips(3195));

  // Made in tab order, so that the focus moves along it.
  command1_ = Place(new QPushButton(this), u"Command1"_s, TwipsRect(2520, 2760, 975, 375));
  auto* list1 = Place(new SlotListView(this), u"List1"_s, TwipsRect(120, 360, 2055, 2220));
  list1Model_ = new MapListModel(list1_, list1);
  list1->setModel(list1Model_);
  list1->setSelectionModel(list1Model_->Selection());
  label1_ = MakeLabel(this, u"Label1"_s, {}, TwipsRect(120, 120, 1695, 255));
  MakeLabel(this, u"Label2"_s, u"內容預覽："_s, TwipsRect(2280, 120, 1935, 255));
  auto* command2 =
      Place(new QPushButton(u"關閉"_s, this), u"Command2"_s, TwipsRect(3600, 2760, 975, 375));
  text1_ = Place(new QPlainTextEdit(this), u"Text1"_s, TwipsRect(2280, 360, 2295, 2250));
  text1_->setReadOnly(true);
  text1_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  text1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Qt's default, a break at a word boundary or else anywhere, seeks the word's end afresh for
  // every line it breaks, so a map name without spaces that spans many lines costs the square
  // of its length. Map names are single words: a name wider than the box breaks where it must.
  text1_->setWordWrapMode(QTextOption::WrapAnywhere);
  command3_ =
      Place(new QPushButton(u"清除"_s, this), u"Command3"_s, TwipsRect(1200, 2760, 975, 375));

  list1Model_->SetClickHandler([this] { List1Click(); });
  connect(command1_, &QPushButton::clicked, this, &Form3::Command1Click);
  connect(command2, &QPushButton::clicked, this, &QWidget::close);
  connect(command3_, &QPushButton::clicked, this, &Form3::Command3Click);

  SetPreview("(無選擇)");
  // Command1 comes first in the tab order but starts disabled, so the focus starts on the list.
  list1->setFocus();
  command1_->setEnabled(false);
  command3_->setEnabled(false);
  readProblem_ = ReadSettings(form1_.settings);
  const MapListModel::Held held(*list1Model_);
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    list1_.SetAt(slot - 1, SlotName(form1_.settings, slot));
  }
}

Form3::~Form3() {
  // The controls read the slot rows until they are gone, so they go before them.
  while (!children().isEmpty()) delete children().first();
}

void Form3::closeEvent(QCloseEvent* event) {
  // While the name dialog is open the dialog takes no input, its close box included.
  if (isEnabled()) {
    event->accept();
  } else {
    event->ignore();
  }
}

void Form3::List1Click() {
  const int row = ChosenRow();
  if (row < 0) {
    SetPreview("(無選擇)");
    command1_->setEnabled(false);
    command3_->setEnabled(false);
    return;
  }
  const int slot = row + 1;
  SetPreview(SlotPreview(form1_.settings, slot));
  if (SlotIsEmpty(form1_.settings, slot)) {
    command3_->setEnabled(false);
    command1_->setEnabled(!InLoadMode());
  } else {
    command1_->setEnabled(true);
    command3_->setEnabled(true);
  }
}

void Form3::Command1Click() {
  const int row = ChosenRow();
  if (!InLoadMode()) {
    auto* form4 = new Form4(QString::fromStdString(list1_.ItemAt(row)),
                            [this](const std::string& name) { return SaveIntoChosen(name); });
    form4->setWindowIcon(windowIcon());
    OpenDialog(*this, form4);
    return;
  }
  LoadSlot(form1_.settings, row + 1, form1_.List2);
  ShowList2Count(form1_);
  close();
}

void Form3::Command3Click() {
  const int row = ChosenRow();
  const int slot = row + 1;
  // On failure the slot keeps its record, and its row and preview stay as they are.
  if (std::optional<Problem> problem = ClearSlot(form1_.settings, slot)) {
    ShowProblems(this, {*problem});
    return;
  }
  const MapListModel::Held held(*list1Model_);
  list1_.SetAt(row, SlotName(form1_.settings, slot));
  SetPreview("(無內容)\r\n");
}

std::optional<Problem> Form3::SaveIntoChosen(const std::string& name) {
  const int row = ChosenRow();
  const int slot = row + 1;
  SaveSlotResult result = SaveSlot(form1_.settings, slot, name, form1_.List2);
  if (result.problem) return result.problem;
  const MapListModel::Held held(*list1Model_);
  list1_.SetAt(row, SlotName(form1_.settings, slot));
  SetPreview(result.preview);
  return std::nullopt;
}

bool Form3::InLoadMode() const { return command1_->text() == QString::fromUtf16(kLoadAction); }

int Form3::ChosenRow() const {
  for (int row = 0; row < list1_.ListCount(); ++row) {
    if (list1_.Selected(row)) return row;
  }
  return -1;
}

void Form3::SetPreview(const std::string& text) {
  text1_->setPlainText(QString::fromStdString(text));
}

}  // namespace marquell::ui
