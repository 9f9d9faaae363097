#pragma once

#include <QListWidget>
#include <QString>

namespace marquell::ui {

// The classic folder list: the folders from the root down to the open folder, the open folder
// itself, then its subfolders indented below it. Opening an entry (double-click, or Enter on
// the highlighted one) makes it the open folder. The path is always the open folder, never a
// row that is only highlighted.
class FolderList : public QListWidget {
  Q_OBJECT

 public:
  explicit FolderList(QWidget* parent);

  // The open folder, in the system's own form ("C:\Games" on Windows, "/home/me" elsewhere).
  QString Path() const;
  // Opens the folder. One that is missing or cannot be read leaves the list as it was.
  bool SetPath(const QString& path);

 signals:
  // The user opened an entry that cannot be read; the open folder stays as it was.
  void OpenFailed(const QString& path);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void OpenRow(int row);

  QString path_;
};

}  // namespace marquell::ui
