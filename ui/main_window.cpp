#include "ui/main_window.h"

#include "core/map_cycle.h"
#include "core/map_sources.h"
#include "core/map_transfer.h"
#include "core/preset_slots.h"
#include "core/rotation_order.h"
#include "core/start_up.h"
#include "core/summaries.h"
#include "core/texts.h"

#include "ui/control_table.h"
#include "ui/dialog_chain.h"
#include "ui/install_folder_dialog.h"
#include "ui/map_list_view.h"
#include "ui/message_boxes.h"
#include "ui/presets_dialog.h"
#include "ui/twips.h"
#include "ui/utf8.h"
#include "ui/window_frame.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMetaObject>
#include <QPushButton>

#include <utility>

namespace marquell::ui {

using namespace Qt::StringLiterals;

namespace {

// The buttons of the list editor, in the order in which they are made.
constexpr std::u16string_view kEditorButtons[] = {
    u"removeAllButton",
    u"addAllButton",
    u"removeSelectedButton",
    u"addSelectedButton",
    u"moveSelectedUpButton",
    u"moveSelectedDownButton",
    u"loadPresetButton",
    u"savePresetButton",
    u"showAllMapsButton",
    u"showOnlineOfficialMapsButton",
    u"showRetailOfficialMapsButton",
    u"sortAscendingButton",
    u"sortDescendingButton",
    u"sortRandomButton",
    u"reloadRotationButton",
    u"saveRotationButton",
};

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

QLabel* MakeLabel(QWidget* parent, std::u16string_view name) {
  return Place(new QLabel(parent), MainWindowControls(), name);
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

// A pop-up menu of a list: select all, select none.
QMenu* MakeListMenu(QWidget* parent, std::u16string_view name, std::u16string_view selectAll,
                    std::u16string_view selectNone) {
  const auto table = MainWindowControls();
  auto* menu = new QMenu(parent);
  menu->setObjectName(FromUtf16(FindControlRow(table, name).objectName));
  for (const std::u16string_view action : {selectAll, selectNone}) {
    const ControlRow& spec = FindControlRow(table, action);
    menu->addAction(FromUtf8(spec.caption))->setObjectName(FromUtf16(spec.objectName));
  }
  return menu;
}

Problems AsProblems(std::optional<Problem> problem) {
  Problems problems;
  Append(problems, std::move(problem));
  return problems;
}

}  // namespace

MainWindow::MainWindow(std::string settingsPath, QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(u"mainWindow"_s);
  setWindowTitle(FromUtf8(texts::kAppTitle));
  setWindowIcon(QIcon(u":/marquell/marquell.xpm"_s));
  SetFixedWindowFrame(*this, Twips(7905), Twips(6390));
  BuildControls();
  SetTabOrder(*this, MainWindowControls());
  WireCommands();

  editor_.SetObserver([this](EditorField field) { Show(field); });
  for (const EditorField field :
       {EditorField::InstallPath, EditorField::AvailableMapsCaption, EditorField::RotationCaption,
        EditorField::EditorHiddenReason, EditorField::EditorShown, EditorField::SaveRotationAllowed,
        EditorField::SavePresetAllowed}) {
    Show(field);
  }

  startUpProblems_ = Run(
      [&settingsPath](EditorState& editor) { return StartUp(editor, std::move(settingsPath)); });
  CentreOnScreen(*this);
  browseButton_->setFocus();
}

Problems MainWindow::Run(const std::function<Problems(EditorState&)>& operation) {
  const MapListModel::Held availableMaps(availableMapsModel_);
  const MapListModel::Held rotation(rotationModel_);
  return operation(editor_);
}

const EditorState& MainWindow::Editor() const { return editor_; }

void MainWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (startUpProblems_.empty()) return;
  QMetaObject::invokeMethod(
      this,
      [this, problems = std::exchange(startUpProblems_, {})] { ShowProblems(this, problems); },
      Qt::QueuedConnection);
}

void MainWindow::BuildControls() {
  const auto table = MainWindowControls();
  auto* installPathFrame = Place(new QGroupBox(this), table, u"installPathFrame");
  installPathLabel_ = MakeLabel(installPathFrame, u"installPathLabel");
  installPathLabel_->setFrameStyle(QFrame::Box | QFrame::Plain);
  browseButton_ = Place(new QPushButton(installPathFrame), table, u"browseButton");

  auto* editorFrame = Place(new QGroupBox(this), table, u"editorFrame");
  // The reason lies beneath the editor panel, which covers it while it is shown.
  editorHiddenReasonLabel_ = MakeLabel(editorFrame, u"editorHiddenReasonLabel");
  editorHiddenReasonLabel_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  // Windows without 新細明體 (a Western one) has Microsoft JhengHei, whose glyphs are the
  // traditional ones; Qt's own pick there may draw them in a Japanese or Simplified font.
  editorHiddenReasonLabel_->setFont(FontOf({u"新細明體"_s, u"PMingLiU"_s, u"Microsoft JhengHei"_s,
                                            u"AR PL UMing TW"_s, u"AR PL UMing TW MBE"_s},
                                           9.75));
  editorPanel_ = Place(new QFrame(editorFrame), table, u"editorPanel");
  editorPanel_->setFrameShape(QFrame::NoFrame);
  editorPanel_->setAutoFillBackground(true);
  editorPanel_->raise();

  availableMapsCountLabel_ = MakeLabel(editorPanel_, u"availableMapsCountLabel");
  rotationCountLabel_ = MakeLabel(editorPanel_, u"rotationCountLabel");
  availableMapsList_ = Place(new MapListView(editorPanel_), table, u"availableMapsList");
  rotationList_ = Place(new MapListView(editorPanel_), table, u"rotationList");
  availableMapsList_->setModel(&availableMapsModel_);
  availableMapsList_->setSelectionModel(availableMapsModel_.Selection());
  rotationModel_.ShowServerMarks(serverMarks_);
  rotationList_->setModel(&rotationModel_);
  rotationList_->setSelectionModel(rotationModel_.Selection());
  for (const std::u16string_view name : kEditorButtons) {
    Place(new QPushButton(editorPanel_), table, name);
  }
  saveRotationButton_ = findChild<QPushButton*>(u"saveRotationButton"_s);
  savePresetButton_ = findChild<QPushButton*>(u"savePresetButton"_s);

  auto* creditsBand = MakeLabel(this, u"creditsBand");
  creditsBand->setFrameStyle(QFrame::Box | QFrame::Plain);
  SetColours(creditsBand, Qt::black, Qt::black);
  auto* poweredBy = MakeLabel(this, u"poweredByLabel");
  poweredBy->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  poweredBy->setFont(FontOf({u"Arial"_s, u"Liberation Sans"_s}, 12));
  SetColours(poweredBy, QColor(255, 0, 0), Qt::black);
  auto* maker = MakeLabel(this, u"makerLabel");
  maker->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  maker->setFont(FontOf({u"Arial Black"_s, u"Liberation Sans"_s}, 21.75, true));
  SetColours(maker, Qt::white, Qt::black);
  auto* makerAddress = MakeLabel(this, u"makerAddressLabel");
  makerAddress->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  SetColours(makerAddress, QColor(224, 224, 224), Qt::black);

  availableMapsMenu_ = MakeListMenu(this, u"availableMapsMenu", u"selectAllAvailableMapsAction",
                                    u"selectNoAvailableMapsAction");
  rotationMenu_ =
      MakeListMenu(this, u"rotationMenu", u"selectAllRotationAction", u"selectNoRotationAction");
}

void MainWindow::WireCommands() {
  using Operation = std::function<Problems(EditorState&)>;
  const auto onClick = [this](const QString& button, Operation operation) {
    connect(findChild<QPushButton*>(button), &QPushButton::clicked, this,
            [this, operation = std::move(operation)] { Handle(operation); });
  };
  const auto onAction = [this](QMenu* menu, const QString& name, Operation operation) {
    connect(menu->findChild<QAction*>(name), &QAction::triggered, this,
            [this, operation = std::move(operation)] { Handle(operation); });
  };
  const auto plain = [](void (*command)(EditorState&)) {
    return [command](EditorState& editor) {
      command(editor);
      return Problems{};
    };
  };
  const auto onRotation = [](void (*command)(MapList&)) {
    return [command](EditorState& editor) {
      command(editor.rotation);
      return Problems{};
    };
  };
  const auto onAvailableMaps = [](void (*command)(MapList&)) {
    return [command](EditorState& editor) {
      command(editor.availableMaps);
      return Problems{};
    };
  };
  const auto showOfficialMaps = [](OfficialEdition edition) {
    return [edition](EditorState& editor) { return ShowOfficialMaps(editor, edition); };
  };
  const Operation addSelected = [](EditorState& editor) { return AsProblems(AddSelected(editor)); };
  const Operation removeSelected = plain(RemoveSelected);

  connect(browseButton_, &QPushButton::clicked, this, &MainWindow::OpenInstallFolderDialog);
  onClick(u"addSelectedButton"_s, addSelected);
  onClick(u"addAllButton"_s, [](EditorState& editor) { return AsProblems(AddAll(editor)); });
  onClick(u"showAllMapsButton"_s, ListFolderMaps);
  onClick(u"showOnlineOfficialMapsButton"_s, showOfficialMaps(OfficialEdition::Online));
  onClick(u"showRetailOfficialMapsButton"_s, showOfficialMaps(OfficialEdition::Retail));
  onClick(u"sortAscendingButton"_s, onRotation(SortAscending));
  onClick(u"sortDescendingButton"_s, onRotation(SortDescending));
  onClick(u"sortRandomButton"_s, onRotation(SortRandom));
  onClick(u"reloadRotationButton"_s, LoadMapCycle);
  connect(saveRotationButton_, &QPushButton::clicked, this, &MainWindow::SaveRotation);
  onClick(u"removeSelectedButton"_s, removeSelected);
  onClick(u"removeAllButton"_s, plain(RemoveAll));
  connect(findChild<QPushButton*>(u"loadPresetButton"_s), &QPushButton::clicked, this,
          &MainWindow::OpenPresetsDialogToLoad);
  connect(savePresetButton_, &QPushButton::clicked, this, &MainWindow::OpenPresetsDialogToSave);
  onClick(u"moveSelectedUpButton"_s, onRotation(MoveSelectedUp));
  onClick(u"moveSelectedDownButton"_s, onRotation(MoveSelectedDown));

  onAction(availableMapsMenu_, u"selectAllAvailableMapsAction"_s, onAvailableMaps(SelectAll));
  onAction(availableMapsMenu_, u"selectNoAvailableMapsAction"_s, onAvailableMaps(SelectNone));
  onAction(rotationMenu_, u"selectAllRotationAction"_s, onRotation(SelectAll));
  onAction(rotationMenu_, u"selectNoRotationAction"_s, onRotation(SelectNone));

  availableMapsModel_.SetClickHandler(
      [this, count = plain(ShowAvailableMapsCount)] { Handle(count); });
  rotationModel_.SetClickHandler([this, count = plain(ShowRotationCount)] { Handle(count); });
  connect(availableMapsList_, &QAbstractItemView::doubleClicked, this,
          [this, addSelected] { Handle(addSelected); });
  connect(rotationList_, &QAbstractItemView::doubleClicked, this,
          [this, removeSelected] { Handle(removeSelected); });
  connect(availableMapsList_, &MapListView::MouseUp, this,
          [this](Qt::MouseButton button, QPoint at) {
            if (button == Qt::RightButton) availableMapsMenu_->popup(at);
          });
  connect(rotationList_, &MapListView::MouseUp, this, [this](Qt::MouseButton button, QPoint at) {
    if (button == Qt::RightButton) rotationMenu_->popup(at);
  });
}

void MainWindow::Show(EditorField field) {
  switch (field) {
    case EditorField::InstallPath:
      installPathLabel_->setText(Text(editor_.InstallPath()));
      break;
    case EditorField::AvailableMapsCaption:
      availableMapsCountLabel_->setText(Text(editor_.AvailableMapsCaption()));
      break;
    case EditorField::RotationCaption:
      rotationCountLabel_->setText(Text(editor_.RotationCaption()));
      break;
    case EditorField::EditorHiddenReason:
      editorHiddenReasonLabel_->setText(Text(editor_.EditorHiddenReason()));
      break;
    case EditorField::EditorShown:
      editorPanel_->setVisible(editor_.EditorShown());
      break;
    case EditorField::SaveRotationAllowed:
      saveRotationButton_->setEnabled(editor_.SaveRotationAllowed());
      break;
    case EditorField::SavePresetAllowed:
      savePresetButton_->setEnabled(editor_.SavePresetAllowed());
      break;
    case EditorField::InstalledMaps:
      rotationModel_.MarksOutdated();
      break;
  }
}

void MainWindow::Handle(const std::function<Problems(EditorState&)>& handler) {
  ShowProblems(this, Run(handler));
}

void MainWindow::SaveRotation() {
  if (!AskToReplaceMapCycle(this)) return;
  Handle([](EditorState& editor) { return AsProblems(WriteMapCycle(editor)); });
}

void MainWindow::OpenInstallFolderDialog() {
  OpenDialog(*this, new InstallFolderDialog(editor_.InstallPath(), [this](const std::string& path) {
    return Run([&path](EditorState& editor) { return editor.ChangeInstallPath(path); });
  }));
}

void MainWindow::OpenPresetsDialogToLoad() {
  auto* dialog = new PresetsDialog(PresetsDialog::Mode::Load, editor_.settings, editor_.rotation,
                                   [this](int slot) { LoadPresetIntoRotation(slot); });
  OpenDialog(*this, dialog, dialog->ReadProblems());
}

void MainWindow::OpenPresetsDialogToSave() {
  auto* dialog =
      new PresetsDialog(PresetsDialog::Mode::Save, editor_.settings, editor_.rotation, {});
  OpenDialog(*this, dialog, dialog->ReadProblems());
}

void MainWindow::LoadPresetIntoRotation(int slot) {
  Run([slot](EditorState& editor) {
    LoadSlot(editor.settings, slot, editor.rotation);
    ShowRotationCount(editor);
    return Problems{};
  });
}

}  // namespace marquell::ui
