#pragma once

#include "core/editor_state.h"
#include "core/problem.h"

#include "ui/main_window_widgets.h"
#include "ui/map_list_model.h"
#include "ui/server_marks.h"

#include <QWidget>

#include <functional>
#include <string_view>

namespace marquell::ui {

// The main window: the install path, the two lists with their counts, the buttons of every
// command and the credits band. Its controls show the core's EditorState and hold no state of
// their own; every handler runs one core operation and the window then shows what the core
// says. Creating the window runs start-up with the settings file given (ChooseSettingsFile).
class MainWindow : public QWidget {
  Q_OBJECT

 public:
  explicit MainWindow(std::string settingsPath, QWidget* parent = nullptr);

  // Runs one operation on the editor as a handler of this window does: both lists show its
  // changes once, when it ends. Gives what went wrong, for the caller to show.
  Problems Run(const std::function<Problems(EditorState&)>& operation);

  const EditorState& Editor() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void BindLists();
  void WireCommands();
  void Show(EditorField field);
  // Runs a handler and tells the user what went wrong in it.
  void RunAndTellProblems(const std::function<Problems(EditorState&)>& handler);

  void SaveRotation();
  void OpenInstallFolderDialog();
  void OpenPresetsDialogToLoad();
  void OpenPresetsDialogToSave();
  bool LoadPresetIntoRotation(int slot);

  // The models read the editor's lists and the rotation's marks until they are gone, so they
  // come after both; the views that show them are Qt's to delete, after all three.
  EditorState editor_;
  ServerMarks serverMarks_{editor_.InstalledMaps()};
  MapListModel availableMapsModel_{editor_.availableMaps, nullptr};
  MapListModel rotationModel_{editor_.rotation, nullptr};
  Problems startUpProblems_;

  MainWindowWidgets widgets_;
};

}  // namespace marquell::ui
