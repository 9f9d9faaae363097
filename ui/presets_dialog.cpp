#include "ui/presets_dialog.h"

#include "core/form1_state.h"
#include "core/preset_slots.h"
#include "core/settings_file.h"
#include "core/summaries.h"

#include "ui/dialog_window.h"
#include "ui/preset_name_dialog.h"
#include "ui/problem_messages.h"

#include <QAbstractListModel>
#include <QCloseEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>

#include <functional>
#include <utility>

namespace marquell::ui {

namespace {

const QString kLoadAction = QStringLiteral("載入設定");
constexpr int kSlotCount = 10;

// Shows a MapList in a single-selection list view. The entries and their selected flags stay in
// the MapList; the view asks it for every row. A change of the selection by the user goes into
// the list first and is then reported; the user can move the selection but not remove it.
class SingleSelectionModel : public QAbstractListModel {
 public:
  SingleSelectionModel(MapList& list, QListView& view, std::function<void()> onClick)
      : QAbstractListModel(&view), list_(list), view_(view), onClick_(std::move(onClick)) {
    shownCount_ = list_.ListCount();
    view_.setModel(this);
    view_.setSelectionMode(QAbstractItemView::SingleSelection);
    list_.SetObserver([this](MapList::Change change) { ListChanged(change); });
    connect(view_.selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { ViewSelectionChanged(); });
  }

  int rowCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : shownCount_;
  }

  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole || !index.isValid()) return {};
    return QString::fromStdString(list_.ItemAt(index.row()));
  }

 private:
  void ListChanged(MapList::Change change) {
    if (change == MapList::Change::Entries) {
      if (list_.ListCount() == shownCount_) {
        if (shownCount_ > 0) emit dataChanged(index(0), index(shownCount_ - 1));
      } else {
        beginResetModel();
        shownCount_ = list_.ListCount();
        endResetModel();
      }
    }
    ShowSelection();
  }

  int SelectedRow() const {
    for (int row = 0; row < list_.ListCount(); ++row) {
      if (list_.Selected(row)) return row;
    }
    return -1;
  }

  void ShowSelection() {
    const bool wasShowing = std::exchange(showing_, true);
    QItemSelectionModel& selection = *view_.selectionModel();
    const int row = SelectedRow();
    if (row < 0) {
      selection.clearSelection();
    } else {
      selection.setCurrentIndex(index(row), QItemSelectionModel::ClearAndSelect);
    }
    showing_ = wasShowing;
  }

  void ViewSelectionChanged() {
    if (showing_) return;
    const QModelIndexList rows = view_.selectionModel()->selectedRows();
    const int before = SelectedRow();
    if (rows.isEmpty() || rows.front().row() == before) {
      ShowSelection();
      return;
    }
    if (before >= 0) list_.Selected(before, false);
    list_.Selected(rows.front().row(), true);
    onClick_();
  }

  MapList& list_;
  QListView& view_;
  std::function<void()> onClick_;
  int shownCount_ = 0;
  bool showing_ = false;
};

QPushButton* MakeButton(QWidget& parent, const QString& name, const QString& text, QRect where) {
  auto* button = new QPushButton(text, &parent);
  button->setObjectName(name);
  button->setGeometry(where);
  return button;
}

QLabel* MakeLabel(QWidget& parent, const QString& name, const QString& text, QRect where) {
  auto* label = new QLabel(text, &parent);
  label->setObjectName(name);
  label->setGeometry(where);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

}  // namespace

void Form3::OpenToLoad(Form1State& form1, QWidget* opener) {
  Open(form1, opener, QStringLiteral("載入自訂設定"), QStringLiteral("請選擇要載入的位置："),
       kLoadAction);
}

void Form3::OpenToSave(Form1State& form1, QWidget* opener) {
  Open(form1, opener, QStringLiteral("存為自訂設定"), QStringLiteral("請選擇要存入的位置："),
       QStringLiteral("存入設定"));
}

void Form3::Open(Form1State& form1, QWidget* opener, const QString& title, const QString& prompt,
                 const QString& action) {
  opener->setEnabled(false);
  auto* form3 = new Form3(form1, opener);
  form3->setWindowTitle(title);
  form3->label1_->setText(prompt);
  form3->command1_->setText(action);
  form3->command3_->setVisible(!form3->InLoadMode());
  form3->show();
  if (form3->readProblem_) ShowProblem(form3, *form3->readProblem_);
}

// The dialog's load step: it does not depend on the mode, which the opener sets afterwards.
Form3::Form3(Form1State& form1, QWidget* opener)
    : QWidget(opener, kDialogFlags), form1_(form1), opener_(opener) {
  setObjectName(QStringLiteral("Form3"));
  setAttribute(Qt::WA_DeleteOnClose);
  FixDialogSize(*this, 4680, 3195);

  // Created in tab order, so that the focus chain follows it.
  command1_ = MakeButton(*this, QStringLiteral("Command1"), {}, TwipsRect(2520, 2760, 975, 375));
  auto* list1 = new QListView(this);
  list1->setObjectName(QStringLiteral("List1"));
  list1->setGeometry(TwipsRect(120, 360, 2055, 2220));
  list1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  new SingleSelectionModel(list1_, *list1, [this] { List1Click(); });
  label1_ = MakeLabel(*this, QStringLiteral("Label1"), {}, TwipsRect(120, 120, 1695, 255));
  MakeLabel(*this, QStringLiteral("Label2"), QStringLiteral("內容預覽："),
            TwipsRect(2280, 120, 1935, 255));
  auto* command2 = MakeButton(*this, QStringLiteral("Command2"), QStringLiteral("關閉"),
                              TwipsRect(3600, 2760, 975, 375));
  text1_ = new QPlainTextEdit(this);
  text1_->setObjectName(QStringLiteral("Text1"));
  text1_->setGeometry(TwipsRect(2280, 360, 2295, 2250));
  text1_->setReadOnly(true);
  text1_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  text1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  command3_ = MakeButton(*this, QStringLiteral("Command3"), QStringLiteral("清除"),
                         TwipsRect(1200, 2760, 975, 375));
  setTabOrder(command1_, list1);
  setTabOrder(list1, command2);
  setTabOrder(command2, text1_);
  setTabOrder(text1_, command3_);

  connect(command1_, &QPushButton::clicked, this, [this] { Command1Click(); });
  connect(command2, &QPushButton::clicked, this, [this] { close(); });
  connect(command3_, &QPushButton::clicked, this, [this] { Command3Click(); });

  SetPreview("(無選擇)");
  command1_->setEnabled(false);
  command3_->setEnabled(false);
  readProblem_ = ReadSettings(form1_.settings);
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    list1_.SetAt(slot - 1, SlotName(form1_.settings, slot));
  }
}

void Form3::closeEvent(QCloseEvent* event) {
  opener_->setEnabled(true);
  event->accept();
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
  if (InLoadMode()) {
    LoadSlot(form1_.settings, row + 1, form1_.List2);
    ShowList2Count(form1_);
    close();
    return;
  }
  auto* form4 = new Form4(
      QString::fromStdString(list1_.ItemAt(row)),
      [this](const std::string& name) { return SaveIntoChosen(name); }, this);
  form4->show();
  setEnabled(false);
  // A child window follows its parent's enabled flag; the name dialog must stay usable.
  form4->setEnabled(true);
}

void Form3::Command3Click() {
  const int row = ChosenRow();
  const int slot = row + 1;
  if (auto problem = ClearSlot(form1_.settings, slot)) {
    ShowProblem(this, *problem);
    return;
  }
  list1_.SetAt(row, SlotName(form1_.settings, slot));
  SetPreview("(無內容)\r\n");
}

std::optional<Problem> Form3::SaveIntoChosen(const std::string& name) {
  const int row = ChosenRow();
  const int slot = row + 1;
  SaveSlotResult result = SaveSlot(form1_.settings, slot, name, form1_.List2);
  if (result.problem) return result.problem;
  list1_.SetAt(row, SlotName(form1_.settings, slot));
  SetPreview(result.preview);
  return std::nullopt;
}

bool Form3::InLoadMode() const { return command1_->text() == kLoadAction; }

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
