#include "ui/install_folder_dialog.h"

#include "core/platform/file_system.h"
#include "core/settings_file.h"

#include "ui/folder_list.h"
#include "ui/main_window.h"
#include "ui/problem_messages.h"
#include "ui/twips.h"
#include "ui/window_frame.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStorageInfo>

#include <string>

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

// The drive whose root is the longest at the front of the folder, found from the text: Qt would
// pass the folder's name to the system in UTF-8, not in its code page.
QString DriveOf(const std::string& folder) {
  const QString path = QDir::fromNativeSeparators(QString::fromStdString(folder));
  QString drive;
  for (const QString& root : ListDrives()) {
    const QString prefix = root.endsWith(u'/') ? root : root + u'/';
    const bool under = (path + u'/').startsWith(prefix, Qt::CaseInsensitive);
    if (under && root.size() > drive.size()) drive = root;
  }
  return drive.isEmpty() ? QDir::rootPath() : drive;
}

// The folder that a drive opens at: its current folder, which Windows keeps for every drive;
// elsewhere the process's current folder when it lies on that file system, else its root.
std::string CurrentFolderOn(const QString& drive) {
#ifdef Q_OS_WIN
  const QString folder = QFileInfo(drive.left(2)).absoluteFilePath();
  return QDir::toNativeSeparators(folder.startsWith(drive.left(2), Qt::CaseInsensitive) ? folder
                                                                                        : drive)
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

Form2::Form2(Form1& opener) : QWidget(nullptr, Qt::Dialog), form1_(opener) {
  setObjectName(u"Form2"_s);
  setWindowTitle(u"選擇Half-Life的安裝路徑.."_s);
  setWindowIcon(opener.windowIcon());
  SetFixedWindowFrame(*this, Twips(4185), Twips(2940));

  drive1_ = new QComboBox(this);
  drive1_->setObjectName(u"Drive1"_s);
  drive1_->setGeometry(TwipsRect(120, 120, 3975, 300));
  dir1_ = new FolderList(this);
  dir1_->setObjectName(u"Dir1"_s);
  dir1_->setGeometry(TwipsRect(120, 480, 3975, 1980));
  command1_ = new QPushButton(u"確定"_s, this);
  command1_->setObjectName(u"Command1"_s);
  command1_->setGeometry(TwipsRect(3120, 2520, 975, 375));
  command2_ = new QPushButton(u"取消"_s, this);
  command2_->setObjectName(u"Command2"_s);
  command2_->setGeometry(TwipsRect(2040, 2520, 975, 375));
  setTabOrder(drive1_, dir1_);
  setTabOrder(dir1_, command1_);
  setTabOrder(command1_, command2_);

  for (const QString& root : ListDrives()) drive1_->addItem(QDir::toNativeSeparators(root), root);
  connect(drive1_, &QComboBox::currentIndexChanged, this, &Form2::ChangeDrive);
  connect(dir1_, &FolderList::OpenFailed, this, [this](const QString& folder) {
    ShowWarning(this, u"無法讀取這個資料夾：\n%1"_s.arg(folder));
  });
  connect(command1_, &QPushButton::clicked, this, &Form2::Confirm);
  connect(command2_, &QPushButton::clicked, this, &QWidget::close);

  Load();
  drive1_->setFocus();
}

void Form2::closeEvent(QCloseEvent* event) {
  // The path check that OK started ends before the dialog goes.
  if (checking_) {
    event->ignore();
  } else {
    event->accept();
  }
}

void Form2::Load() {
  // The starting point: the process's current drive and folder.
  const std::string current = platform::CurrentFolder();
  {
    const QSignalBlocker quiet(drive1_);
    ChooseDriveOf(current);
  }
  if (!dir1_->SetPath(current)) dir1_->SetPath(DriveOf(current).toStdString());

  const std::string& installPath = form1_.State().Label1();
  const bool holdsFiles = HoldsFiles(installPath);
  const bool chosen = installPath != kNoInstallPath;
  if (!holdsFiles || !chosen) return;
  // Choosing another drive runs its Change, which opens that drive; then the folder opens.
  ChooseDriveOf(installPath);
  dir1_->SetPath(installPath);
}

void Form2::ChangeDrive() {
  const QString drive = drive1_->currentData().toString();
  if (dir1_->SetPath(CurrentFolderOn(drive))) return;
  ShowWarning(this, u"無法讀取這個磁碟機：\n%1"_s.arg(QDir::toNativeSeparators(drive)));
  const QSignalBlocker quiet(drive1_);
  ChooseDriveOf(dir1_->Path());
}

void Form2::ChooseDriveOf(const std::string& folder) {
  const QString drive = DriveOf(folder);
  int index = drive1_->findData(drive);
  if (index < 0) {
    drive1_->addItem(QDir::toNativeSeparators(drive), drive);
    index = drive1_->count() - 1;
  }
  drive1_->setCurrentIndex(index);
}

void Form2::Confirm() {
  if (checking_) return;
  std::string path = dir1_->Path();
  if (!path.ends_with(platform::kPathSeparator)) path += platform::kPathSeparator;
  checking_ = true;
  const Problems problems =
      form1_.Run([&path](Form1State& state) { return state.SetLabel1(path); });
  ShowProblems(this, problems);
  checking_ = false;
  close();
}

}  // namespace marquell::ui
