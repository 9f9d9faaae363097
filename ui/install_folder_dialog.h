#pragma once

#include <QWidget>

#include <string>

class QComboBox;
class QPushButton;

namespace marquell::ui {

class FolderList;
class Form1;

// The dialog in which the user picks the Half-Life install folder: a drive picker above a
// folder list. It opens on the install path that the main window shows (when that names a
// folder holding files), and on OK hands the open folder, ending with one separator, to the
// main window's Label1, whose assignment runs the path check while the dialog is still open.
// It keeps no state of its own; a fresh one is made each time.
class Form2 : public QWidget {
  Q_OBJECT

 public:
  explicit Form2(Form1& opener);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void Load();
  void ChangeDrive();
  void Confirm();
  void ChooseDriveOf(const std::string& folder);

  Form1& form1_;
  QComboBox* drive1_ = nullptr;
  FolderList* dir1_ = nullptr;
  QPushButton* command1_ = nullptr;
  QPushButton* command2_ = nullptr;
  // Set while the path check that OK started runs; the dialog stays open until it ends.
  bool checking_ = false;
};

}  // namespace marquell::ui
