// Runs in the Big5 locale of a Traditional Chinese system, whose rotation files are in Big5.
#include "window_fixture.h"

#include "core/server_reading.h"
#include "core/texts.h"

#include "ui/main_window.h"
#include "ui/utf8.h"

#include <QColor>
#include <QListView>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using marquell::ServerFault;
using marquell::testing::Control;
using marquell::testing::WindowFixture;
using marquell::ui::MainWindow;

namespace {

// 43 characters in all, long enough to be marked as cut.
const QString kLongName = u"de_"_s + QString(40, u'x');

// One entry of each kind, between maps that play as written; 地圖 is A6 61 B9 CF in Big5.
const QByteArray kRotation =
    "de_dust\r\n"
    "de_inferno\r\n"
    "cs_office // best\r\n"
    "de_aztec\r\n"
    "; my maps\r\n" +
    kLongName.toLatin1() +
    "\r\n"
    "de_\xA6\x61\xB9\xCF\r\n"
    "as_oilrig\r\n";
// de_inferno is left out on purpose of the rotation's plain names, so its fault is the missing
// map. The long name and de_地圖 are not installed either, yet the tests expect their more
// particular faults, not NotInstalled.
const QStringList kInstalled = {u"de_dust"_s, u"cs_office"_s, u"de_aztec"_s, u"as_oilrig"_s};

// Takes the wording from the program's own texts, so the tests check which fault is given and not
// how it is phrased.
QString Reason(ServerFault fault) {
  return marquell::ui::FromUtf8(marquell::texts::ServerFaultText(fault));
}

}  // namespace

class ServerMarksTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { fixture_ = std::make_unique<WindowFixture>(); }
  void cleanup() { fixture_.reset(); }

  // The rows are compared in file order, since two of the faults depend on the neighbour: the
  // entry with the comment swallows the next one, and so de_aztec is marked though it is
  // installed.
  void RotationMarksEachEntryThatTheServerWillNotPlayWithItsReason() {
    const QListView* rotation = Start(kRotation, kInstalled);
    const QList<std::pair<QString, ServerFault>> expected = {
        {u"de_dust"_s, ServerFault::None},
        {u"de_inferno"_s, ServerFault::NotInstalled},
        {u"cs_office // best"_s, ServerFault::SwallowsNext},
        {u"de_aztec"_s, ServerFault::Swallowed},
        {u"; my maps"_s, ServerFault::NotAComment},
        {kLongName, ServerFault::NameCut},
        {u"de_地圖"_s, ServerFault::SplitByHighByte},
        {u"as_oilrig"_s, ServerFault::None},
    };
    QCOMPARE(rotation->model()->rowCount(), expected.size());
    QStringList tips;
    for (int row = 0; row < expected.size(); ++row) {
      const auto& [text, fault] = expected[row];
      const QModelIndex index = rotation->model()->index(row, 0);
      QCOMPARE(index.data(Qt::DisplayRole).toString(), text);
      // An entry without a fault has no colour of its own, and its tooltip is its text alone.
      if (fault == ServerFault::None) {
        QVERIFY2(!index.data(Qt::ForegroundRole).isValid(), qPrintable(text));
        QCOMPARE(index.data(Qt::ToolTipRole).toString(), text);
        continue;
      }
      QCOMPARE(index.data(Qt::ForegroundRole).value<QColor>(), QColor(160, 0, 0));
      QCOMPARE(index.data(Qt::ToolTipRole).toString(), text + u'\n' + Reason(fault));
      tips.append(Reason(fault));
    }
    // The eight rows hold six different faults; two faults that shared one text would leave fewer
    // than six here.
    tips.removeDuplicates();
    QCOMPARE(tips.size(), 6);
  }

  // The entry stands in the tooltip as a message quotes it, its first 200 letters and "…", and
  // in its row by its first 1000, which a row lays out at every paint.
  void TooltipAndRowOfAVeryLongEntryAreCut() {
    const QString entry = u"de_"_s + QString(300000, u'q');
    const QListView* rotation = Start(entry.toLatin1() + "\r\nde_dust\r\n", kInstalled);
    const QModelIndex index = rotation->model()->index(0, 0);
    QCOMPARE(index.data(Qt::DisplayRole).toString(), entry.left(1000) + u"…"_s);
    QCOMPARE(rotation->model()->index(1, 0).data(Qt::DisplayRole).toString(), u"de_dust"_s);
    QCOMPARE(index.data(Qt::ToolTipRole).toString(),
             entry.left(200) + u"…\n"_s + Reason(ServerFault::TokenTooLong));
  }

  void AvailableMapsAreNeverMarked() {
    Start(kRotation, kInstalled);
    Click(u"showOnlineOfficialMapsButton"_s);
    const QAbstractItemModel* available = List(u"availableMapsList"_s)->model();
    // Far more rows than the four maps installed, so the list includes maps that are not in the
    // folder, and even those must carry no mark.
    QVERIFY(available->rowCount() > 20);
    for (int row = 0; row < available->rowCount(); ++row) {
      const QModelIndex index = available->index(row, 0);
      QVERIFY(!index.data(Qt::ForegroundRole).isValid());
      QCOMPARE(index.data(Qt::ToolTipRole), index.data(Qt::DisplayRole));
    }
  }

  void MarksFollowTheRotationAndTheMapsFolder() {
    const QListView* rotation =
        Start("cs_office // best\r\nde_aztec\r\nde_inferno\r\n", kInstalled);
    // Row 1 is swallowed by the comment in the entry before it, and row 2 is not installed.
    QVERIFY(IsMarked(*rotation, 1));
    QVERIFY(IsMarked(*rotation, 2));

    // Sorted descending, the commented entry comes last and swallows nothing.
    Click(u"sortDescendingButton"_s);
    QTRY_COMPARE(rotation->model()->index(2, 0).data().toString(), u"cs_office // best"_s);
    // The order is now de_inferno, de_aztec, cs_office // best: the missing map is still marked,
    // while de_aztec is free because the commented entry no longer stands before it.
    QVERIFY(IsMarked(*rotation, 0));
    QVERIFY(!IsMarked(*rotation, 1));
    QVERIFY(!IsMarked(*rotation, 2));

    // A map installed later counts once the maps folder is listed again.
    fixture_->Write(u"hl/cstrike/maps/DE_INFERNO.bsp"_s, "BSP");
    Click(u"showAllMapsButton"_s);
    QTRY_VERIFY(!IsMarked(*rotation, 0));
  }

 private:
  // Has to come first in a test: it sets the window in which List and Click look up their
  // controls.
  const QListView* Start(const QByteArray& mapCycle, const QStringList& maps) {
    window_ = &fixture_->StartEditing(mapCycle, maps);
    return List(u"rotationList"_s);
  }

  QListView* List(const QString& name) const { return Control<QListView>(*window_, name); }
  void Click(const QString& button) const {
    QTest::mouseClick(Control<QPushButton>(*window_, button), Qt::LeftButton);
  }
  // A foreground colour is present only on marked rows, so its presence is enough and the colour
  // itself is checked in one test.
  static bool IsMarked(const QListView& view, int row) {
    return view.model()->index(row, 0).data(Qt::ForegroundRole).isValid();
  }

  std::unique_ptr<WindowFixture> fixture_;
  // Owned by the fixture.
  MainWindow* window_ = nullptr;
};

QTEST_MAIN(ServerMarksTest)
#include "server_marks_test.moc"
