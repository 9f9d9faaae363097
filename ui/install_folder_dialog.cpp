#include "ui/install_folder_dialog.h"

#include "core/folder_path.h"
#include "core/platform/file_system.h"
#include "core/settings_file.h"
#include "core/texts.h"

#include "ui/control_table.h"
#include "ui/folder_list.h"
#include "ui/message_boxes.h"
#include "ui/twips.h"
#include "ui/utf8.h"
#include "ui/window_frame.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStorageInfo>

#include <string>
#include <utility>

namespace marquell::ui {

using namespace Qt::StringLiterals;

namespace {

// The drives to choose from, as root folders in Qt's form: the drive letters on Windows,
// elsewhere the mounted file systems with "/" first.
QStringList ListDrives() {
  QStringList roots;
#ifdef Q_OS_WIN
  for (const QFileInfo& drive : QDir::drives()) roots.append(drive.absoluteFilePath());
#else
  roots.append(QDir::rootPath());
  QStringList others;
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
    const QString root = volume.rootPath();
    if (volume.isValid() && QFileInfo(root).isDir() && !roots.contains(root) &&
        !others.contains(root)) {
      others.append(root);
    }
  }
  others.sort();
  roots.append(others);
#endif
  return roots;
}

// Drive letters and folder names match in any letter case on Windows only.
#ifdef Q_OS_WIN
constexpr Qt::CaseSensitivity kPathCase = Qt::CaseInsensitive;
#else
constexpr Qt::CaseSensitivity kPathCase = Qt::CaseSensitive;
#endif

// The drive whose root is the longest at the front of the folder, found from the text: Qt would
// pass the folder's name to the system in UTF-8, not in its code page.
QString DriveOf(const std::string& folder) {
  const QString path = QDir::fromNativeSeparators(FromUtf8(folder));
  QString drive;
  for (const QString& root : ListDrives()) {
    const QString prefix = root.endsWith(u'/') ? root : root + u'/';
    const bool under = (path + u'/').startsWith(prefix, kPathCase);
    if (under && root.size() > drive.size()) drive = root;
  }
  return drive.isEmpty() ? QDir::rootPath() : drive;
}

// The folder that a drive opens at: its current folder, which Windows keeps for every drive;
// elsewhere the process's current folder when it lies on that file system, else its root.
std::string CurrentFolderOn(const QString& drive) {
#ifdef Q_OS_WIN
  const QString folder = QFileInfo(drive.left(2)).absoluteFilePath();
  return QDir::toNativeSeparators(folder.startsWith(drive.left(2), kPathCase) ? folder : drive)
      .toStdString();
#else
  const std::string current = platform::CurrentFolder();
  return DriveOf(current) == drive ? current : drive.toStdString();
#endif
}

// Whether the text names a folder that holds at least one file; subfolders do not count.
bool HoldsFiles(const std::string& folder) {
  platform::FolderScan scan;
  return !platform::ScanFolder(folder, {}, scan) && scan.holdsFiles;
}

}  // namespace

InstallFolderDialog::InstallFolderDialog(const std::string& installPath,
                                         ChangeInstallPathAndReload changeInstallPathAndReload)
    : QWidget(nullptr, Qt::Dialog),
      changeInstallPathAndReload_(std::move(changeInstallPathAndReload)) {
  const auto table = InstallFolderDialogControls();
  setObjectName(u"installFolderDialog"_s);
  setWindowTitle(FromUtf8(texts::kInstallFolderTitle));
  SetFixedWindowFrame(*this, Twips(4185), Twips(2940));

  driveList_ = Place(new QComboBox(this), table, u"driveList");
  folderList_ = Place(new FolderList(this), table, u"folderList");
  auto* ok = Place(new QPushButton(this), table, u"okButton");
  auto* cancel = Place(new QPushButton(this), table, u"cancelButton");
  SetTabOrder(*this, table);

  for (const QString& root : ListDrives()) {
    driveList_->addItem(QDir::toNativeSeparators(root), root);
  }
  connect(driveList_, &QComboBox::currentIndexChanged, this, &InstallFolderDialog::ChangeDrive);
  connect(folderList_, &FolderList::OpenFailed, this, [this](const QString& folder) {
    ShowWarning(this, QString::fromStdString(texts::FolderUnreadable(folder.toStdString())));
  });
  connect(ok, &QPushButton::clicked, this, &InstallFolderDialog::Confirm);
  connect(cancel, &QPushButton::clicked, this, &QWidget::close);

  OpenStartingFolder(installPath);
  driveList_->setFocus();
}

void InstallFolderDialog::closeEvent(QCloseEvent* event) {
  // The path change that OK started ends before the dialog goes.
  if (changing_) {
    event->ignore();
  } else {
    event->accept();
  }
}

void InstallFolderDialog::OpenStartingFolder(const std::string& installPath) {
  // The starting point: the process's current drive and folder.
  const std::string current = platform::CurrentFolder();
  {
    const QSignalBlocker quiet(driveList_);
    ChooseDriveOf(current);
  }
  if (!folderList_->OpenFolder(current)) folderList_->OpenFolder(DriveOf(current).toStdString());

  if (installPath == texts::kNoInstallPath || !HoldsFiles(installPath)) return;
  // Choosing another drive opens it (ChangeDrive, through the drive list's change of index);
  // then the folder opens.
  ChooseDriveOf(installPath);
  folderList_->OpenFolder(installPath);
}

void InstallFolderDialog::ChangeDrive() {
  const QString drive = driveList_->currentData().toString();
  if (folderList_->OpenFolder(CurrentFolderOn(drive))) return;
  ShowWarning(this, QString::fromStdString(
                        texts::DriveUnreadable(QDir::toNativeSeparators(drive).toStdString())));
  const QSignalBlocker quiet(driveList_);
  ChooseDriveOf(folderList_->Path());
}

void InstallFolderDialog::ChooseDriveOf(const std::string& folder) {
  const QString drive = DriveOf(folder);
  int index = driveList_->findData(drive);
  if (index < 0) {
    driveList_->addItem(QDir::toNativeSeparators(drive), drive);
    index = driveList_->count() - 1;
  }
  driveList_->setCurrentIndex(index);
}

void InstallFolderDialog::Confirm() {
  if (changing_) return;
  const std::string path = WithSeparatorAtEnd(folderList_->Path());
  changing_ = true;
  const Problems problems = changeInstallPathAndReload_(path);
  ShowProblems(this, problems);
  changing_ = false;
  close();
}

}  // namespace marquell::ui
