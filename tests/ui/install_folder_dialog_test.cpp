/*
 * Drives the install-folder dialog from the main window with mouse clicks and keys. For each test
 * init makes a fresh WindowFixture; Start then shows a MainWindow on the fixture's settings path,
 * Open clicks the browse button and finds the dialog among the top-level windows, and Folders gets
 * its folder list. The tests check which windows take input, which folder is open, what the main
 * window shows and what the settings file holds afterwards.
 */
#include "window_fixture.h"

#include "core/platform/code_page.h"
#include "core/platform/file_system.h"
#include "core/settings_file.h"

#include "ui/folder_list.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <memory>
#include <string>

using namespace Qt::StringLiterals;
using marquell::platform::ReplaceWholeFile;
using marquell::testing::AnswerBox;
using marquell::testing::ClickRow;
using marquell::testing::Control;
using marquell::testing::DoubleClickRow;
using marquell::testing::WindowFixture;
using marquell::testing::WindowsTakingInput;
using marquell::ui::FolderList;
using marquell::ui::MainWindow;

namespace {

QWidget* FindInstallFolderDialog() {
  // Hidden windows are passed over, so a dialog that is closed but not yet deleted counts as gone.
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->objectName() == u"installFolderDialog"_s && window->isVisible()) return window;
  }
  return nullptr;
}

// The row of the folder list that shows that folder name.
int RowOf(const FolderList& list, const QString& name) {
  // The search goes from the top and the first equal text wins; -1 means that no row has the name.
  for (int row = 0; row < list.count(); ++row) {
    if (list.item(row)->text() == name) return row;
  }
  return -1;
}

// Qt writes "/" on every platform, while the list and the labels are compared with native
// separators: on Windows "C:/hl" becomes "C:\hl".
QString Native(const QString& path) { return QDir::toNativeSeparators(path); }

// A folder as the core's text, and the open folder of the list as a QString.
std::string Core(const QString& path) { return Native(path).toStdString(); }
QString PathOf(const FolderList& list) { return QString::fromStdString(list.Path()); }

// The folder's name as the file system holds it.
std::filesystem::path OnDisk(const std::string& path) {
#ifdef Q_OS_WIN
  return std::filesystem::path(std::u8string(path.begin(), path.end()));
#else
  // The file system takes plain bytes here, so the name is encoded in the system's code page. It
  // must be encodable, because the result is dereferenced at once.
  return std::filesystem::path(*marquell::platform::CodePage::System().Encode(path));
#endif
}

}  // namespace

class InstallFolderDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { fixture_ = std::make_unique<WindowFixture>(); }
  void cleanup() {
    // A failed check returns from the test early and can leave the dialog open, so it is deleted
    // here. The window follows, and the fixture whose settings path it was given goes last.
    if (QWidget* dialog = FindInstallFolderDialog()) delete dialog;
    window_.reset();
    fixture_.reset();
  }

  void EveryWayOutLeavesOneWindowTakingInput_data() {
    // The column holds the object name of the button to click, or "close" for the dialog's close
    // box.
    QTest::addColumn<QString>("way");
    QTest::addRow("確定") << u"okButton"_s;
    QTest::addRow("取消") << u"cancelButton"_s;
    QTest::addRow("CloseBox") << u"close"_s;
  }
  void EveryWayOutLeavesOneWindowTakingInput() {
    QFETCH(QString, way);
    MainWindow& window = Start();
    QWidget& dialog = Open(window);
    // The list must hold the dialog alone: the main window takes no input while it is open.
    QCOMPARE(WindowsTakingInput(), QList<QWidget*>{&dialog});
    QCOMPARE(dialog.focusWidget(), Control<QComboBox>(dialog, u"driveList"_s));

    if (way == u"close"_s) {
      dialog.close();
    } else {
      QTest::mouseClick(Control<QPushButton>(dialog, way), Qt::LeftButton);
    }
    // The dialog may vanish only once events have run, so this check is repeated for a while
    // instead of made once.
    QTRY_VERIFY(!FindInstallFolderDialog());
    QCOMPARE(WindowsTakingInput(), QList<QWidget*>{&window});
  }

  void EnterAndEscapePressNeitherButton() {
    MainWindow& window = Start();
    QWidget& dialog = Open(window);
    // Each button has the focus when the keys arrive, the case in which a dialog would most
    // readily take them as a press.
    for (const QString& button : {u"okButton"_s, u"cancelButton"_s}) {
      auto* widget = Control<QPushButton>(dialog, button);
      widget->setFocus();
      QTest::keyClick(widget, Qt::Key_Return);
      QTest::keyClick(widget, Qt::Key_Escape);
    }
    QVERIFY(FindInstallFolderDialog());
    // The main window is still shut off, so the dialog has not been left halfway.
    QVERIFY(!window.isEnabled());
  }

  void MainWindowKeepsItsCloseBoxShutWhileTheDialogIsOpen() {
    MainWindow& window = Start();
    QWidget& dialog = Open(window);
    // close() returns false when a window refuses. The same call must succeed below once the
    // dialog is gone, which shows that the refusal does not outlast it.
    QVERIFY(!window.close());
    QVERIFY(window.isVisible());
    dialog.close();
    QTRY_VERIFY(!FindInstallFolderDialog());
    QVERIFY(window.close());
  }

  void FirstUseOpensAtTheCurrentFolder() {
    MainWindow& window = Start();
    QWidget& dialog = Open(window);
    // This test stores no install path, so the list starts at the process's current folder.
    QCOMPARE(PathOf(Folders(dialog)), Native(QDir::currentPath()));
    QCOMPARE(Control<QComboBox>(dialog, u"driveList"_s)->itemText(0), Native(QDir::rootPath()));
  }

  void InstallPathWithFilesOpensThere() {
    const QString install = fixture_->MakeInstall(u"hl"_s, "de_dust\r\n");
    fixture_->Write(u"hl/hl.exe"_s, "MZ");
    fixture_->WriteSettings(install);
    MainWindow& window = Start();
    QWidget& dialog = Open(window);
    // The open folder is told without a separator at its end.
    QCOMPARE(PathOf(Folders(dialog)), Native(fixture_->Root() + u"/hl"_s));
  }

  void OkHandsTheOpenFolderWithOneSeparator() {
    fixture_->MakeInstall(u"hl"_s, "de_dust\r\ncs_office\r\n", {u"de_dust"_s});
    MainWindow& window = Start();
    QWidget& dialog = Open(window);
    // The folder is opened in the list directly, since this test is about what the button hands
    // over.
    QVERIFY(Folders(dialog).OpenFolder(Core(fixture_->Root() + u"/hl"_s)));
    QTest::mouseClick(Control<QPushButton>(dialog, u"okButton"_s), Qt::LeftButton);

    const QString accepted = Native(fixture_->Root() + u"/hl/"_s);
    QCOMPARE(Control<QLabel>(window, u"installPathLabel"_s)->text(), accepted);
    QTRY_VERIFY(Control<QFrame>(window, u"editorPanel"_s)->isVisible());
    // Two lines in the map cycle file make two entries, so the accepted install was really loaded.
    QCOMPARE(window.Editor().rotation.ListCount(), 2);
    // The accepted path is also stored, as the first record of the settings.
    QCOMPARE(fixture_->SettingsRecords().value(0), u"HLpath="_s + accepted);
  }

  // The folder's name lies on the disk in the system's code page, as the tool stored it: the
  // same test runs under a UTF-8 locale and under zh_TW.BIG5, and on Windows in code pages 950
  // and 1252.
  void ChineseFolderOpensIsListedAndIsHandedOver() {
    // LC_ALL tells that this run is meant for Big5. Checking the code page keeps such a run from
    // passing while it really works in another one.
    if (qEnvironmentVariable("LC_ALL").contains(u"BIG5"_s, Qt::CaseInsensitive)) {
#ifdef Q_OS_WIN
      QCOMPARE(marquell::platform::CodePage::System().Name(), std::string("950"));
#else
      QCOMPARE(marquell::platform::CodePage::System().Name(), std::string("BIG5"));
#endif
    }
    const std::string install = Core(fixture_->Root() + u"/半條命"_s);
    const std::string stored = install + marquell::platform::kPathSeparator;
    std::filesystem::create_directories(OnDisk(install) / "cstrike");
    // ReplaceWholeFile returns something that tests true on failure, so the negation means that
    // the file was written.
    QVERIFY(!ReplaceWholeFile(install + "/cstrike/mapcycle.txt", "de_dust\r\ncs_office\r\n"));
    QVERIFY(!ReplaceWholeFile(install + "/hl.exe", "MZ"));
    marquell::Settings settings{Core(fixture_->ProgramFolder() + u"/QORTEN.ini"_s),
                                marquell::DefaultSettingsLines()};
    // The install path is the first settings line and is stored with the separator at its end,
    // while the list tells the same folder without it.
    settings.SettingsLines[0] = "HLpath=" + stored;
    QVERIFY(!marquell::WriteSettings(settings));

    MainWindow& window = Start();
    QCOMPARE(window.Editor().InstallPath(), stored);
    QWidget& dialog = Open(window);
    FolderList& folders = Folders(dialog);
    QCOMPARE(folders.Path(), install);

    QVERIFY(folders.OpenFolder(Core(fixture_->Root())));
    // A folder inside the open one has its row below that of the open folder.
    QVERIFY(RowOf(folders, u"半條命"_s) > folders.currentRow());
    DoubleClickRow(folders, RowOf(folders, u"半條命"_s));
    QCOMPARE(folders.Path(), install);
    QCOMPARE(folders.item(folders.currentRow() + 1)->text(), u"cstrike"_s);

    // The path is moved elsewhere first, so that only the OK button can bring the stored one back.
    // Otherwise the check after the click would pass even if the button did nothing.
    const std::string elsewhere = Core(fixture_->Root() + u"/elsewhere/"_s);
    window.Run([&elsewhere](marquell::EditorState& editor) {
      return editor.ChangeInstallPathAndReload(elsewhere);
    });
    QTest::mouseClick(Control<QPushButton>(dialog, u"okButton"_s), Qt::LeftButton);
    QCOMPARE(window.Editor().InstallPath(), stored);
    QTRY_VERIFY(Control<QFrame>(window, u"editorPanel"_s)->isVisible());
    QCOMPARE(window.Editor().rotation.ListCount(), 2);
  }

  void OkOnTheRootAddsNoSecondSeparator() {
    MainWindow& window = Start();
    QWidget& dialog = Open(window);
    // The root ends with a separator already: "/" must stay "/" and not become "//".
    QVERIFY(Folders(dialog).OpenFolder(Core(QDir::rootPath())));
    QTest::mouseClick(Control<QPushButton>(dialog, u"okButton"_s), Qt::LeftButton);
    QCOMPARE(Control<QLabel>(window, u"installPathLabel"_s)->text(), Native(QDir::rootPath()));
  }

  void OkOnFolderWithoutRotationKeepsTheStoredPath() {
    const QString install = fixture_->MakeInstall(u"hl"_s, "de_dust\r\n");
    fixture_->WriteSettings(install);
    // A folder without a map cycle file: the window shows the new path and the reason why the
    // editor stays hidden.
    QDir(fixture_->Root()).mkpath(u"empty"_s);
    MainWindow& window = Start();
    QWidget& dialog = Open(window);
    QVERIFY(Folders(dialog).OpenFolder(Core(fixture_->Root() + u"/empty"_s)));
    QTest::mouseClick(Control<QPushButton>(dialog, u"okButton"_s), Qt::LeftButton);

    QCOMPARE(Control<QLabel>(window, u"installPathLabel"_s)->text(),
             Native(fixture_->Root() + u"/empty/"_s));
    QCOMPARE(Control<QLabel>(window, u"editorHiddenReasonLabel"_s)->text(),
             u"路徑錯誤,找不到地圖順序檔 MapCycle.txt"_s);
    QVERIFY(!Control<QFrame>(window, u"editorPanel"_s)->isVisible());
    // The settings still name the install that worked, so a wrong choice is not kept for the next
    // start.
    QCOMPARE(fixture_->SettingsRecords().value(0), u"HLpath="_s + install);
  }

  void FolderListOpensEntriesOnDoubleClickOrEnterOnly() {
    QDir(fixture_->Root()).mkpath(u"top/alpha/inner"_s);
    QDir(fixture_->Root()).mkpath(u"top/beta"_s);
    MainWindow& window = Start();
    QWidget& dialog = Open(window);
    FolderList& folders = Folders(dialog);
    const QString top = fixture_->Root() + u"/top"_s;
    QVERIFY(folders.OpenFolder(Core(top)));
    // The row of the open folder is the current one, and its subfolders follow it in order: alpha
    // one row below, beta two.
    const int openRow = folders.currentRow();
    QCOMPARE(folders.item(openRow)->text(), u"top"_s);
    QCOMPARE(RowOf(folders, u"alpha"_s), openRow + 1);
    QCOMPARE(RowOf(folders, u"beta"_s), openRow + 2);

    // Highlighting a row opens nothing.
    ClickRow(folders, RowOf(folders, u"beta"_s));
    QCOMPARE(PathOf(folders), Native(top));

    DoubleClickRow(folders, RowOf(folders, u"alpha"_s));
    QCOMPARE(PathOf(folders), Native(top + u"/alpha"_s));
    QCOMPARE(folders.item(folders.currentRow() + 1)->text(), u"inner"_s);

    // The folder above stays in the list after alpha is opened, so Enter on its row leads back up.
    folders.setCurrentRow(RowOf(folders, u"top"_s));
    QTest::keyClick(&folders, Qt::Key_Return);
    QCOMPARE(PathOf(folders), Native(top));
  }

  void VanishedFolderIsToldAndLeavesThePath() {
    QDir(fixture_->Root()).mkpath(u"top/gone"_s);
    MainWindow& window = Start();
    QWidget& dialog = Open(window);
    FolderList& folders = Folders(dialog);
    const QString top = fixture_->Root() + u"/top"_s;
    QVERIFY(folders.OpenFolder(Core(top)));
    // Removed after the list has read its parent, so the row is still there to be opened.
    QVERIFY(QDir(top).rmdir(u"gone"_s));

    QString told;
    // The answer is arranged before the key press, because the box comes up during it and told is
    // checked right afterwards.
    AnswerBox(u"problemBox"_s, u"確定"_s, &told);
    folders.setCurrentRow(RowOf(folders, u"gone"_s));
    QTest::keyClick(&folders, Qt::Key_Return);
    QVERIFY2(told.startsWith(u"無法讀取這個資料夾"_s), qPrintable(told));
    QCOMPARE(PathOf(folders), Native(top));
    // The failure leaves the dialog open, so another folder can be chosen.
    QVERIFY(FindInstallFolderDialog());
  }

 private:
  // The window belongs to window_, so the reference holds until cleanup or another Start.
  MainWindow& Start() {
    window_ = std::make_unique<MainWindow>(fixture_->SettingsPath().toStdString());
    window_->show();
    return *window_;
  }

  static QWidget& Open(MainWindow& window) {
    // The dialog has to be up when the click returns, so this relies on the button not waiting for
    // the dialog to end.
    QTest::mouseClick(Control<QPushButton>(window, u"browseButton"_s), Qt::LeftButton);
    QWidget* dialog = FindInstallFolderDialog();
    // QVERIFY cannot be used in a function that returns a reference, as it leaves with a plain
    // return; qFatal ends the whole run instead.
    if (!dialog) qFatal("the install-folder dialog did not open");
    return *dialog;
  }

  static FolderList& Folders(const QWidget& dialog) {
    return *Control<FolderList>(dialog, u"folderList"_s);
  }

  // Declared before window_, so that the window is destroyed first even without cleanup.
  std::unique_ptr<WindowFixture> fixture_;
  std::unique_ptr<MainWindow> window_;
};

// Makes the QApplication that the widgets need and runs the slots above. The .moc include has to
// follow because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(InstallFolderDialogTest)
#include "install_folder_dialog_test.moc"
