#include "window_fixture.h"

#include "ui/main_window.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using marquell::testing::AnswerBox;
using marquell::testing::ClickRow;
using marquell::testing::Control;
using marquell::testing::Rows;
using marquell::testing::SelectedRows;
using marquell::testing::WindowFixture;
using marquell::testing::WindowsTakingInput;
using marquell::ui::Form1;

namespace {

const QByteArray kMapCycle = "b_map\r\na_map\r\n";
const QString kStored = u"競技,de_dust,cs_office"_s;
const QString kStoredPreview = u"de_dust\ncs_office\n"_s;
const QString kEmptyPreview = u"(無內容)\n"_s;

QWidget* FindWindow(const QString& name) {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->objectName() == name && window->isVisible()) return window;
  }
  return nullptr;
}

QWidget* Form3() { return FindWindow(u"Form3"_s); }
QWidget* Form4() { return FindWindow(u"Form4"_s); }

QPushButton* Button(const QWidget* window, const QString& name) {
  if (!window) qFatal("no window for %s", qPrintable(name));
  return Control<QPushButton>(*window, name);
}

QAbstractItemView& SlotList() { return *Control<QAbstractItemView>(*Form3(), u"List1"_s); }
QString Preview() { return Control<QPlainTextEdit>(*Form3(), u"Text1"_s)->toPlainText(); }
QLineEdit& Name() { return *Control<QLineEdit>(*Form4(), u"Text1"_s); }

void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

}  // namespace

class PresetsDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    fixture_ = std::make_unique<WindowFixture>();
    QString settings = u"HLpath="_s + fixture_->MakeInstall(u"hl"_s, kMapCycle) + u"\r\n"_s;
    for (int slot = 1; slot <= 10; ++slot) {
      settings += (slot == 2 ? kStored : u"未定義%1,(無內容)"_s.arg(slot)) + u"\r\n"_s;
    }
    fixture_->Write(u"program/QORTEN.ini"_s, settings.toUtf8());
    form_ = std::make_unique<Form1>(fixture_->SettingsPath().toStdString());
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    // A record that the window holds but the file does not: every opening reads the file.
    form_->State().settings.SettingsLines[4] = "舊的,old_map";
  }

  void cleanup() {
    delete Form4();
    delete Form3();
    form_.reset();
    fixture_.reset();
  }

  void freshOpening_listsTheFileWithNothingChosen_data() {
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("clearShown");
    QTest::addRow("load") << u"Command14"_s << u"載入自訂設定"_s << u"請選擇要載入的位置："_s
                          << u"載入設定"_s << false;
    QTest::addRow("save") << u"Command15"_s << u"存為自訂設定"_s << u"請選擇要存入的位置："_s
                          << u"存入設定"_s << true;
  }

  void freshOpening_listsTheFileWithNothingChosen() {
    QFETCH(QString, opener);
    QFETCH(QString, title);
    QFETCH(QString, prompt);
    QFETCH(QString, action);
    QFETCH(bool, clearShown);
    Click(Button(form_.get(), opener));
    QWidget* form3 = Form3();
    QVERIFY(form3);
    QCOMPARE(WindowsTakingInput(), QList<QWidget*>{form3});
    QCOMPARE(form3->windowTitle(), title);
    QCOMPARE(form3->size(), QSize(312, 213));
    QCOMPARE(Control<QLabel>(*form3, u"Label1"_s)->text(), prompt);
    QCOMPARE(Button(form3, u"Command1"_s)->text(), action);
    QCOMPARE(Button(form3, u"Command3"_s)->isVisible(), clearShown);
    QVERIFY(!Button(form3, u"Command1"_s)->isEnabled());
    QVERIFY(!Button(form3, u"Command3"_s)->isEnabled());
    QCOMPARE(Preview(), u"(無選擇)"_s);
    QCOMPARE(Rows(SlotList()),
             (QStringList{u"未定義1"_s, u"競技"_s, u"未定義3"_s, u"未定義4"_s, u"未定義5"_s,
                          u"未定義6"_s, u"未定義7"_s, u"未定義8"_s, u"未定義9"_s, u"未定義10"_s}));
    QVERIFY(SelectedRows(SlotList()).isEmpty());
    QVERIFY(QTest::qWaitForWindowActive(form3));
    QCOMPARE(form3->focusWidget(), &SlotList());
  }

  void saveOpeningAfterLoadOpening_startsAfresh() {
    Click(Button(form_.get(), u"Command14"_s));
    ClickRow(SlotList(), 1);
    Click(Button(Form3(), u"Command2"_s));
    QVERIFY(!Form3());
    Click(Button(form_.get(), u"Command15"_s));
    QVERIFY(Button(Form3(), u"Command3"_s)->isVisible());
    QCOMPARE(Button(Form3(), u"Command1"_s)->text(), u"存入設定"_s);
    QVERIFY(!Button(Form3(), u"Command1"_s)->isEnabled());
    QCOMPARE(Preview(), u"(無選擇)"_s);
    QVERIFY(SelectedRows(SlotList()).isEmpty());
  }

  void choosingASlot_followsTheEnablingRule_data() {
    QTest::addColumn<QString>("opener");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("preview");
    QTest::addColumn<bool>("command1");
    QTest::addColumn<bool>("command3");
    QTest::addRow("load, maps") << u"Command14"_s << 1 << kStoredPreview << true << true;
    QTest::addRow("load, empty") << u"Command14"_s << 0 << kEmptyPreview << false << false;
    QTest::addRow("save, maps") << u"Command15"_s << 1 << kStoredPreview << true << true;
    QTest::addRow("save, empty") << u"Command15"_s << 0 << kEmptyPreview << true << false;
    QTest::addRow("save, empty in the file")
        << u"Command15"_s << 3 << kEmptyPreview << true << false;
  }

  void choosingASlot_followsTheEnablingRule() {
    QFETCH(QString, opener);
    QFETCH(int, row);
    QFETCH(QString, preview);
    QFETCH(bool, command1);
    QFETCH(bool, command3);
    Click(Button(form_.get(), opener));
    // A slot of the other kind first, so that the states come from the last choice alone.
    ClickRow(SlotList(), row == 1 ? 0 : 1);
    ClickRow(SlotList(), row);
    QCOMPARE(Preview(), preview);
    QCOMPARE(Button(Form3(), u"Command1"_s)->isEnabled(), command1);
    QCOMPARE(Button(Form3(), u"Command3"_s)->isEnabled(), command3);
  }

  void selection_movesByKeyboardButIsNeverRemoved() {
    Click(Button(form_.get(), u"Command14"_s));
    ClickRow(SlotList(), 0);
    QTest::keyClick(&SlotList(), Qt::Key_Down);
    QCOMPARE(SelectedRows(SlotList()), QList<int>{1});
    QCOMPARE(Preview(), kStoredPreview);
    ClickRow(SlotList(), 1, Qt::ControlModifier);
    QCOMPARE(SelectedRows(SlotList()), QList<int>{1});
    QCOMPARE(Preview(), kStoredPreview);
    QVERIFY(Button(Form3(), u"Command1"_s)->isEnabled());
  }

  void load_replacesTheRotationAndCloses() {
    Click(Button(form_.get(), u"Command14"_s));
    ClickRow(SlotList(), 1);
    Click(Button(Form3(), u"Command1"_s));
    QVERIFY(!Form3());
    QCOMPARE(WindowsTakingInput(), QList<QWidget*>{form_.get()});
    auto& list2 = *Control<QAbstractItemView>(*form_, u"List2"_s);
    QTRY_COMPARE(Rows(list2), (QStringList{u"de_dust"_s, u"cs_office"_s}));
    QVERIFY(SelectedRows(list2).isEmpty());
    QCOMPARE(Control<QLabel>(*form_, u"Label3"_s)->text(), u"目前的設定:  (共2個項目)"_s);
    QCOMPARE(fixture_->Read(u"hl/cstrike/mapcycle.txt"_s), kMapCycle);
  }

  void save_throughTheNameDialog_storesTheRotation() {
    Click(Button(form_.get(), u"Command15"_s));
    ClickRow(SlotList(), 2);
    Click(Button(Form3(), u"Command1"_s));
    QWidget* form4 = Form4();
    QVERIFY(form4);
    QCOMPARE(WindowsTakingInput(), QList<QWidget*>{form4});
    QCOMPARE(form4->windowTitle(), u"存入設定"_s);
    QCOMPARE(Name().text(), u"未定義3"_s);
    QCOMPARE(Name().selectedText(), Name().text());

    QPushButton* ok = Button(form4, u"Command1"_s);
    QTest::keyClicks(&Name(), u"a,b"_s);
    QCOMPARE(Name().text(), u"a，b"_s);
    Name().selectAll();
    QTest::keyClick(&Name(), Qt::Key_Backspace);
    QVERIFY(!ok->isEnabled());
    QTest::keyClicks(&Name(), u"x"_s);
    QVERIFY(ok->isEnabled());
    Name().setText(u",,"_s);
    QCOMPARE(Name().text(), u"，，"_s);
    QTest::keyClicks(&Name(), u"x,"_s);
    QCOMPARE(Name().text(), u"，，x，"_s);

    Click(ok);
    QVERIFY(!Form4());
    QCOMPARE(WindowsTakingInput(), QList<QWidget*>{Form3()});
    QCOMPARE(SettingsLine(3), u"，，x，,b_map,a_map"_s);
    QCOMPARE(SettingsLine(2), kStored);
    QCOMPARE(Rows(SlotList())[2], u"，，x，"_s);
    QCOMPARE(SelectedRows(SlotList()), QList<int>{2});
    QCOMPARE(Preview(), u"b_map\na_map\n"_s);
    QCOMPARE(Button(Form3(), u"Command1"_s)->text(), u"存入設定"_s);
    // The slot was empty when it was chosen: clearing it waits for the next choice.
    QVERIFY(Button(Form3(), u"Command1"_s)->isEnabled());
    QVERIFY(!Button(Form3(), u"Command3"_s)->isEnabled());
    ClickRow(SlotList(), 1);
    ClickRow(SlotList(), 2);
    QVERIFY(Button(Form3(), u"Command3"_s)->isEnabled());
  }

  void nameDialog_cancelAndCloseBoxSaveNothing_data() {
    QTest::addColumn<bool>("closeBox");
    QTest::addRow("取消") << false;
    QTest::addRow("close box") << true;
  }

  void nameDialog_cancelAndCloseBoxSaveNothing() {
    QFETCH(bool, closeBox);
    Click(Button(form_.get(), u"Command15"_s));
    ClickRow(SlotList(), 1);
    Click(Button(Form3(), u"Command1"_s));
    QTest::keyClicks(&Name(), u"other"_s);
    if (closeBox) {
      Form4()->close();
    } else {
      Click(Button(Form4(), u"Command2"_s));
    }
    QVERIFY(!Form4());
    QCOMPARE(WindowsTakingInput(), QList<QWidget*>{Form3()});
    QCOMPARE(SettingsLine(2), kStored);
    QCOMPARE(Rows(SlotList())[1], u"競技"_s);
    QCOMPARE(Preview(), kStoredPreview);
  }

  void clear_restoresTheDefaultAndKeepsTheButtons() {
    Click(Button(form_.get(), u"Command15"_s));
    ClickRow(SlotList(), 1);
    Click(Button(Form3(), u"Command3"_s));
    QCOMPARE(Rows(SlotList())[1], u"未定義2"_s);
    QCOMPARE(SelectedRows(SlotList()), QList<int>{1});
    QCOMPARE(Preview(), kEmptyPreview);
    QVERIFY(Button(Form3(), u"Command1"_s)->isEnabled());
    QVERIFY(Button(Form3(), u"Command3"_s)->isEnabled());
    QCOMPARE(SettingsLine(2), u"未定義2,(無內容)"_s);
    QCOMPARE(SettingsLine(4), u"未定義4,(無內容)"_s);
    QVERIFY(SettingsLine(0).startsWith(u"HLpath="_s));
  }

  void everyWayOut_leavesTheMainWindowTakingInput_data() {
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("way");
    for (const QString& opener : {u"Command14"_s, u"Command15"_s}) {
      QTest::addRow("%s, 關閉", qPrintable(opener)) << opener << u"Command2"_s;
      QTest::addRow("%s, close box", qPrintable(opener)) << opener << QString();
    }
    QTest::addRow("載入設定") << u"Command14"_s << u"Command1"_s;
  }

  void everyWayOut_leavesTheMainWindowTakingInput() {
    QFETCH(QString, opener);
    QFETCH(QString, way);
    Click(Button(form_.get(), opener));
    ClickRow(SlotList(), 1);
    QVERIFY(!form_->isEnabled());
    if (way.isEmpty()) {
      Form3()->close();
    } else {
      Click(Button(Form3(), way));
    }
    QVERIFY(!Form3());
    QCOMPARE(WindowsTakingInput(), QList<QWidget*>{form_.get()});
  }

  void enterAndEscape_pressNoButton() {
    Click(Button(form_.get(), u"Command15"_s));
    ClickRow(SlotList(), 1);
    for (const QString& name : {u"List1"_s, u"Command1"_s, u"Command2"_s, u"Text1"_s}) {
      QWidget* control = Control<QWidget>(*Form3(), name);
      QTest::keyClick(control, Qt::Key_Return);
      QTest::keyClick(control, Qt::Key_Escape);
    }
    QVERIFY(Form3());
    QVERIFY(!Form4());

    Click(Button(Form3(), u"Command1"_s));
    for (const QString& name : {u"Text1"_s, u"Command1"_s, u"Command2"_s}) {
      QWidget* control = Control<QWidget>(*Form4(), name);
      QTest::keyClick(control, Qt::Key_Return);
      QTest::keyClick(control, Qt::Key_Escape);
    }
    QVERIFY(Form4());
    QCOMPARE(SettingsLine(2), kStored);
    // While the name dialog is open, the presets dialog keeps its close box shut.
    Form3()->close();
    QVERIFY(Form3());
  }

  void writeFailure_isToldAndTheSlotStaysAsInTheFile_data() {
    QTest::addColumn<bool>("save");
    QTest::addRow("清除") << false;
    QTest::addRow("確定") << true;
  }

  void writeFailure_isToldAndTheSlotStaysAsInTheFile() {
    QFETCH(bool, save);
    Click(Button(form_.get(), u"Command15"_s));
    ClickRow(SlotList(), 1);
    // A folder where the file must go cannot be replaced, even by root.
    MakeSettingsFileAFolder();
    QString told;
    AnswerBox(u"ProblemBox"_s, u"確定"_s, &told);
    if (save) {
      Click(Button(Form3(), u"Command1"_s));
      Click(Button(Form4(), u"Command1"_s));
      // The name dialog stays, so that the name can be changed or the save given up.
      QVERIFY(Form4());
    } else {
      Click(Button(Form3(), u"Command3"_s));
    }
    QVERIFY2(told.startsWith(u"無法寫入設定檔"_s), qPrintable(told));
    QCOMPARE(form_->State().settings.SettingsLines[2], kStored.toStdString());
    QCOMPARE(Rows(SlotList())[1], u"競技"_s);
    QCOMPARE(Preview(), kStoredPreview);
  }

  void readFailure_isToldAndTheRecordsHeldAreListed() {
    MakeSettingsFileAFolder();
    QString told;
    AnswerBox(u"ProblemBox"_s, u"確定"_s, &told);
    Click(Button(form_.get(), u"Command15"_s));
    QVERIFY2(told.startsWith(u"無法讀取設定檔"_s), qPrintable(told));
    QCOMPARE(Rows(SlotList())[3], u"舊的"_s);
    QCOMPARE(WindowsTakingInput(), QList<QWidget*>{Form3()});
  }

 private:
  QString SettingsLine(int index) const {
    return QString::fromUtf8(fixture_->Read(u"program/QORTEN.ini"_s)).split(u"\r\n"_s).value(index);
  }

  void MakeSettingsFileAFolder() const {
    QDir program(fixture_->ProgramFolder());
    QVERIFY(program.remove(u"QORTEN.ini"_s));
    QVERIFY(program.mkdir(u"QORTEN.ini"_s));
  }

  std::unique_ptr<WindowFixture> fixture_;
  std::unique_ptr<Form1> form_;
};

QTEST_MAIN(PresetsDialogTest)
#include "presets_dialog_test.moc"
