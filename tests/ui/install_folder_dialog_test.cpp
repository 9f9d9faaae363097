#include "window_fixture.h"

#include "ui/folder_list.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using marquell::testing::AnswerBox;
using marquell::testing::ClickRow;
using marquell::testing::Control;
using marquell::testing::DoubleClickRow;
using marquell::testing::WindowFixture;
using marquell::testing::WindowsTakingInput;
using marquell::ui::FolderList;
using marquell::ui::Form1;

namespace {

QWidget* FindForm2() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->objectName() == u"Form2"_s && window->isVisible()) return window;
  }
  return nullptr;
}

// The row of Dir1 that shows that folder name.
int RowOf(const FolderList& list, const QString& name) {
  for (int row = 0; row < list.count(); ++row) {
    if (list.item(row)->text() == name) return row;
  }
  return -1;
}

QString Native(const QString& path) { return QDir::toNativeSeparators(path); }

}  // namespace

class InstallFolderDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { fixture_ = std::make_unique<WindowFixture>(); }
  void cleanup() {
    if (QWidget* dialog = FindForm2()) delete dialog;
    form_.reset();
    fixture_.reset();
  }

  void everyWayOut_leavesOneWindowTakingInput_data() {
    QTest::addColumn<QString>("way");
    QTest::addRow("確定") << u"Command1"_s;
    QTest::addRow("取消") << u"Command2"_s;
    QTest::addRow("close box") << u"close"_s;
  }
  void everyWayOut_leavesOneWindowTakingInput() {
    QFETCH(QString, way);
    Form1& form = Start();
    QWidget& dialog = Open(form);
    QCOMPARE(WindowsTakingInput(), QList<QWidget*>{&dialog});
    QCOMPARE(dialog.focusWidget(), Control<QComboBox>(dialog, u"Drive1"_s));

    if (way == u"close"_s) {
      dialog.close();
    } else {
      QTest::mouseClick(Control<QPushButton>(dialog, way), Qt::LeftButton);
    }
    QTRY_VERIFY(!FindForm2());
    QCOMPARE(WindowsTakingInput(), QList<QWidget*>{&form});
  }

  void enterAndEscape_pressNeitherButton() {
    Form1& form = Start();
    QWidget& dialog = Open(form);
    for (const QString& button : {u"Command1"_s, u"Command2"_s}) {
      auto* widget = Control<QPushButton>(dialog, button);
      widget->setFocus();
      QTest::keyClick(widget, Qt::Key_Return);
      QTest::keyClick(widget, Qt::Key_Escape);
    }
    QVERIFY(FindForm2());
    QVERIFY(!form.isEnabled());
  }

  void firstUse_opensAtTheCurrentFolder() {
    Form1& form = Start();
    QWidget& dialog = Open(form);
    QCOMPARE(Dir1(dialog).Path(), Native(QDir::currentPath()));
    QCOMPARE(Control<QComboBox>(dialog, u"Drive1"_s)->itemText(0), Native(QDir::rootPath()));
  }

  void installPathWithFiles_opensThere() {
    const QString install = fixture_->MakeInstall(u"hl"_s, "de_dust\r\n");
    fixture_->Write(u"hl/hl.exe"_s, "MZ");
    fixture_->WriteSettings(install);
    Form1& form = Start();
    QWidget& dialog = Open(form);
    QCOMPARE(Dir1(dialog).Path(), Native(fixture_->Root() + u"/hl"_s));
  }

  void ok_handsTheOpenFolderWithOneSeparator() {
    fixture_->MakeInstall(u"hl"_s, "de_dust\r\ncs_office\r\n", {u"de_dust"_s});
    Form1& form = Start();
    QWidget& dialog = Open(form);
    QVERIFY(Dir1(dialog).SetPath(fixture_->Root() + u"/hl"_s));
    QTest::mouseClick(Control<QPushButton>(dialog, u"Command1"_s), Qt::LeftButton);

    const QString accepted = Native(fixture_->Root() + u"/hl/"_s);
    QCOMPARE(Control<QLabel>(form, u"Label1"_s)->text(), accepted);
    QTRY_VERIFY(Control<QFrame>(form, u"Frame2"_s)->isVisible());
    QCOMPARE(form.State().List2.ListCount(), 2);
    QVERIFY(fixture_->Read(u"program/QORTEN.ini"_s).startsWith("HLpath=" + accepted.toUtf8()));
  }

  void ok_onTheRoot_addsNoSecondSeparator() {
    Form1& form = Start();
    QWidget& dialog = Open(form);
    QVERIFY(Dir1(dialog).SetPath(QDir::rootPath()));
    QTest::mouseClick(Control<QPushButton>(dialog, u"Command1"_s), Qt::LeftButton);
    QCOMPARE(Control<QLabel>(form, u"Label1"_s)->text(), Native(QDir::rootPath()));
  }

  void ok_onFolderWithoutRotation_keepsTheStoredPath() {
    const QString install = fixture_->MakeInstall(u"hl"_s, "de_dust\r\n");
    fixture_->WriteSettings(install);
    QDir(fixture_->Root()).mkpath(u"empty"_s);
    Form1& form = Start();
    QWidget& dialog = Open(form);
    QVERIFY(Dir1(dialog).SetPath(fixture_->Root() + u"/empty"_s));
    QTest::mouseClick(Control<QPushButton>(dialog, u"Command1"_s), Qt::LeftButton);

    QCOMPARE(Control<QLabel>(form, u"Label1"_s)->text(), Native(fixture_->Root() + u"/empty/"_s));
    QCOMPARE(Control<QLabel>(form, u"Label8"_s)->text(),
             u"路徑錯誤,找不到地圖順序檔 MapCycle.txt"_s);
    QVERIFY(!Control<QFrame>(form, u"Frame2"_s)->isVisible());
    QVERIFY(fixture_->Read(u"program/QORTEN.ini"_s).startsWith("HLpath=" + install.toUtf8()));
  }

  void dir1_opensEntriesOnDoubleClickOrEnterOnly() {
    QDir(fixture_->Root()).mkpath(u"top/alpha/inner"_s);
    QDir(fixture_->Root()).mkpath(u"top/beta"_s);
    Form1& form = Start();
    QWidget& dialog = Open(form);
    FolderList& dir1 = Dir1(dialog);
    const QString top = fixture_->Root() + u"/top"_s;
    QVERIFY(dir1.SetPath(top));
    const int openRow = dir1.currentRow();
    QCOMPARE(dir1.item(openRow)->text(), u"top"_s);
    QCOMPARE(RowOf(dir1, u"alpha"_s), openRow + 1);
    QCOMPARE(RowOf(dir1, u"beta"_s), openRow + 2);

    // Highlighting a row opens nothing.
    ClickRow(dir1, RowOf(dir1, u"beta"_s));
    QCOMPARE(dir1.Path(), Native(top));

    DoubleClickRow(dir1, RowOf(dir1, u"alpha"_s));
    QCOMPARE(dir1.Path(), Native(top + u"/alpha"_s));
    QCOMPARE(dir1.item(dir1.currentRow() + 1)->text(), u"inner"_s);

    dir1.setCurrentRow(RowOf(dir1, u"top"_s));
    QTest::keyClick(&dir1, Qt::Key_Return);
    QCOMPARE(dir1.Path(), Native(top));
  }

  void vanishedFolder_isToldAndLeavesThePath() {
    QDir(fixture_->Root()).mkpath(u"top/gone"_s);
    Form1& form = Start();
    QWidget& dialog = Open(form);
    FolderList& dir1 = Dir1(dialog);
    const QString top = fixture_->Root() + u"/top"_s;
    QVERIFY(dir1.SetPath(top));
    QVERIFY(QDir(top).rmdir(u"gone"_s));

    QString told;
    AnswerBox(u"ProblemBox"_s, u"確定"_s, &told);
    dir1.setCurrentRow(RowOf(dir1, u"gone"_s));
    QTest::keyClick(&dir1, Qt::Key_Return);
    QVERIFY2(told.startsWith(u"無法讀取這個資料夾"_s), qPrintable(told));
    QCOMPARE(dir1.Path(), Native(top));
    QVERIFY(FindForm2());
  }

 private:
  Form1& Start() {
    form_ = std::make_unique<Form1>(fixture_->SettingsPath().toStdString());
    form_->show();
    return *form_;
  }

  static QWidget& Open(Form1& form) {
    QTest::mouseClick(Control<QPushButton>(form, u"Command1"_s), Qt::LeftButton);
    QWidget* dialog = FindForm2();
    if (!dialog) qFatal("the install-folder dialog did not open");
    return *dialog;
  }

  static FolderList& Dir1(const QWidget& dialog) { return *Control<FolderList>(dialog, u"Dir1"_s); }

  std::unique_ptr<WindowFixture> fixture_;
  std::unique_ptr<Form1> form_;
};

QTEST_MAIN(InstallFolderDialogTest)
#include "install_folder_dialog_test.moc"
