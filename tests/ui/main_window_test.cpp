/*
 * Drives the main window through simulated clicks, keys and message box answers, then checks what
 * the lists and labels show, what the editor state behind them holds and which bytes end up on
 * disk. A test prepares files through its fixture, starts the window, and reaches widgets by
 * object name. A start that should allow editing goes through StartEditing, a bare or failing one
 * through Start. An answer to a message box has to be set up before the action that opens the box.
 * A new fixture for every test keeps files and selections from leaking into the next.
 */
#include "ui/main_window.h"

#include "window_fixture.h"

#include "core/map_list.h"

#include <QAction>
#include <QApplication>
#include <QDir>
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
using marquell::ui::MainWindow;

namespace {

// Deliberately neither ascending nor descending, so that file order and both sorts give three
// different lists: ascending is as_oilrig, de_aztec, de_dust and descending is de_dust, de_aztec,
// as_oilrig.
const QByteArray kThreeMaps = "de_dust\r\nas_oilrig\r\nde_aztec\r\n";

// The name must be the object name of a QLabel in the window, since the result is used without a
// check.
QString LabelText(const MainWindow& window, const QString& name) {
  return Control<QLabel>(window, name)->text();
}

// The click is delivered synchronously, so the commands it runs have done their work when this
// returns. Any box the click may open needs its answer arranged beforehand.
void Click(const MainWindow& window, const QString& button) {
  QTest::mouseClick(Control<QPushButton>(window, button), Qt::LeftButton);
}

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test calls this before each test function and again before each row of a data-driven one,
  // so rows do not see each other's files either.
  void init() { fixture_ = std::make_unique<WindowFixture>(); }
  // Runs after a failed test too. Without the reset, the assignment in init would construct the
  // new fixture while the old one still existed.
  void cleanup() { fixture_.reset(); }

  void FirstStartCreatesSettingsAndHidesEditor() {
    MainWindow& window = Start();
    QCOMPARE(window.windowTitle(), u"Marquell v1.0"_s);
    QCOMPARE(window.minimumSize(), QSize(527, 426));
    // Equal minimum and maximum sizes are what make the window impossible to resize.
    QCOMPARE(window.maximumSize(), QSize(527, 426));
    QVERIFY(!(window.windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(window.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(!window.windowIcon().pixmap(32, 32).isNull());
    // The window's own focusWidget names the child that has or would get the focus, so unlike
    // QApplication::focusWidget it needs no active window.
    QCOMPARE(window.focusWidget(), Control<QPushButton>(window, u"browseButton"_s));

    QCOMPARE(LabelText(window, u"installPathLabel"_s), u"(尚未指定)"_s);
    QCOMPARE(LabelText(window, u"editorHiddenReasonLabel"_s), u"請指定Half-Life安裝路徑"_s);
    QVERIFY(!Control<QFrame>(window, u"editorPanel"_s)->isVisible());
    QVERIFY(Control<QPushButton>(window, u"browseButton"_s)->isVisible());
    // The placeholder shown in the label is also what the first start writes to the settings file
    // as the path.
    QCOMPARE(fixture_->SettingsRecords().value(0), u"HLpath=(尚未指定)"_s);
  }

  void UnwritableSettingsIsToldOnceTheWindowShows() {
    // A folder where the settings file should be: a first start that cannot write it.
    fixture_->Write(u"program/QORTEN.ini/keep"_s, "x");
    // Filled in later, when the box is answered, so it has to live until then and is declared
    // before the start.
    QString told;
    AnswerBox(u"problemBox"_s, u"確定"_s, &told);
    MainWindow& window = Start();
    // The box appears only once events are processed, hence the retrying check, which runs the
    // event loop while it waits.
    QTRY_VERIFY(!told.isEmpty());
    QVERIFY2(told.startsWith(u"無法寫入設定檔"_s), qPrintable(told));
    QCOMPARE(LabelText(window, u"editorHiddenReasonLabel"_s), u"請指定Half-Life安裝路徑"_s);
  }

  void ProblemOfTheStartUpsReadingIsToldOnceTheWindowShows() {
    QByteArray tooLong;
    // Makes map0 to map32769, that is 32770 entries: three more than the 32767 that the list
    // takes.
    for (int line = 0; line < 32767 + 3; ++line)
      tooLong += "map" + QByteArray::number(line) + "\r\n";
    QString told;
    AnswerBox(u"problemBox"_s, u"確定"_s, &told);
    MainWindow& window = StartEditing(tooLong, {u"de_dust"_s});
    // Nothing may have been told yet when the start returns; the message is due only when the
    // event loop runs in the next check.
    QVERIFY(told.isEmpty());
    QTRY_VERIFY(!told.isEmpty());
    QCOMPARE(told, u"地圖順序檔超過32767個項目，有3個項目沒有載入：\n"_s +
                       QDir::toNativeSeparators(fixture_->Root() + u"/hl/cstrike/mapcycle.txt"_s));
    // The surplus is dropped and the rest stays usable: exactly 32767 rows remain, and the count
    // label agrees with them.
    QCOMPARE(Rotation(window)->model()->rowCount(), 32767);
    QCOMPARE(LabelText(window, u"rotationCountLabel"_s), u"目前的設定:  (共32767個項目)"_s);
  }

  void RejectedPathShowsReasonAndKeepsSettings() {
    const QString missing = fixture_->Root() + u"/nowhere/"_s;
    fixture_->WriteSettings(missing);
    // Read before the start, so that the comparison at the end shows the file unchanged byte for
    // byte by a rejected path.
    const QByteArray settings = fixture_->Read(u"program/QORTEN.ini"_s);
    MainWindow& window = Start();
    QCOMPARE(LabelText(window, u"installPathLabel"_s), missing);
    QCOMPARE(LabelText(window, u"editorHiddenReasonLabel"_s),
             u"路徑錯誤,找不到地圖順序檔 MapCycle.txt"_s);
    QVERIFY(!Control<QFrame>(window, u"editorPanel"_s)->isVisible());
    QCOMPARE(fixture_->Read(u"program/QORTEN.ini"_s), settings);
  }

  void EditingStartShowsBothListsInFileOrder() {
    MainWindow& window = StartEditing(kThreeMaps, {u"de_dust"_s, u"cs_office"_s});
    QVERIFY(Control<QFrame>(window, u"editorPanel"_s)->isVisible());
    // The maps are given as de_dust, cs_office but expected by name, while the rotation below
    // keeps the order of its file.
    QCOMPARE(Rows(*AvailableMaps(window)), (QStringList{u"cs_office"_s, u"de_dust"_s}));
    QCOMPARE(Rows(*Rotation(window)), (QStringList{u"de_dust"_s, u"as_oilrig"_s, u"de_aztec"_s}));
    QCOMPARE(LabelText(window, u"availableMapsCountLabel"_s), u"可用的地圖:  (共2個項目)"_s);
    QCOMPARE(LabelText(window, u"rotationCountLabel"_s), u"目前的設定:  (共3個項目)"_s);
    QVERIFY(Control<QPushButton>(window, u"saveRotationButton"_s)->isEnabled());
    QVERIFY(Control<QPushButton>(window, u"savePresetButton"_s)->isEnabled());
  }

  void TabMovesThroughTheControlsInOrder() {
    MainWindow& window = StartEditing(kThreeMaps, {u"de_dust"_s});
    // Until the window is active QApplication::focusWidget may be null, and the loop below uses it
    // without a check.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Nineteen controls, with the first repeated at the end to show that Tab wraps round. A
    // control added to the window's tab chain needs its place here.
    const QStringList order = {u"browseButton"_s,
                               u"savePresetButton"_s,
                               u"loadPresetButton"_s,
                               u"removeAllButton"_s,
                               u"removeSelectedButton"_s,
                               u"saveRotationButton"_s,
                               u"reloadRotationButton"_s,
                               u"sortRandomButton"_s,
                               u"sortDescendingButton"_s,
                               u"sortAscendingButton"_s,
                               u"showRetailOfficialMapsButton"_s,
                               u"showOnlineOfficialMapsButton"_s,
                               u"rotationList"_s,
                               u"showAllMapsButton"_s,
                               u"addAllButton"_s,
                               u"addSelectedButton"_s,
                               u"availableMapsList"_s,
                               u"moveSelectedDownButton"_s,
                               u"moveSelectedUpButton"_s,
                               u"browseButton"_s};
    QStringList visited;
    // The list only sets the number of steps. The names met are collected and compared as a whole
    // afterwards, so a mismatch does not cut the walk short.
    for (const QString& expected : order) {
      Q_UNUSED(expected);
      // The name is taken before the key press, so the first entry is the control that has the
      // focus at start-up.
      visited.append(QApplication::focusWidget()->objectName());
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(visited, order);
  }

  void UserSelectionWritesFlagsAndRunsClick() {
    MainWindow& window = StartEditing(kThreeMaps, {u"as_oilrig"_s, u"cs_office"_s, u"de_dust"_s});
    ClickRow(*AvailableMaps(window), 0);
    ClickRow(*AvailableMaps(window), 2, Qt::ControlModifier);
    QCOMPARE(LabelText(window, u"availableMapsCountLabel"_s), u"可用的地圖:  (選擇了2個項目)"_s);
    // The same selection must be in the editor state, because the commands work on those flags and
    // not on the view.
    QVERIFY(window.Editor().availableMaps.Selected(0));
    QVERIFY(!window.Editor().availableMaps.Selected(1));
    QVERIFY(window.Editor().availableMaps.Selected(2));

    // The Ctrl-click left the anchor on row 2, so Shift-click on row 1 selects 1 to 2 and drops
    // row 0.
    ClickRow(*AvailableMaps(window), 1, Qt::ShiftModifier);
    QCOMPARE(SelectedRows(*AvailableMaps(window)), (QList<int>{1, 2}));
    QCOMPARE(window.Editor().availableMaps.SelCount(), 2);
    // Shift and an arrow take the range from the last clicked row alone, as Shift-click does.
    ClickRow(*AvailableMaps(window), 0, Qt::ControlModifier);
    // Builds a selection with a gap: row 2 alone, then row 0 added by Ctrl, which also makes row 0
    // the anchor. Shift+Down then gives 0 to 1, and the separately picked row 2 goes.
    ClickRow(*AvailableMaps(window), 2);
    ClickRow(*AvailableMaps(window), 0, Qt::ControlModifier);
    QCOMPARE(SelectedRows(*AvailableMaps(window)), (QList<int>{0, 2}));
    QTest::keyClick(AvailableMaps(window), Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(SelectedRows(*AvailableMaps(window)), (QList<int>{0, 1}));
    QCOMPARE(window.Editor().availableMaps.SelCount(), 2);
    QTest::keyClick(AvailableMaps(window), Qt::Key_End, Qt::ShiftModifier);
    QCOMPARE(SelectedRows(*AvailableMaps(window)), (QList<int>{0, 1, 2}));
    // Shift and Space picks the current row as Space does; the others stay.
    ClickRow(*AvailableMaps(window), 0);
    // Ctrl with an arrow moves the current row without selecting, here from 0 to 2, so row 1 is
    // passed over and stays unselected.
    QTest::keyClick(AvailableMaps(window), Qt::Key_Down, Qt::ControlModifier);
    QTest::keyClick(AvailableMaps(window), Qt::Key_Down, Qt::ControlModifier);
    QTest::keyClick(AvailableMaps(window), Qt::Key_Space, Qt::ShiftModifier);
    QCOMPARE(SelectedRows(*AvailableMaps(window)), (QList<int>{0, 2}));
    ClickRow(*AvailableMaps(window), 1);
    ClickRow(*AvailableMaps(window), 2, Qt::ShiftModifier);

    Click(window, u"addSelectedButton"_s);
    // Adding appends in list order and allows duplicates: cs_office and de_dust land at rows 3 and
    // 4 although de_dust is already at row 0. The added rows become the selection in place of any
    // earlier one.
    QCOMPARE(Rows(*Rotation(window)), (QStringList{u"de_dust"_s, u"as_oilrig"_s, u"de_aztec"_s,
                                                   u"cs_office"_s, u"de_dust"_s}));
    QCOMPARE(SelectedRows(*Rotation(window)), (QList<int>{3, 4}));
    QCOMPARE(LabelText(window, u"rotationCountLabel"_s), u"目前的設定:  (選擇了2個項目)"_s);
  }

  // A move leaves the count as it was, by design; a click on the row that is then the one
  // selected changes no selection, yet runs the count, as a list box's click does.
  void ClickThatKeepsTheSelectionStillRunsTheCount() {
    MainWindow& window = StartEditing(kThreeMaps, {});
    ClickRow(*Rotation(window), 1);
    // Selects rows 0 and 1, so the label counts two. The move up then leaves only row 0 selected
    // while the label still says two, which is the state the last click needs.
    ClickRow(*Rotation(window), 0, Qt::ShiftModifier);
    Click(window, u"moveSelectedUpButton"_s);
    QCOMPARE(SelectedRows(*Rotation(window)), QList<int>{0});
    QCOMPARE(LabelText(window, u"rotationCountLabel"_s), u"目前的設定:  (選擇了2個項目)"_s);
    ClickRow(*Rotation(window), 0);
    QCOMPARE(LabelText(window, u"rotationCountLabel"_s), u"目前的設定:  (選擇了1個項目)"_s);
  }

  void ClickOnWarningRowLeavesItUnselected() {
    MainWindow& window = StartEditing(kThreeMaps, {});
    QCOMPARE(Rows(*AvailableMaps(window)), QStringList{u"(找不到任何地圖檔)"_s});
    ClickRow(*AvailableMaps(window), 0);
    QVERIFY(SelectedRows(*AvailableMaps(window)).isEmpty());
    QCOMPARE(window.Editor().availableMaps.SelCount(), 0);
    // The list has one row, yet the count says zero: a warning row is not counted as a map.
    QCOMPARE(LabelText(window, u"availableMapsCountLabel"_s), u"可用的地圖:  (共0個項目)"_s);
  }

  // After "全選" a click on a warning row selects it alone, which the count then deselects: the
  // maps selected before must not stay so, or an add would take them all.
  void ClickOnASelectedWarningRowSelectsNothing() {
    MainWindow& window = StartEditing(kThreeMaps, {u"as_oilrig"_s});
    Click(window, u"showOnlineOfficialMapsButton"_s);
    const QStringList rows = Rows(*AvailableMaps(window));
    // Warning rows are recognised by their opening parenthesis. The check for as_oilrig below
    // makes sure that a real map stands beside them, or an empty selection at the end would prove
    // little.
    const auto warning = std::find_if(rows.begin(), rows.end(),
                                      [](const QString& row) { return row.startsWith(u'('); });
    QVERIFY(warning != rows.end());
    QVERIFY(rows.contains(u"as_oilrig"_s));
    // The action is triggered directly, so the menu need not be open.
    Control<QMenu>(window, u"availableMapsMenu"_s)
        ->findChild<QAction*>(u"selectAllAvailableMapsAction"_s)
        ->trigger();
    // Selecting all takes in the warning rows as well, which gives the starting state for the
    // click that follows.
    QCOMPARE(SelectedRows(*AvailableMaps(window)).size(), rows.size());
    ClickRow(*AvailableMaps(window), static_cast<int>(warning - rows.begin()));
    QVERIFY(SelectedRows(*AvailableMaps(window)).isEmpty());
    QCOMPARE(window.Editor().availableMaps.SelCount(), 0);
  }

  void DoubleClicksAddToAndRemoveFromTheRotation() {
    MainWindow& window = StartEditing(kThreeMaps, {u"as_oilrig"_s, u"cs_office"_s});
    DoubleClickRow(*AvailableMaps(window), 1);
    QCOMPARE(Rows(*Rotation(window)).last(), u"cs_office"_s);
    QCOMPARE(window.Editor().rotation.ListCount(), 4);

    // Row 0 is selected first to show that a double click removes only the row it hits: as_oilrig
    // goes and de_dust stays.
    ClickRow(*Rotation(window), 0);
    DoubleClickRow(*Rotation(window), 1);
    QCOMPARE(Rows(*Rotation(window)), (QStringList{u"de_dust"_s, u"de_aztec"_s, u"cs_office"_s}));
    QCOMPARE(LabelText(window, u"rotationCountLabel"_s), u"目前的設定:  (共3個項目)"_s);
  }

  void ButtonReleaseOpensPopUpOnlyForTheRightButton_data() {
    // The list and menu columns differ only in their first letter because they are joined into
    // object names: availableMaps gives availableMapsList and availableMapsMenu, and AvailableMaps
    // gives selectAllAvailableMapsAction and selectNoAvailableMapsAction.
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<bool>("opens");
    const QString available = u"availableMaps"_s;
    const QString rotation = u"rotation"_s;
    QTest::addRow("AvailableMapsRight")
        << available << u"AvailableMaps"_s << Qt::RightButton << true;
    QTest::addRow("AvailableMapsLeft")
        << available << u"AvailableMaps"_s << Qt::LeftButton << false;
    QTest::addRow("AvailableMapsMiddle")
        << available << u"AvailableMaps"_s << Qt::MiddleButton << false;
    QTest::addRow("RotationRight") << rotation << u"Rotation"_s << Qt::RightButton << true;
    QTest::addRow("RotationLeft") << rotation << u"Rotation"_s << Qt::LeftButton << false;
  }
  void ButtonReleaseOpensPopUpOnlyForTheRightButton() {
    QFETCH(QString, list);
    QFETCH(QString, menu);
    QFETCH(Qt::MouseButton, button);
    QFETCH(bool, opens);
    MainWindow& window = StartEditing(kThreeMaps, {u"as_oilrig"_s, u"cs_office"_s});
    QListView* view = Control<QListView>(window, list + u"List"_s);
    auto* popUp = Control<QMenu>(window, list + u"Menu"_s);
    // Below the last row: the menu opens wherever the button is released.
    const QPoint at(10, view->viewport()->height() - 5);
    QTest::mousePress(view->viewport(), button, {}, at);
    QTest::mouseRelease(view->viewport(), button, {}, at);
    QCOMPARE(popUp->isVisible(), opens);
    if (!opens) return;
    QCOMPARE(popUp->pos(), view->viewport()->mapToGlobal(at));

    popUp->findChild<QAction*>(u"selectAll"_s + menu + u"Action"_s)->trigger();
    const int rows = Rows(*view).size();
    QCOMPARE(SelectedRows(*view).size(), rows);
    // The rotation's flags must follow only its own menu: all rows when the rotation is the list
    // under test, none when the other list was selected.
    QCOMPARE(window.Editor().rotation.SelCount(), list == u"rotation"_s ? rows : 0);
    popUp->findChild<QAction*>(u"selectNo"_s + menu + u"Action"_s)->trigger();
    QVERIFY(SelectedRows(*view).isEmpty());
  }

  // As in a list box, the first key in a list that the focus has just come to moves from before
  // the first row: Down selects the first row, End the last, Shift+End every row.
  void FirstKeyInAFreshlyFocusedListMovesFromTheTop_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("selected");
    QTest::addRow("Down") << int(Qt::Key_Down) << Qt::KeyboardModifiers{} << u"first"_s;
    QTest::addRow("Home") << int(Qt::Key_Home) << Qt::KeyboardModifiers{} << u"first"_s;
    QTest::addRow("End") << int(Qt::Key_End) << Qt::KeyboardModifiers{} << u"last"_s;
    QTest::addRow("PageDown") << int(Qt::Key_PageDown) << Qt::KeyboardModifiers{} << u"last"_s;
    QTest::addRow("Shift+End") << int(Qt::Key_End) << Qt::KeyboardModifiers{Qt::ShiftModifier}
                               << u"all"_s;
  }

  void FirstKeyInAFreshlyFocusedListMovesFromTheTop() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, selected);
    MainWindow& window = StartEditing(kThreeMaps, {u"as_oilrig"_s, u"cs_office"_s});
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // The rotation comes last on purpose: the label checked after the loop reports its selection.
    for (QListView* view : {AvailableMaps(window), Rotation(window)}) {
      view->setFocus(Qt::TabFocusReason);
      QTRY_VERIFY(view->hasFocus());
      QTest::keyClick(view, static_cast<Qt::Key>(key), modifiers);
      const int last = view->model()->rowCount() - 1;
      QList<int> expected;
      if (selected == u"first"_s) expected = {0};
      if (selected == u"last"_s) expected = {last};
      // The condition on the word sits in the loop header, so the loop adds rows only for "all"
      // and leaves the other two expectations alone.
      for (int row = 0; selected == u"all"_s && row <= last; ++row) expected.append(row);
      QCOMPARE(SelectedRows(*view), expected);
    }
    // The rotation holds three maps, so Shift+End counts three and every other key one.
    QCOMPARE(LabelText(window, u"rotationCountLabel"_s),
             u"目前的設定:  (選擇了%1個項目)"_s.arg(selected == u"all"_s ? 3 : 1));
  }

  // For a keyboard: the menu key and Shift+F10 open a list's menu under its current row.
  void MenuKeyOpensThePopUpOfTheFocusedList() {
    MainWindow& window = StartEditing(kThreeMaps, {u"as_oilrig"_s, u"cs_office"_s});
    const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {{Qt::Key_Menu, Qt::NoModifier},
                                                              {Qt::Key_F10, Qt::ShiftModifier}};
    for (const QString& list : {u"availableMaps"_s, u"rotation"_s}) {
      QListView* view = Control<QListView>(window, list + u"List"_s);
      auto* popUp = Control<QMenu>(window, list + u"Menu"_s);
      for (const auto& [key, modifiers] : keys) {
        // Makes row 1 the current row, which fixes where the menu has to open. Both lists have at
        // least two rows.
        ClickRow(*view, 1);
        QTest::keyClick(view, key, modifiers);
        QVERIFY2(popUp->isVisible(), qPrintable(list));
        // visualRect is in viewport coordinates and the menu's position in screen coordinates,
        // hence the mapping before they are compared.
        const QRect row = view->visualRect(view->model()->index(1, 0));
        QCOMPARE(popUp->pos(), view->viewport()->mapToGlobal(row.bottomLeft()));
        // Without this the menu would still be open from the first key, and the second key's
        // visibility check would pass without it.
        popUp->hide();
      }
    }
  }

  void CommandsShowTheCoreStateAfterwards() {
    MainWindow& window = StartEditing(kThreeMaps, {u"as_oilrig"_s, u"cs_office"_s});
    ClickRow(*Rotation(window), 0);
    ClickRow(*Rotation(window), 1, Qt::ControlModifier);
    // A sort clears the selection but refreshes no summary: the tool's own selection change
    // runs no Click.
    Click(window, u"sortDescendingButton"_s);
    QVERIFY(SelectedRows(*Rotation(window)).isEmpty());
    QCOMPARE(LabelText(window, u"rotationCountLabel"_s), u"目前的設定:  (選擇了2個項目)"_s);
    QCOMPARE(Rows(*Rotation(window)), (QStringList{u"de_dust"_s, u"de_aztec"_s, u"as_oilrig"_s}));
    // After the descending sort row 2 is as_oilrig. Moving it up swaps it with de_aztec, and the
    // selection follows it to row 1.
    ClickRow(*Rotation(window), 2);
    Click(window, u"moveSelectedUpButton"_s);
    QCOMPARE(Rows(*Rotation(window)), (QStringList{u"de_dust"_s, u"as_oilrig"_s, u"de_aztec"_s}));
    QCOMPARE(SelectedRows(*Rotation(window)), QList<int>{1});

    Click(window, u"removeAllButton"_s);
    QVERIFY(Rows(*Rotation(window)).isEmpty());
    // An empty rotation can be saved neither as the rotation file nor as a preset; adding maps
    // below enables saving again.
    QVERIFY(!Control<QPushButton>(window, u"saveRotationButton"_s)->isEnabled());
    QVERIFY(!Control<QPushButton>(window, u"savePresetButton"_s)->isEnabled());
    Click(window, u"addAllButton"_s);
    QCOMPARE(Rows(*Rotation(window)), (QStringList{u"as_oilrig"_s, u"cs_office"_s}));
    QCOMPARE(SelectedRows(*Rotation(window)), (QList<int>{0, 1}));
    QVERIFY(Control<QPushButton>(window, u"saveRotationButton"_s)->isEnabled());

    Click(window, u"showRetailOfficialMapsButton"_s);
    // Of the 24 rows only 13 count as maps, as the label confirms; the other 11 are left out of
    // the count.
    QCOMPARE(Rows(*AvailableMaps(window)).size(), 13 + 11);
    QCOMPARE(LabelText(window, u"availableMapsCountLabel"_s), u"可用的地圖:  (共13個項目)"_s);
    // Nothing has been saved so far, so a reload brings back the three maps of the file and
    // discards every change made in the window.
    Click(window, u"reloadRotationButton"_s);
    QCOMPARE(Rows(*Rotation(window)), (QStringList{u"de_dust"_s, u"as_oilrig"_s, u"de_aztec"_s}));
  }

  void CommandRefreshesTheViewOnce() {
    QByteArray longCycle;
    for (int i = 0; i < 500; ++i) longCycle += "map" + QByteArray::number(i) + "\r\n";
    MainWindow& window = StartEditing(kThreeMaps, {u"as_oilrig"_s, u"cs_office"_s});
    fixture_->Write(u"hl/cstrike/mapcycle.txt"_s, longCycle);
    QAbstractItemModel* model = Rotation(window)->model();
    // The spies are attached after the start, so they see only the reload. Going from 3 to 500
    // rows must arrive as one insertion and one change; a refresh row by row would emit hundreds
    // of signals.
    QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    Click(window, u"reloadRotationButton"_s);
    QCOMPARE(model->rowCount(), 500);
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(changed.count(), 1);
  }

  void SaveQuestionWritesOnlyWhenConfirmed_data() {
    // Either the caption of the button to press or one of the words Escape and close, which choose
    // a different way of dismissing the box.
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("written");
    QTest::addRow("確定") << u"確定"_s << true;
    QTest::addRow("取消") << u"取消"_s << false;
    QTest::addRow("Escape") << u"Escape"_s << false;
    QTest::addRow("CloseBox") << u"close"_s << false;
  }
  void SaveQuestionWritesOnlyWhenConfirmed() {
    QFETCH(QString, answer);
    QFETCH(bool, written);
    MainWindow& window = StartEditing(kThreeMaps, {});
    // Sorting makes the list differ from the file; otherwise a written file and an untouched one
    // would look the same.
    Click(window, u"sortAscendingButton"_s);
    QString text;
    if (answer == u"Escape"_s) {
      PressKeyOnBox(u"saveQuestion"_s, Qt::Key_Escape);
    } else if (answer == u"close"_s) {
      CloseBox(u"saveQuestion"_s);
    } else {
      AnswerBox(u"saveQuestion"_s, answer, &text);
    }
    Click(window, u"saveRotationButton"_s);
    QCOMPARE(fixture_->Read(u"hl/cstrike/mapcycle.txt"_s),
             written ? QByteArray("as_oilrig\r\nde_aztec\r\nde_dust\r\n") : kThreeMaps);
    // Only AnswerBox records the text, so for Escape and the close box there is nothing to
    // compare.
    if (!text.isEmpty()) QCOMPARE(text, u"這會取代原有的地圖切換順序檔"_s);
  }

  // The save refuses an entry that the file would give back as two: the user is told so at
  // once, not asked first whether to replace the file.
  void RefusedSaveIsToldBeforeTheQuestion() {
    MainWindow& window = StartEditing(kThreeMaps, {});
    // Changes the editor state through Run, as the window's commands would, to plant a line break
    // inside an entry. Written out, "as\noilrig" would read back as the two maps as and oilrig.
    window.Run([](marquell::EditorState& editor) {
      editor.rotation.SetAt(1, "as\noilrig");
      return marquell::Problems{};
    });
    QString told;
    // Only the problem box gets an answer, since the save question must not come up.
    AnswerBox(u"problemBox"_s, u"確定"_s, &told);
    Click(window, u"saveRotationButton"_s);
    QVERIFY2(told.startsWith(u"地圖順序檔沒有寫入，因為這個地圖名稱含有換行"_s), qPrintable(told));
    QCOMPARE(fixture_->Read(u"hl/cstrike/mapcycle.txt"_s), kThreeMaps);
  }

  // A rotation file that another program (a nightly marquell-cli shuffle, an editor) wrote
  // while the window was open is not put over without a word: the user is asked first, and
  // "取消" leaves that program's file as it wrote it.
  void SaveOverAFileChangedSinceTheReadAsksFirst_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("取消") << u"取消"_s << QByteArray("cs_office\r\n");
    QTest::newRow("確定") << u"確定"_s << QByteArray("de_dust\r\nas_oilrig\r\nde_aztec\r\n");
  }
  void SaveOverAFileChangedSinceTheReadAsksFirst() {
    QFETCH(QString, answer);
    QFETCH(QByteArray, file);
    MainWindow& window = StartEditing(kThreeMaps, {});
    // Stands in for the other program: the content differs from what the window read at start-up.
    fixture_->Write(u"hl/cstrike/mapcycle.txt"_s, "cs_office\r\n");
    QString text;
    AnswerBox(u"changedOnDiskQuestion"_s, answer, &text);
    // The usual question follows only when the first is confirmed, so the answer for it is set up
    // only then.
    if (answer == u"確定"_s) AnswerBox(u"saveQuestion"_s, u"確定"_s);
    Click(window, u"saveRotationButton"_s);
    QVERIFY2(text.startsWith(u"地圖順序檔在上次載入或儲存之後，已經被其他程式改過"_s),
             qPrintable(text));
    QCOMPARE(fixture_->Read(u"hl/cstrike/mapcycle.txt"_s), file);
    if (answer == u"取消"_s) return;
    // The file that the window wrote is its own: the next save asks only the usual question.
    AnswerBox(u"saveQuestion"_s, u"確定"_s);
    Click(window, u"saveRotationButton"_s);
    QCOMPARE(fixture_->Read(u"hl/cstrike/mapcycle.txt"_s), file);
  }

  // A removed file holds no changes to lose: the question says what became of it.
  void SaveOfARemovedFileAsksWhetherToMakeItAgain() {
    MainWindow& window = StartEditing(kThreeMaps, {});
    // The removal itself is checked, since the rest of the test means nothing if the file is still
    // there.
    QVERIFY(QFile::remove(fixture_->Root() + u"/hl/cstrike/mapcycle.txt"_s));
    QString text;
    AnswerBox(u"changedOnDiskQuestion"_s, u"確定"_s, &text);
    AnswerBox(u"saveQuestion"_s, u"確定"_s);
    Click(window, u"saveRotationButton"_s);
    QVERIFY2(text.startsWith(u"地圖順序檔在上次載入或儲存之後，已經被其他程式刪除或移走"_s),
             qPrintable(text));
    QCOMPARE(fixture_->Read(u"hl/cstrike/mapcycle.txt"_s),
             QByteArray("de_dust\r\nas_oilrig\r\nde_aztec\r\n"));
  }

  void FailedSaveIsToldAndKeepsTheLists() {
    MainWindow& window = StartEditing(kThreeMaps, {u"cs_office"_s});
    // A folder in place of the rotation file cannot be replaced.
    QFile::remove(fixture_->Root() + u"/hl/cstrike/mapcycle.txt"_s);
    // Writing a file below this path turns mapcycle.txt into a folder, which is possible only once
    // the file of that name is gone.
    fixture_->Write(u"hl/cstrike/mapcycle.txt/keep"_s, "x");
    QString told;
    // Three boxes come up for one click: the changed file, the usual question, then the failure.
    // Confirming both questions is needed to reach the write that fails.
    AnswerBox(u"changedOnDiskQuestion"_s, u"確定"_s);
    AnswerBox(u"saveQuestion"_s, u"確定"_s);
    AnswerBox(u"problemBox"_s, u"確定"_s, &told);
    Click(window, u"saveRotationButton"_s);
    QVERIFY2(told.startsWith(u"無法寫入地圖順序檔"_s), qPrintable(told));
    QCOMPARE(Rows(*Rotation(window)), (QStringList{u"de_dust"_s, u"as_oilrig"_s, u"de_aztec"_s}));
    QCOMPARE(Rows(*AvailableMaps(window)), QStringList{u"cs_office"_s});
  }

 private:
  MainWindow& Start() { return fixture_->StartWindow(); }
  // The first argument becomes the content of hl/cstrike/mapcycle.txt, the second the names
  // offered as available maps; an empty list gives the warning row instead.
  MainWindow& StartEditing(const QByteArray& mapCycle, const QStringList& maps) {
    return fixture_->StartEditing(mapCycle, maps);
  }

  static QListView* AvailableMaps(const MainWindow& window) {
    return Control<QListView>(window, u"availableMapsList"_s);
  }
  static QListView* Rotation(const MainWindow& window) {
    return Control<QListView>(window, u"rotationList"_s);
  }

  // Empty between tests: init fills it and cleanup empties it, so the helpers above may be called
  // only from within a test.
  std::unique_ptr<WindowFixture> fixture_;
};

// Creates the application object before any test runs, as widgets require. The moc output is
// included after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
