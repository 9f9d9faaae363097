/*
 * Connects the main window's controls to the core's EditorState in both directions. A command is a
 * function on the editor, run through Run while both list models are held, and the problems it
 * gives are told afterwards. The way back is the editor's observer, which names a field for Show
 * to copy into its control. Saving the rotation puts its questions before the write, while the
 * install folder dialog and the loading of a preset come back to Run through callbacks. The
 * constructor sets the observer before start-up runs, so that what start-up reports reaches the
 * controls.
 */
#include "ui/main_window.h"

#include "core/install_path.h"
#include "core/map_cycle.h"
#include "core/map_sources.h"
#include "core/map_transfer.h"
#include "core/preset_slots.h"
#include "core/rotation_order.h"
#include "core/start_up.h"
#include "core/summaries.h"
#include "core/texts.h"

#include "ui/dialog_chain.h"
#include "ui/install_folder_dialog.h"
#include "ui/map_list_view.h"
#include "ui/message_boxes.h"
#include "ui/presets_dialog.h"
#include "ui/utf8.h"
#include "ui/window_frame.h"

#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMetaObject>
#include <QPushButton>

#include <utility>

namespace marquell::ui {

using namespace Qt::StringLiterals;

namespace {

// Lets a command that reports at most one problem serve as an operation, which gives a list of
// them.
Problems AsProblems(std::optional<Problem> problem) {
  Problems problems;
  Append(problems, std::move(problem));
  return problems;
}

// Every control that the window wires is in its table: a name that none has is a fault of this
// code, which would otherwise leave a control that does nothing.
template <typename Control>
Control* Named(const QObject& parent, const QString& name) {
  // findChild searches all descendants and matches both type and object name, so a control of
  // another type under the right name is also not found. qFatal then ends the program while the
  // window is being built, not at the first click.
  auto* control = parent.findChild<Control*>(name);
  if (!control) qFatal("no control named %s", qPrintable(name));
  return control;
}

}  // namespace

MainWindow::MainWindow(std::string settingsPath, QWidget* parent)
    : QWidget(parent, Qt::Window), widgets_(BuildMainWindowWidgets(*this)) {
  BindLists();
  WireCommands();

  editor_.SetObserver([this](EditorField field) { Show(field); });
  // Puts the editor's present values into the controls before start-up runs. InstalledMaps is left
  // out, since it fills no control of its own; Show only has the rotation's marks read again for
  // it.
  for (const EditorField field :
       {EditorField::InstallPath, EditorField::AvailableMapsCaption, EditorField::RotationCaption,
        EditorField::EditorHiddenReason, EditorField::EditorShown, EditorField::SaveRotationAllowed,
        EditorField::SavePresetAllowed}) {
    Show(field);
  }

  // The window is not visible yet, so the problems are kept for showEvent. Run calls the lambda
  // once and before it returns, which is why the path can be captured by reference and moved out.
  startUpProblems_ = Run(
      [&settingsPath](EditorState& editor) { return StartUp(editor, std::move(settingsPath)); });
  CentreOnScreen(*this);
  widgets_.browseButton->setFocus();
}

// The holds are named locals so that they last until the operation has returned; unnamed
// temporaries would be gone before it began. They also end if it throws. Telling the problems is
// left to the caller, after the holds have ended.
Problems MainWindow::Run(const std::function<Problems(EditorState&)>& operation) {
  const MapListModel::Held availableMaps(availableMapsModel_);
  const MapListModel::Held rotation(rotationModel_);
  return operation(editor_);
}

const EditorState& MainWindow::Editor() const { return editor_; }

void MainWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (startUpProblems_.empty()) return;
  // Queued, so that the boxes open from the event loop after this show event is done, not in the
  // middle of it. The exchange empties the store, so hiding and showing the window again does not
  // repeat them. With the window as context, the call is dropped if the window goes first.
  QMetaObject::invokeMethod(
      this,
      [this, problems = std::exchange(startUpProblems_, {})] { ShowProblems(this, problems); },
      Qt::QueuedConnection);
}

void MainWindow::BindLists() {
  // setModel gives the view a new selection model of its own, so the one kept by the map list
  // model must be set after it. In the other order the view would select in a model that the
  // core's list knows nothing of.
  widgets_.availableMapsList->setModel(&availableMapsModel_);
  widgets_.availableMapsList->setSelectionModel(availableMapsModel_.Selection());
  rotationModel_.ShowServerMarks(serverMarks_);
  widgets_.rotationList->setModel(&rotationModel_);
  widgets_.rotationList->setSelectionModel(rotationModel_.Selection());
}

void MainWindow::WireCommands() {
  using Operation = std::function<Problems(EditorState&)>;
  // Each connection owns its operation, which gets the editor afresh at every click; nothing here
  // needs to outlive WireCommands except this window.
  const auto onClick = [this](const QString& button, Operation operation) {
    connect(Named<QPushButton>(*this, button), &QPushButton::clicked, this,
            [this, operation = std::move(operation)] { RunAndTellProblems(operation); });
  };
  const auto onAction = [this](QMenu* menu, const QString& name, Operation operation) {
    connect(Named<QAction>(*menu, name), &QAction::triggered, this,
            [this, operation = std::move(operation)] { RunAndTellProblems(operation); });
  };
  // The next three adapt commands that return nothing: they call the command on the editor, or on
  // one of its two lists, and give back an empty list of problems.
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
  // Named because two routes share each of them: the button and a double-click in the list.
  const Operation addSelected = [](EditorState& editor) { return AsProblems(AddSelected(editor)); };
  const Operation removeSelected = plain(RemoveSelected);

  connect(widgets_.browseButton, &QPushButton::clicked, this, &MainWindow::OpenInstallFolderDialog);
  onClick(u"addSelectedButton"_s, addSelected);
  onClick(u"addAllButton"_s, [](EditorState& editor) { return AsProblems(AddAll(editor)); });
  onClick(u"showAllMapsButton"_s, ListFolderMaps);
  onClick(u"showOnlineOfficialMapsButton"_s, showOfficialMaps(OfficialEdition::Online));
  onClick(u"showRetailOfficialMapsButton"_s, showOfficialMaps(OfficialEdition::Retail));
  onClick(u"sortAscendingButton"_s, onRotation(SortAscending));
  onClick(u"sortDescendingButton"_s, onRotation(SortDescending));
  onClick(u"sortRandomButton"_s, onRotation(SortRandom));
  onClick(u"reloadRotationButton"_s, LoadMapCycle);
  // Wired to a method of the window, not through onClick, because it asks the user questions
  // first, and these must not wait for an answer while the lists are held by Run.
  connect(widgets_.saveRotationButton, &QPushButton::clicked, this, &MainWindow::SaveRotation);
  onClick(u"removeSelectedButton"_s, removeSelected);
  onClick(u"removeAllButton"_s, plain(RemoveAll));
  connect(Named<QPushButton>(*this, u"loadPresetButton"_s), &QPushButton::clicked, this,
          &MainWindow::OpenPresetsDialogToLoad);
  connect(widgets_.savePresetButton, &QPushButton::clicked, this,
          &MainWindow::OpenPresetsDialogToSave);
  onClick(u"moveSelectedUpButton"_s, onRotation(MoveSelectedUp));
  onClick(u"moveSelectedDownButton"_s, onRotation(MoveSelectedDown));

  onAction(widgets_.availableMapsMenu, u"selectAllAvailableMapsAction"_s,
           onAvailableMaps(SelectAll));
  onAction(widgets_.availableMapsMenu, u"selectNoAvailableMapsAction"_s,
           onAvailableMaps(SelectNone));
  onAction(widgets_.rotationMenu, u"selectAllRotationAction"_s, onRotation(SelectAll));
  onAction(widgets_.rotationMenu, u"selectNoRotationAction"_s, onRotation(SelectNone));

  const auto showAvailableMapsCount = [this, count = plain(ShowAvailableMapsCount)] {
    RunAndTellProblems(count);
  };
  const auto showRotationCount = [this, count = plain(ShowRotationCount)] {
    RunAndTellProblems(count);
  };
  // The model's click handler and the view's RowClickedSelectionKept both lead to the same count
  // command.
  availableMapsModel_.SetClickHandler(showAvailableMapsCount);
  rotationModel_.SetClickHandler(showRotationCount);
  connect(widgets_.availableMapsList, &MapListView::RowClickedSelectionKept, this,
          showAvailableMapsCount);
  connect(widgets_.rotationList, &MapListView::RowClickedSelectionKept, this, showRotationCount);
  // The index that the signal carries is dropped: the command gets only the editor, just as it
  // does from the button.
  connect(widgets_.availableMapsList, &QAbstractItemView::doubleClicked, this,
          [this, addSelected] { RunAndTellProblems(addSelected); });
  connect(widgets_.rotationList, &QAbstractItemView::doubleClicked, this,
          [this, removeSelected] { RunAndTellProblems(removeSelected); });
  // A list's menu opens where its right button is let go, or under its current row for the
  // menu key.
  const auto openMenu = [](MapListView* list, QMenu* menu) {
    // The menu is the context object, so the connection ends with it. popup takes a position on
    // the screen and returns at once, without waiting for a choice.
    connect(list, &MapListView::MouseUp, menu, [menu](Qt::MouseButton button, QPoint at) {
      if (button == Qt::RightButton) menu->popup(at);
    });
    connect(list, &MapListView::MenuKeyPressed, menu, [menu](QPoint at) { menu->popup(at); });
  };
  openMenu(widgets_.availableMapsList, widgets_.availableMapsMenu);
  openMenu(widgets_.rotationList, widgets_.rotationMenu);
}

// The one place where a field of the editor meets its control. A new field needs a case here and,
// if it fills a control, an entry in the constructor's list as well.
void MainWindow::Show(EditorField field) {
  switch (field) {
    case EditorField::InstallPath:
      widgets_.installPathLabel->setText(FromUtf8(editor_.InstallPath()));
      break;
    case EditorField::AvailableMapsCaption:
      widgets_.availableMapsCountLabel->setText(FromUtf8(editor_.AvailableMapsCaption()));
      break;
    case EditorField::RotationCaption:
      widgets_.rotationCountLabel->setText(FromUtf8(editor_.RotationCaption()));
      break;
    case EditorField::EditorHiddenReason:
      widgets_.editorHiddenReasonLabel->setText(FromUtf8(editor_.EditorHiddenReason()));
      break;
    case EditorField::EditorShown:
      // Hiding the panel hides every control made inside it and uncovers the label with the
      // reason, which lies beneath.
      widgets_.editorPanel->setVisible(editor_.EditorShown());
      break;
    case EditorField::SaveRotationAllowed:
      widgets_.saveRotationButton->setEnabled(editor_.SaveRotationAllowed());
      break;
    case EditorField::SavePresetAllowed:
      widgets_.savePresetButton->setEnabled(editor_.SavePresetAllowed());
      break;
    case EditorField::InstalledMaps:
      // The marks are made from the installed maps, so the rotation's rows can change though the
      // rotation itself did not.
      rotationModel_.ReadServerMarksAgain();
      break;
  }
}

void MainWindow::RunAndTellProblems(const std::function<Problems(EditorState&)>& handler) {
  // Run has ended its holds before the box opens, so the lists already show the outcome while the
  // user reads it.
  ShowProblems(this, Run(handler));
}

void MainWindow::SaveRotation() {
  // A save that would be refused is told before any question whether to replace the file.
  if (const std::optional<Problem> refusal = MapCycleSaveRefusal(editor_)) {
    ShowProblems(this, {*refusal});
    return;
  }
  // This question comes on top of the usual one: if the file was removed since it was read, the
  // user is asked about that first and, after a yes, still has to agree to the replacement. A no
  // to either leaves the file alone.
  const MapCycleChange change = MapCycleChangeSinceRead(editor_);
  if (change != MapCycleChange::None &&
      !AskToSaveOverChangedMapCycle(this, MapCyclePath(editor_.InstallPath()),
                                    change == MapCycleChange::Removed)) {
    return;
  }
  if (!AskToReplaceMapCycle(this)) return;
  // The write can still fail after the checks above, so its own problem is told too.
  RunAndTellProblems([](EditorState& editor) { return AsProblems(WriteMapCycle(editor)); });
}

void MainWindow::OpenInstallFolderDialog() {
  // The callback returns the problems without showing them; the dialog tells them over itself
  // before it closes. The path is captured by reference only for the length of this Run.
  OpenDialog(*this, new InstallFolderDialog(editor_.InstallPath(), [this](const std::string& path) {
    return Run([&path](EditorState& editor) { return editor.ChangeInstallPathAndReload(path); });
  }));
}

void MainWindow::OpenPresetsDialogToLoad() {
  auto* dialog = new PresetsDialog(PresetsDialog::Mode::Load, editor_.settings, editor_.rotation,
                                   [this](int slot) { return LoadPresetIntoRotation(slot); });
  OpenDialog(*this, dialog, dialog->ReadProblems());
}

void MainWindow::OpenPresetsDialogToSave() {
  auto* dialog =
      new PresetsDialog(PresetsDialog::Mode::Save, editor_.settings, editor_.rotation, {});
  OpenDialog(*this, dialog, dialog->ReadProblems());
}

bool MainWindow::LoadPresetIntoRotation(int slot) {
  // The count is shown whether or not the load gave a problem. The result is true only when there
  // was none, which is how the presets dialog learns the outcome.
  const Problems problems = Run([slot](EditorState& editor) {
    Problems problems;
    Append(problems, LoadSlot(editor.settings, slot, editor.rotation));
    ShowRotationCount(editor);
    return problems;
  });
  ShowProblems(this, problems);
  return problems.empty();
}

}  // namespace marquell::ui
