#pragma once

#include <QListWidget>
#include <QString>

#include <string>
#include <string_view>

namespace marquell::ui {

// The classic folder list: the folders from the root down to the open folder, the open folder
// itself, then its subfolders indented below it. Opening an entry (double-click, or Enter on
// the highlighted one) makes it the open folder. The path is always the open folder, never a
// row that is only highlighted. Folders are read through the core, so that their names cross
// into the file system in the system's code page, as every other file name of the tool does.
class FolderList : public QListWidget {
  Q_OBJECT

 public:
  explicit FolderList(QWidget* parent);

  // The open folder as the core's text, in the system's own form ("C:\Games" on Windows,
  // "/home/me" elsewhere).
  const std::string& Path() const;
  // Reads the folder and shows it as the open folder; a relative path starts at the current
  // folder. One that is missing or cannot be read leaves the list as it was.
  bool OpenFolder(std::string_view path);

 signals:
  // The user opened an entry that cannot be read; the open folder stays as it was.
  void OpenFailed(const QString& path);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void OpenRow(int row);

  std::string path_;
};

}  // namespace marquell::ui
