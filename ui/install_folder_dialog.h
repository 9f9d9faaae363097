#pragma once

#include "core/problem.h"

#include <QWidget>

#include <functional>
#include <string>

class QComboBox;

namespace marquell::ui {

class FolderList;

// The dialog in which the user picks the Half-Life install folder: a drive list above a folder
// list. It opens on the install path given (when that names a folder holding files), and on OK
// hands the open folder, ending with one separator, to the change of the install path, which
// runs while the dialog is still open. It keeps no state of its own; a fresh one is made each
// time.
class InstallFolderDialog : public QWidget {
  Q_OBJECT

 public:
  // Checks the folder, stores it in the settings file and reloads both lists, as
  // EditorState::ChangeInstallPathAndReload does, and gives what went wrong.
  using ChangeInstallPathAndReload = std::function<Problems(const std::string& path)>;

  InstallFolderDialog(const std::string& installPath,
                      ChangeInstallPathAndReload changeInstallPathAndReload);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void OpenStartingFolder(const std::string& installPath);
  void ChangeDrive();
  void Confirm();
  void ChooseDriveOf(const std::string& folder);

  ChangeInstallPathAndReload changeInstallPathAndReload_;
  QComboBox* driveList_ = nullptr;
  FolderList* folderList_ = nullptr;
  // Set while the path change that OK started runs; the dialog stays open until it ends.
  bool changing_ = false;
};

}  // namespace marquell::ui
