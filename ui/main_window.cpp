#include "ui/main_window.h"

#include "core/map_cycle.h"
#include "core/map_sources.h"
#include "core/map_transfer.h"
#include "core/rotation_order.h"
#include "core/start_up.h"
#include "core/summaries.h"

#include "ui/dialog_chain.h"
#include "ui/install_folder_dialog.h"
#include "ui/map_list_model.h"
#include "ui/map_list_view.h"
#include "ui/presets_dialog.h"
#include "ui/problem_messages.h"
#include "ui/twips.h"
#include "ui/window_frame.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMetaObject>
#include <QPushButton>

#include <utility>

namespace marquell::ui {

using namespace Qt::StringLiterals;

namespace {

struct ButtonLayout {
  int number;
  const char16_t* caption;
  QRect geometry;
};

// The buttons of the list editor, in twips from the top-left corner of Frame2.
const ButtonLayout kEditorButtons[] = {
    {13, u"全部清除<", TwipsRect(3000, 360, 1455, 255)},
    {3, u">全部加入>", TwipsRect(3000, 600, 1455, 255)},
    {12, u"清除選擇項目<", TwipsRect(3000, 1080, 1455, 255)},
    {2, u">加入選擇項目>", TwipsRect(3000, 1320, 1455, 255)},
    {16, u"選擇項目上移>", TwipsRect(3000, 2040, 1455, 255)},
    {17, u"選擇項目下移>", TwipsRect(3000, 2280, 1455, 255)},
    {14, u"載入自訂設定>", TwipsRect(3000, 3000, 1455, 255)},
    {15, u"存為自訂設定<", TwipsRect(3000, 3240, 1455, 255)},
    {4, u"顯示所有可用地圖", TwipsRect(0, 3480, 2895, 255)},
    {5, u"顯示CS網路版官方地圖", TwipsRect(0, 3720, 2895, 255)},
    {6, u"顯示CS零售版官方地圖", TwipsRect(0, 3960, 2895, 255)},
    {7, u"正向排序", TwipsRect(4560, 3480, 975, 255)},
    {8, u"反向排序", TwipsRect(5520, 3480, 975, 255)},
    {9, u"隨機排序", TwipsRect(6480, 3480, 975, 255)},
    {10, u"重新載入", TwipsRect(4560, 3720, 1335, 495)},
    {11, u"儲存順序檔", TwipsRect(5880, 3720, 1575, 495)},
};

// The order in which Tab moves the focus, by object name.
const char16_t* const kTabOrder[] = {
    u"Command1", u"Command15", u"Command14", u"Command13", u"Command12", u"Command11", u"Command10",
    u"Command9", u"Command8",  u"Command7",  u"Command6",  u"Command5",  u"List2",     u"Command4",
    u"Command3", u"Command2",  u"List1",     u"Command17", u"Command16",
};

// The address that the credits band shows: plain text, not a link.
constexpr char16_t kMakerAddress[] = u"www.example.com";

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

template <typename Widget>
Widget* Place(Widget* widget, const QString& name, const QRect& geometry) {
  widget->setObjectName(name);
  widget->setGeometry(geometry);
  return widget;
}

QLabel* MakeLabel(QWidget* parent, const QString& name, const QRect& geometry) {
  auto* label = Place(new QLabel(parent), name, geometry);
  label->setTextFormat(Qt::PlainText);
  return label;
}

void SetColours(QWidget* widget, const QColor& text, const QColor& background) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, text);
  palette.setColor(QPalette::Window, background);
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

QFont FontOf(const QStringList& families, qreal points, bool bold = false) {
  QFont font;
  font.setFamilies(families);
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

Problems AsProblems(std::optional<Problem> problem) {
  Problems problems;
  Append(problems, std::move(problem));
  return problems;
}

// The question before the rotation file is replaced. Escape and the close box answer "取消".
bool AskToReplaceMapCycle(QWidget* parent) {
  QMessageBox box(QMessageBox::Question, u"寫入地圖切換順序檔..."_s,
                  u"這會取代原有的地圖切換順序檔"_s, QMessageBox::NoButton, parent);
  box.setObjectName(u"SaveQuestion"_s);
  QPushButton* ok = box.addButton(u"確定"_s, QMessageBox::AcceptRole);
  QPushButton* cancel = box.addButton(u"取消"_s, QMessageBox::RejectRole);
  box.setDefaultButton(ok);
  box.setEscapeButton(cancel);
  box.exec();
  return box.clickedButton() == ok;
}

}  // namespace

Form1::Form1(std::string settingsPath, QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(u"Form1"_s);
  setWindowTitle(u"Marquell v1.0"_s);
  setWindowIcon(QIcon(u":/marquell/marquell.xpm"_s));
  SetFixedWindowFrame(*this, Twips(7905), Twips(6390));
  BuildControls();
  SetTabOrder();
  WireCommands();

  state_.SetObserver([this](Control control) { ShowControl(control); });
  for (const Control control : {Control::Label1, Control::Label2, Control::Label3, Control::Label8,
                                Control::Frame2, Control::Command11, Control::Command15}) {
    ShowControl(control);
  }

  startUpProblems_ =
      Run([&settingsPath](Form1State& state) { return StartUp(state, std::move(settingsPath)); });
  CentreOnScreen(*this);
  command_[1]->setFocus();
}

Form1::~Form1() {
  // The controls read the state until they are gone, so they go before it.
  state_.SetObserver({});
  while (!children().isEmpty()) delete children().first();
}

Form1State& Form1::State() { return state_; }

Problems Form1::Run(const std::function<Problems(Form1State&)>& operation) {
  const MapListModel::Held list1(*list1Model_);
  const MapListModel::Held list2(*list2Model_);
  return operation(state_);
}

void Form1::closeEvent(QCloseEvent* event) {
  // While a dialog is open the window takes no input, its close box included.
  if (isEnabled()) {
    event->accept();
  } else {
    event->ignore();
  }
}

void Form1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (startUpProblems_.empty()) return;
  QMetaObject::invokeMethod(
      this,
      [this, problems = std::exchange(startUpProblems_, {})] { ShowProblems(this, problems); },
      Qt::QueuedConnection);
}

void Form1::BuildControls() {
  frame1_ = Place(new QGroupBox(u"Half-Life安裝路徑(非CS)"_s, this), u"Frame1"_s,
                  TwipsRect(120, 120, 7695, 615));
  label1_ = MakeLabel(frame1_, u"Label1"_s, TwipsRect(120, 240, 6735, 255));
  label1_->setFrameStyle(QFrame::Box | QFrame::Plain);
  command_[1] =
      Place(new QPushButton(u"瀏覽..."_s, frame1_), u"Command1"_s, TwipsRect(6840, 240, 735, 255));

  frame3_ =
      Place(new QGroupBox(u"地圖順序編輯"_s, this), u"Frame3"_s, TwipsRect(120, 840, 7695, 4575));
  // Label8 lies beneath the editor, which covers it while it is shown.
  label8_ = MakeLabel(frame3_, u"Label8"_s, TwipsRect(120, 1920, 7335, 255));
  label8_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  label8_->setFont(
      FontOf({u"新細明體"_s, u"PMingLiU"_s, u"AR PL UMing TW"_s, u"AR PL UMing TW MBE"_s}, 9.75));
  frame2_ = Place(new QFrame(frame3_), u"Frame2"_s, TwipsRect(120, 240, 7455, 4215));
  frame2_->setFrameShape(QFrame::NoFrame);
  frame2_->setAutoFillBackground(true);
  frame2_->raise();

  label2_ = MakeLabel(frame2_, u"Label2"_s, TwipsRect(0, 120, 2775, 255));
  label3_ = MakeLabel(frame2_, u"Label3"_s, TwipsRect(4560, 120, 2775, 255));
  list1_ = Place(new MapListView(frame2_), u"List1"_s, TwipsRect(0, 360, 2895, 3120));
  list2_ = Place(new MapListView(frame2_), u"List2"_s, TwipsRect(4560, 360, 2895, 3120));
  list1Model_ = new MapListModel(state_.List1, list1_);
  list2Model_ = new MapListModel(state_.List2, list2_);
  list1_->setModel(list1Model_);
  list1_->setSelectionModel(list1Model_->Selection());
  list2_->setModel(list2Model_);
  list2_->setSelectionModel(list2Model_->Selection());
  for (const ButtonLayout& button : kEditorButtons) {
    command_[button.number] = Place(new QPushButton(QString::fromUtf16(button.caption), frame2_),
                                    u"Command%1"_s.arg(button.number), button.geometry);
  }

  auto* label5 = MakeLabel(this, u"Label5"_s, TwipsRect(120, 5520, 7695, 735));
  label5->setFrameStyle(QFrame::Box | QFrame::Plain);
  SetColours(label5, Qt::black, Qt::black);
  auto* label4 = MakeLabel(this, u"Label4"_s, TwipsRect(1440, 5660, 1335, 360));
  label4->setText(u"Powered by"_s);
  label4->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label4->setFont(FontOf({u"Arial"_s, u"Liberation Sans"_s}, 12));
  SetColours(label4, QColor(255, 0, 0), Qt::black);
  auto* label7 = MakeLabel(this, u"Label7"_s, TwipsRect(2880, 5540, 2415, 480));
  label7->setText(u"KAVRELO"_s);
  label7->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label7->setFont(FontOf({u"Arial Black"_s, u"Liberation Sans"_s}, 21.75, true));
  SetColours(label7, Qt::white, Qt::black);
  auto* label6 = MakeLabel(this, u"Label6"_s, TwipsRect(5520, 5880, 1815, 255));
  label6->setText(QString::fromUtf16(kMakerAddress));
  label6->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  SetColours(label6, QColor(224, 224, 224), Qt::black);

  l1Pop_ = new QMenu(u"Pop1"_s, this);
  l1Pop_->setObjectName(u"L1Pop"_s);
  l1Pop_->addAction(u"全選"_s)->setObjectName(u"L1SelAll"_s);
  l1Pop_->addAction(u"全不選"_s)->setObjectName(u"L1SelNone"_s);
  l2Pop_ = new QMenu(u"Pop2"_s, this);
  l2Pop_->setObjectName(u"L2Pop"_s);
  l2Pop_->addAction(u"全選"_s)->setObjectName(u"L2SelAll"_s);
  l2Pop_->addAction(u"全不選"_s)->setObjectName(u"L2SelNone"_s);
}

void Form1::SetTabOrder() {
  QWidget* previous = nullptr;
  for (const char16_t* name : kTabOrder) {
    auto* widget = findChild<QWidget*>(QString::fromUtf16(name));
    if (previous) setTabOrder(previous, widget);
    previous = widget;
  }
}

void Form1::WireCommands() {
  using Operation = std::function<Problems(Form1State&)>;
  const auto onClick = [this](int number, Operation operation) {
    connect(command_[number], &QPushButton::clicked, this,
            [this, operation = std::move(operation)] { Handle(operation); });
  };
  const auto onAction = [this](QMenu* menu, const QString& name, Operation operation) {
    connect(menu->findChild<QAction*>(name), &QAction::triggered, this,
            [this, operation = std::move(operation)] { Handle(operation); });
  };
  const auto plain = [](void (*command)(Form1State&)) {
    return [command](Form1State& state) {
      command(state);
      return Problems{};
    };
  };
  const auto onRotation = [](void (*command)(MapList&)) {
    return [command](Form1State& state) {
      command(state.List2);
      return Problems{};
    };
  };
  const Operation addSelected = [](Form1State& state) { return AsProblems(AddSelected(state)); };
  const Operation removeSelected = plain(RemoveSelected);

  connect(command_[1], &QPushButton::clicked, this, &Form1::OpenInstallFolderDialog);
  onClick(2, addSelected);
  onClick(3, [](Form1State& state) { return AsProblems(AddAll(state)); });
  onClick(4, ListFolderMaps);
  onClick(5, [](Form1State& state) {
    ShowOfficialMaps(state, OfficialEdition::Online);
    return Problems{};
  });
  onClick(6, [](Form1State& state) {
    ShowOfficialMaps(state, OfficialEdition::Retail);
    return Problems{};
  });
  onClick(7, onRotation(SortAscending));
  onClick(8, onRotation(SortDescending));
  onClick(9, onRotation(SortRandom));
  onClick(10, LoadMapCycle);
  connect(command_[11], &QPushButton::clicked, this, &Form1::SaveMapCycle);
  onClick(12, removeSelected);
  onClick(13, plain(RemoveAll));
  connect(command_[14], &QPushButton::clicked, this, [this] { Form3::OpenToLoad(state_, *this); });
  connect(command_[15], &QPushButton::clicked, this, [this] { Form3::OpenToSave(state_, *this); });
  onClick(16, onRotation(MoveSelectedUp));
  onClick(17, onRotation(MoveSelectedDown));

  onAction(l1Pop_, u"L1SelAll"_s, [](Form1State& state) {
    SelectAll(state.List1);
    return Problems{};
  });
  onAction(l1Pop_, u"L1SelNone"_s, [](Form1State& state) {
    SelectNone(state.List1);
    return Problems{};
  });
  onAction(l2Pop_, u"L2SelAll"_s, onRotation(SelectAll));
  onAction(l2Pop_, u"L2SelNone"_s, onRotation(SelectNone));

  list1Model_->SetClickHandler([this, count = plain(ShowList1Count)] { Handle(count); });
  list2Model_->SetClickHandler([this, count = plain(ShowList2Count)] { Handle(count); });
  connect(list1_, &QAbstractItemView::doubleClicked, this,
          [this, addSelected] { Handle(addSelected); });
  connect(list2_, &QAbstractItemView::doubleClicked, this,
          [this, removeSelected] { Handle(removeSelected); });
  connect(list1_, &MapListView::MouseUp, this, [this](Qt::MouseButton button, QPoint at) {
    if (button == Qt::RightButton) l1Pop_->popup(at);
  });
  connect(list2_, &MapListView::MouseUp, this, [this](Qt::MouseButton button, QPoint at) {
    if (button == Qt::RightButton) l2Pop_->popup(at);
  });
}

void Form1::ShowControl(Control control) {
  switch (control) {
    case Control::Label1:
      label1_->setText(Text(state_.Label1()));
      break;
    case Control::Label2:
      label2_->setText(Text(state_.Label2()));
      break;
    case Control::Label3:
      label3_->setText(Text(state_.Label3()));
      break;
    case Control::Label8:
      label8_->setText(Text(state_.Label8()));
      break;
    case Control::Frame2:
      frame2_->setVisible(state_.Frame2Visible());
      break;
    case Control::Command11:
      command_[11]->setEnabled(state_.Command11Enabled());
      break;
    case Control::Command15:
      command_[15]->setEnabled(state_.Command15Enabled());
      break;
  }
}

void Form1::Handle(const std::function<Problems(Form1State&)>& handler) {
  ShowProblems(this, Run(handler));
}

void Form1::SaveMapCycle() {
  if (!AskToReplaceMapCycle(this)) return;
  Handle([](Form1State& state) { return AsProblems(WriteMapCycle(state)); });
}

void Form1::OpenInstallFolderDialog() { OpenDialog(*this, new Form2(*this)); }

}  // namespace marquell::ui
