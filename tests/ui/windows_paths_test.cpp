// The window's paths that only Windows takes: drive letters, paths with "\", the current folder
// that Windows keeps for each drive, a drive that cannot be read, and the fonts of a system
// without 新細明體. Drives of the test's own are made with DefineDosDevice, as "subst" does.
#include "window_fixture.h"

#include "core/texts.h"

#include "ui/folder_list.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <string>
#include <windows.h>

using namespace Qt::StringLiterals;
using marquell::testing::AnswerBox;
using marquell::testing::Control;
using marquell::testing::DoubleClickRow;
using marquell::testing::WindowFixture;
using marquell::ui::FolderList;
using marquell::ui::MainWindow;

namespace {

// A drive letter that the test maps to a folder for as long as it lives.
class TestDrive {
 public:
  TestDrive(wchar_t letter, const QString& target) : name_{letter, L':'} {
    const std::wstring native = QDir::toNativeSeparators(target).toStdWString();
    if (!DefineDosDeviceW(0, name_.c_str(), native.c_str())) qFatal("cannot map the test drive");
  }
  ~TestDrive() { DefineDosDeviceW(DDD_REMOVE_DEFINITION, name_.c_str(), nullptr); }
  TestDrive(const TestDrive&) = delete;
  TestDrive& operator=(const TestDrive&) = delete;

  bool Readable() const {
    return GetFileAttributesW((name_ + L"\\").c_str()) != INVALID_FILE_ATTRIBUTES;
  }

 private:
  std::wstring name_;
};

// The folder as another drive than C: shows it: a drive mapped to it where the system reads
// through one; under Wine, whose mapped drives lead nowhere, through Z:, its root file system.
class OtherDrive {
 public:
  explicit OtherDrive(const QString& folder) : mapped_(L'Q', folder) {
    if (mapped_.Readable()) {
      path_ = u"Q:\\"_s;
      return;
    }
    using UnixName = char*(__cdecl*)(const wchar_t*);
    const auto unixName = reinterpret_cast<UnixName>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (!unixName) qFatal("no drive but C: shows the test's folder");
    char* name = unixName(QDir::toNativeSeparators(folder).toStdWString().c_str());
    path_ = u"Z:"_s + QDir::toNativeSeparators(QString::fromUtf8(name));
    HeapFree(GetProcessHeap(), 0, name);
  }
  ~OtherDrive() {
    SetEnvironmentVariableW((L"=" + Drive().left(2).toStdWString()).c_str(), nullptr);
  }
  OtherDrive(const OtherDrive&) = delete;
  OtherDrive& operator=(const OtherDrive&) = delete;

  // The folder, and a path below it, on that drive.
  QString Path(const QString& relative = {}) const {
    QString path = path_;
    if (!relative.isEmpty()) path += (path.endsWith(u'\\') ? u""_s : u"\\"_s) + relative;
    return path;
  }
  QString Drive() const { return path_.left(3); }
  // The folder that Windows keeps as the drive's current one (the "=Q:" variable).
  void SetCurrentFolder(const QString& folder) const {
    SetEnvironmentVariableW((L"=" + Drive().left(2).toStdWString()).c_str(),
                            folder.isEmpty() ? nullptr : folder.toStdWString().c_str());
  }

 private:
  TestDrive mapped_;
  QString path_;
};

// The drive letters that Windows reports, as the list shows them.
QStringList SystemDrives() {
  QStringList drives;
  const DWORD mask = GetLogicalDrives();
  for (int letter = 0; letter < 26; ++letter) {
    if (mask & (1u << letter)) drives.append(QChar(u'A' + letter) + u":\\"_s);
  }
  return drives;
}

QStringList Items(const QComboBox& list) {
  QStringList items;
  for (int i = 0; i < list.count(); ++i) items.append(list.itemText(i));
  return items;
}

QStringList Rows(const FolderList& list) {
  QStringList rows;
  for (int row = 0; row < list.count(); ++row) rows.append(list.item(row)->text());
  return rows;
}

QString PathOf(const FolderList& list) { return QString::fromStdString(list.Path()); }

}  // namespace

class WindowsPathsTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    fixture_ = std::make_unique<WindowFixture>();
    startFolder_ = QDir::currentPath();
  }
  void cleanup() {
    QDir::setCurrent(startFolder_);
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (window->objectName() == u"installFolderDialog"_s) delete window;
    }
    window_.reset();
    fixture_.reset();
  }

  void DriveListHoldsEveryDriveLetter() {
    const TestDrive drive(L'Q', fixture_->Root());
    QWidget& dialog = Open();
    const QStringList items = Items(*Control<QComboBox>(dialog, u"driveList"_s));
    QCOMPARE(items, SystemDrives());
    QVERIFY(items.contains(u"Q:\\"_s));
  }

  // Windows keeps a current folder for every drive; choosing the drive opens it, and a drive
  // without one opens at its root.
  void ChoosingADriveOpensItsCurrentFolder() {
    QDir(fixture_->Root()).mkpath(u"q/Games/Half-Life/cstrike"_s);
    const OtherDrive other(fixture_->Root() + u"/q"_s);
    // The drive of the process's own current folder keeps no other: that drive is C: here.
    QVERIFY(QDir::setCurrent(fixture_->Root()));
    other.SetCurrentFolder(other.Path(u"Games\\Half-Life"_s));
    QWidget& dialog = Open();
    auto* drives = Control<QComboBox>(dialog, u"driveList"_s);
    FolderList& folders = Folders(dialog);

    drives->setCurrentIndex(drives->findText(other.Drive()));
    QCOMPARE(PathOf(folders), other.Path(u"Games\\Half-Life"_s));
    QCOMPARE(Rows(folders).first(), other.Drive());
    QCOMPARE(Rows(folders).mid(Rows(folders).size() - 3),
             (QStringList{u"Games"_s, u"Half-Life"_s, u"cstrike"_s}));

    other.SetCurrentFolder({});
    drives->setCurrentIndex(drives->findText(u"C:\\"_s));
    drives->setCurrentIndex(drives->findText(other.Drive()));
    QCOMPARE(PathOf(folders), other.Drive());
  }

  // The folder list walks the tree in Windows paths, and OK hands the folder with one "\".
  void FolderListGoesByBackslashPaths() {
    QDir(fixture_->Root()).mkpath(u"q/Games/Half-Life/cstrike"_s);
    fixture_->Write(u"q/Games/Half-Life/cstrike/mapcycle.txt"_s, "de_dust\r\n");
    const OtherDrive other(fixture_->Root() + u"/q"_s);
    QWidget& dialog = Open();
    FolderList& folders = Folders(dialog);

    QVERIFY(folders.OpenFolder(QDir::fromNativeSeparators(other.Path(u"Games"_s)).toStdString()));
    QCOMPARE(PathOf(folders), other.Path(u"Games"_s));
    DoubleClickRow(folders, static_cast<int>(Rows(folders).indexOf(u"Half-Life"_s)));
    const QString install = other.Path(u"Games\\Half-Life"_s);
    QCOMPARE(PathOf(folders), install);
    DoubleClickRow(folders, 0);
    QCOMPARE(PathOf(folders), other.Drive());
    QVERIFY(folders.OpenFolder(install.toStdString()));
    QTest::mouseClick(Control<QPushButton>(dialog, u"okButton"_s), Qt::LeftButton);
    QCOMPARE(QString::fromStdString(window_->Editor().InstallPath()), install + u"\\"_s);
    QCOMPARE(fixture_->SettingsRecords().value(0), u"HLpath="_s + install + u"\\"_s);
  }

  // A drive whose root cannot be read, as a drive without media: it is told, and the lists go
  // back to the folder that was open.
  void ADriveThatCannotBeReadIsToldAndTheListsStay() {
    const TestDrive drive(L'Q', fixture_->Root() + u"/nowhere"_s);
    QWidget& dialog = Open();
    auto* drives = Control<QComboBox>(dialog, u"driveList"_s);
    FolderList& folders = Folders(dialog);
    const QString before = PathOf(folders);
    const QString driveBefore = drives->currentText();

    QString told;
    AnswerBox(u"problemBox"_s, u"確定"_s, &told);
    drives->setCurrentIndex(drives->findText(u"Q:\\"_s));
    QCOMPARE(told, QString::fromStdString(marquell::texts::DriveUnreadable("Q:\\")));
    QCOMPARE(PathOf(folders), before);
    QCOMPARE(drives->currentText(), driveBefore);
  }

  // Without 新細明體 (nor PMingLiU), the reason label takes the next Traditional Chinese font
  // that the system has, which holds every character of its text: here the test's font folder
  // holds AR PL UMing alone; a Windows without 新細明體 has Microsoft JhengHei.
  void ReasonLabelFallsBackToATraditionalChineseFont() {
    const QStringList families = QFontDatabase::families();
    QVERIFY(!families.contains(u"新細明體"_s) && !families.contains(u"PMingLiU"_s));
    Start();
    auto* label = Control<QLabel>(*window_, u"editorHiddenReasonLabel"_s);
    QCOMPARE(label->font().families().mid(0, 3),
             (QStringList{u"新細明體"_s, u"PMingLiU"_s, u"Microsoft JhengHei"_s}));
    QCOMPARE(QFontInfo(label->font()).family(), u"AR PL UMing TW"_s);
    const QFontMetrics metrics(label->font());
    for (const QChar character : label->text()) {
      QVERIFY2(metrics.inFont(character), qPrintable(QString(character)));
    }
  }

 private:
  void Start() {
    window_ = std::make_unique<MainWindow>(fixture_->SettingsPath().toStdString());
    window_->show();
  }

  QWidget& Open() {
    Start();
    QTest::mouseClick(Control<QPushButton>(*window_, u"browseButton"_s), Qt::LeftButton);
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (window->objectName() == u"installFolderDialog"_s && window->isVisible()) return *window;
    }
    qFatal("the install-folder dialog did not open");
  }

  static FolderList& Folders(const QWidget& dialog) {
    return *Control<FolderList>(dialog, u"folderList"_s);
  }

  std::unique_ptr<WindowFixture> fixture_;
  std::unique_ptr<MainWindow> window_;
  QString startFolder_;
};

QTEST_MAIN(WindowsPathsTest)
#include "windows_paths_test.moc"
