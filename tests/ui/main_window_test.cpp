#include "ui/main_window.h"

#include "window_fixture.h"

#include "core/map_list.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using marquell::testing::AnswerBox;
using marquell::testing::ClickRow;
using marquell::testing::CloseBox;
using marquell::testing::Control;
using marquell::testing::DoubleClickRow;
using marquell::testing::PressKeyOnBox;
using marquell::testing::Rows;
using marquell::testing::SelectedRows;
using marquell::testing::WindowFixture;
using marquell::ui::Form1;

namespace {

const QByteArray kThreeMaps = "de_dust\r\nas_oilrig\r\nde_aztec\r\n";

QString LabelText(const Form1& form, const QString& name) {
  return Control<QLabel>(form, name)->text();
}

void Click(const Form1& form, const QString& button) {
  QTest::mouseClick(Control<QPushButton>(form, button), Qt::LeftButton);
}

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { fixture_ = std::make_unique<WindowFixture>(); }
  void cleanup() {
    form_.reset();
    fixture_.reset();
  }

  void firstStart_createsSettingsAndHidesEditor() {
    Form1& form = Start();
    QCOMPARE(form.windowTitle(), u"Marquell v1.0"_s);
    QCOMPARE(form.minimumSize(), QSize(527, 426));
    QCOMPARE(form.maximumSize(), QSize(527, 426));
    QVERIFY(!(form.windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(form.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(!form.windowIcon().pixmap(32, 32).isNull());
    QCOMPARE(form.focusWidget(), Control<QPushButton>(form, u"Command1"_s));

    QCOMPARE(LabelText(form, u"Label1"_s), u"(尚未指定)"_s);
    QCOMPARE(LabelText(form, u"Label8"_s), u"請指定Half-Life安裝路徑"_s);
    QVERIFY(!Control<QFrame>(form, u"Frame2"_s)->isVisible());
    QVERIFY(Control<QPushButton>(form, u"Command1"_s)->isVisible());
    QVERIFY(fixture_->Read(u"program/QORTEN.ini"_s).startsWith("HLpath=(尚未指定)\r\n"));
  }

  void unwritableSettings_isToldOnceTheWindowShows() {
    // A folder where the settings file should be: a first start that cannot write it.
    fixture_->Write(u"program/QORTEN.ini/keep"_s, "x");
    QString told;
    AnswerBox(u"ProblemBox"_s, u"確定"_s, &told);
    Form1& form = Start();
    QTRY_VERIFY(!told.isEmpty());
    QVERIFY2(told.startsWith(u"無法寫入設定檔"_s), qPrintable(told));
    QCOMPARE(LabelText(form, u"Label8"_s), u"請指定Half-Life安裝路徑"_s);
  }

  void rejectedPath_showsReasonAndKeepsSettings() {
    const QString missing = fixture_->Root() + u"/nowhere/"_s;
    fixture_->WriteSettings(missing);
    const QByteArray settings = fixture_->Read(u"program/QORTEN.ini"_s);
    Form1& form = Start();
    QCOMPARE(LabelText(form, u"Label1"_s), missing);
    QCOMPARE(LabelText(form, u"Label8"_s), u"路徑錯誤,找不到地圖順序檔 MapCycle.txt"_s);
    QVERIFY(!Control<QFrame>(form, u"Frame2"_s)->isVisible());
    QCOMPARE(fixture_->Read(u"program/QORTEN.ini"_s), settings);
  }

  void editingStart_showsBothListsInFileOrder() {
    Form1& form = StartEditing(kThreeMaps, {u"de_dust"_s, u"cs_office"_s});
    QVERIFY(Control<QFrame>(form, u"Frame2"_s)->isVisible());
    QCOMPARE(Rows(*List(form, 1)), (QStringList{u"cs_office"_s, u"de_dust"_s}));
    QCOMPARE(Rows(*List(form, 2)), (QStringList{u"de_dust"_s, u"as_oilrig"_s, u"de_aztec"_s}));
    QCOMPARE(LabelText(form, u"Label2"_s), u"可用的地圖:  (共2個項目)"_s);
    QCOMPARE(LabelText(form, u"Label3"_s), u"目前的設定:  (共3個項目)"_s);
    QVERIFY(Control<QPushButton>(form, u"Command11"_s)->isEnabled());
    QVERIFY(Control<QPushButton>(form, u"Command15"_s)->isEnabled());
  }

  void tab_movesThroughTheControlsInOrder() {
    Form1& form = StartEditing(kThreeMaps, {u"de_dust"_s});
    QVERIFY(QTest::qWaitForWindowActive(&form));
    const QStringList order = {u"Command1"_s,  u"Command15"_s, u"Command14"_s, u"Command13"_s,
                               u"Command12"_s, u"Command11"_s, u"Command10"_s, u"Command9"_s,
                               u"Command8"_s,  u"Command7"_s,  u"Command6"_s,  u"Command5"_s,
                               u"List2"_s,     u"Command4"_s,  u"Command3"_s,  u"Command2"_s,
                               u"List1"_s,     u"Command17"_s, u"Command16"_s, u"Command1"_s};
    QStringList visited;
    for (const QString& expected : order) {
      Q_UNUSED(expected);
      visited.append(QApplication::focusWidget()->objectName());
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(visited, order);
  }

  void userSelection_writesFlagsAndRunsClick() {
    Form1& form = StartEditing(kThreeMaps, {u"as_oilrig"_s, u"cs_office"_s, u"de_dust"_s});
    ClickRow(*List(form, 1), 0);
    ClickRow(*List(form, 1), 2, Qt::ControlModifier);
    QCOMPARE(LabelText(form, u"Label2"_s), u"可用的地圖:  (選擇了2個項目)"_s);
    QVERIFY(form.State().List1.Selected(0));
    QVERIFY(!form.State().List1.Selected(1));
    QVERIFY(form.State().List1.Selected(2));

    ClickRow(*List(form, 1), 1, Qt::ShiftModifier);
    QCOMPARE(SelectedRows(*List(form, 1)), (QList<int>{1, 2}));
    QCOMPARE(form.State().List1.SelCount(), 2);

    Click(form, u"Command2"_s);
    QCOMPARE(Rows(*List(form, 2)), (QStringList{u"de_dust"_s, u"as_oilrig"_s, u"de_aztec"_s,
                                                u"cs_office"_s, u"de_dust"_s}));
    QCOMPARE(SelectedRows(*List(form, 2)), (QList<int>{3, 4}));
    QCOMPARE(LabelText(form, u"Label3"_s), u"目前的設定:  (選擇了2個項目)"_s);
  }

  void clickOnWarningRow_leavesItUnselected() {
    Form1& form = StartEditing(kThreeMaps, {});
    QCOMPARE(Rows(*List(form, 1)), QStringList{u"(找不到任何地圖檔)"_s});
    ClickRow(*List(form, 1), 0);
    QVERIFY(SelectedRows(*List(form, 1)).isEmpty());
    QCOMPARE(form.State().List1.SelCount(), 0);
    QCOMPARE(LabelText(form, u"Label2"_s), u"可用的地圖:  (共0個項目)"_s);
  }

  void doubleClicks_addToAndRemoveFromTheRotation() {
    Form1& form = StartEditing(kThreeMaps, {u"as_oilrig"_s, u"cs_office"_s});
    DoubleClickRow(*List(form, 1), 1);
    QCOMPARE(Rows(*List(form, 2)).last(), u"cs_office"_s);
    QCOMPARE(form.State().List2.ListCount(), 4);

    ClickRow(*List(form, 2), 0);
    DoubleClickRow(*List(form, 2), 1);
    QCOMPARE(Rows(*List(form, 2)), (QStringList{u"de_dust"_s, u"de_aztec"_s, u"cs_office"_s}));
    QCOMPARE(LabelText(form, u"Label3"_s), u"目前的設定:  (共3個項目)"_s);
  }

  void buttonRelease_opensPopUpOnlyForTheRightButton_data() {
    QTest::addColumn<int>("list");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<bool>("opens");
    QTest::addRow("List1 right") << 1 << Qt::RightButton << true;
    QTest::addRow("List1 left") << 1 << Qt::LeftButton << false;
    QTest::addRow("List1 middle") << 1 << Qt::MiddleButton << false;
    QTest::addRow("List2 right") << 2 << Qt::RightButton << true;
    QTest::addRow("List2 left") << 2 << Qt::LeftButton << false;
  }
  void buttonRelease_opensPopUpOnlyForTheRightButton() {
    QFETCH(int, list);
    QFETCH(Qt::MouseButton, button);
    QFETCH(bool, opens);
    Form1& form = StartEditing(kThreeMaps, {u"as_oilrig"_s, u"cs_office"_s});
    QListView* view = List(form, list);
    auto* menu = Control<QMenu>(form, u"L%1Pop"_s.arg(list));
    // Below the last row: the menu opens wherever the button is released.
    const QPoint at(10, view->viewport()->height() - 5);
    QTest::mousePress(view->viewport(), button, {}, at);
    QTest::mouseRelease(view->viewport(), button, {}, at);
    QCOMPARE(menu->isVisible(), opens);
    if (!opens) return;
    QCOMPARE(menu->pos(), view->viewport()->mapToGlobal(at));

    menu->findChild<QAction*>(u"L%1SelAll"_s.arg(list))->trigger();
    const int rows = Rows(*view).size();
    QCOMPARE(SelectedRows(*view).size(), rows);
    QCOMPARE(form.State().List2.SelCount(), list == 2 ? rows : 0);
    menu->findChild<QAction*>(u"L%1SelNone"_s.arg(list))->trigger();
    QVERIFY(SelectedRows(*view).isEmpty());
  }

  void commands_showTheCoreStateAfterwards() {
    Form1& form = StartEditing(kThreeMaps, {u"as_oilrig"_s, u"cs_office"_s});
    ClickRow(*List(form, 2), 0);
    ClickRow(*List(form, 2), 1, Qt::ControlModifier);
    // A sort clears the selection but refreshes no summary: the tool's own selection change
    // runs no Click.
    Click(form, u"Command8"_s);
    QVERIFY(SelectedRows(*List(form, 2)).isEmpty());
    QCOMPARE(LabelText(form, u"Label3"_s), u"目前的設定:  (選擇了2個項目)"_s);
    QCOMPARE(Rows(*List(form, 2)), (QStringList{u"de_dust"_s, u"de_aztec"_s, u"as_oilrig"_s}));
    ClickRow(*List(form, 2), 2);
    Click(form, u"Command16"_s);
    QCOMPARE(Rows(*List(form, 2)), (QStringList{u"de_dust"_s, u"as_oilrig"_s, u"de_aztec"_s}));
    QCOMPARE(SelectedRows(*List(form, 2)), QList<int>{1});

    Click(form, u"Command13"_s);
    QVERIFY(Rows(*List(form, 2)).isEmpty());
    QVERIFY(!Control<QPushButton>(form, u"Command11"_s)->isEnabled());
    QVERIFY(!Control<QPushButton>(form, u"Command15"_s)->isEnabled());
    Click(form, u"Command3"_s);
    QCOMPARE(Rows(*List(form, 2)), (QStringList{u"as_oilrig"_s, u"cs_office"_s}));
    QCOMPARE(SelectedRows(*List(form, 2)), (QList<int>{0, 1}));
    QVERIFY(Control<QPushButton>(form, u"Command11"_s)->isEnabled());

    Click(form, u"Command6"_s);
    QCOMPARE(Rows(*List(form, 1)).size(), 13 + 11);
    QCOMPARE(LabelText(form, u"Label2"_s), u"可用的地圖:  (共13個項目)"_s);
    Click(form, u"Command10"_s);
    QCOMPARE(Rows(*List(form, 2)), (QStringList{u"de_dust"_s, u"as_oilrig"_s, u"de_aztec"_s}));
  }

  void command_refreshesTheViewOnce() {
    QByteArray longCycle;
    for (int i = 0; i < 500; ++i) longCycle += "map" + QByteArray::number(i) + "\r\n";
    Form1& form = StartEditing(kThreeMaps, {u"as_oilrig"_s, u"cs_office"_s});
    fixture_->Write(u"hl/cstrike/mapcycle.txt"_s, longCycle);
    QAbstractItemModel* model = List(form, 2)->model();
    QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    Click(form, u"Command10"_s);
    QCOMPARE(model->rowCount(), 500);
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(changed.count(), 1);
  }

  void saveQuestion_writesOnlyWhenConfirmed_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("written");
    QTest::addRow("確定") << u"確定"_s << true;
    QTest::addRow("取消") << u"取消"_s << false;
    QTest::addRow("Escape") << u"Escape"_s << false;
    QTest::addRow("close box") << u"close"_s << false;
  }
  void saveQuestion_writesOnlyWhenConfirmed() {
    QFETCH(QString, answer);
    QFETCH(bool, written);
    Form1& form = StartEditing(kThreeMaps, {});
    Click(form, u"Command7"_s);
    QString text;
    if (answer == u"Escape"_s) {
      PressKeyOnBox(u"SaveQuestion"_s, Qt::Key_Escape);
    } else if (answer == u"close"_s) {
      CloseBox(u"SaveQuestion"_s);
    } else {
      AnswerBox(u"SaveQuestion"_s, answer, &text);
    }
    Click(form, u"Command11"_s);
    QCOMPARE(fixture_->Read(u"hl/cstrike/mapcycle.txt"_s),
             written ? QByteArray("as_oilrig\r\nde_aztec\r\nde_dust\r\n") : kThreeMaps);
    if (!text.isEmpty()) QCOMPARE(text, u"這會取代原有的地圖切換順序檔"_s);
  }

  void failedSave_isToldAndKeepsTheLists() {
    Form1& form = StartEditing(kThreeMaps, {u"cs_office"_s});
    // A folder in place of the rotation file cannot be replaced.
    QFile::remove(fixture_->Root() + u"/hl/cstrike/mapcycle.txt"_s);
    fixture_->Write(u"hl/cstrike/mapcycle.txt/keep"_s, "x");
    QString told;
    AnswerBox(u"SaveQuestion"_s, u"確定"_s);
    AnswerBox(u"ProblemBox"_s, u"確定"_s, &told);
    Click(form, u"Command11"_s);
    QVERIFY2(told.startsWith(u"無法寫入地圖順序檔"_s), qPrintable(told));
    QCOMPARE(Rows(*List(form, 2)), (QStringList{u"de_dust"_s, u"as_oilrig"_s, u"de_aztec"_s}));
    QCOMPARE(Rows(*List(form, 1)), QStringList{u"cs_office"_s});
  }

 private:
  Form1& Start() {
    form_ = std::make_unique<Form1>(fixture_->SettingsPath().toStdString());
    form_->show();
    return *form_;
  }

  Form1& StartEditing(const QByteArray& mapCycle, const QStringList& maps) {
    fixture_->WriteSettings(fixture_->MakeInstall(u"hl"_s, mapCycle, maps));
    return Start();
  }

  static QListView* List(const Form1& form, int number) {
    return Control<QListView>(form, u"List%1"_s.arg(number));
  }

  std::unique_ptr<WindowFixture> fixture_;
  std::unique_ptr<Form1> form_;
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
