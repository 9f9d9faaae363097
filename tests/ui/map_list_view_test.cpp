#include "ui/map_list_view.h"

#include "core/map_list.h"
#include "core/map_transfer.h"
#include "core/platform/code_page.h"
#include "core/rotation_order.h"

#include "ui/map_list_model.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontInfo>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

using marquell::MapList;
using marquell::ui::MapListModel;
using marquell::ui::MapListView;

constexpr int kRows = 2000;

struct Command {
  const char* name;
  void (*run)(MapList&);
};
constexpr Command kCommands[] = {
    {"MoveUp", marquell::MoveSelectedUp},
    {"MoveDown", marquell::MoveSelectedDown},
    {"SelectAll", marquell::SelectAll},
    {"SelectNone", marquell::SelectNone},
};

// Every other entry selected, from the first: as many runs of selected rows as a list holds.
std::vector<MapList::Entry> EveryOtherSelected() {
  std::vector<MapList::Entry> entries;
  for (int i = 0; i < kRows; ++i) entries.push_back({"map_" + std::to_string(i), i % 2 == 0});
  return entries;
}

void WaitUntilPainted() {
  for (int pass = 0; pass < 5; ++pass) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
}

QImage AsShown(QWidget& window) {
  return window.screen()
      ->grabWindow(window.winId())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

QImage AsPaintedAfresh(QWidget& window) {
  return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace

class MapListViewTest : public QObject {
  Q_OBJECT

 private slots:
  // A change of the selection repaints only what it touches; the window must then show what
  // a whole repaint would, wherever the rows in view lie in a list of thousands of runs.
  void SelectionChangeLeavesTheViewAsAWholeRepaintWould_data() {
    QTest::addColumn<int>("topRow");
    QTest::addColumn<int>("command");
    for (const int top : {0, kRows / 2 + 1, kRows - 1}) {
      for (int command = 0; command < static_cast<int>(std::size(kCommands)); ++command) {
        QTest::addRow("TopRow%d%s", top, kCommands[command].name) << top << command;
      }
    }
  }
  void SelectionChangeLeavesTheViewAsAWholeRepaintWould() {
    QFETCH(int, topRow);
    QFETCH(int, command);
    MapList list(MapList::Sorting::Unsorted);
    QWidget window;
    window.resize(200, 240);
    auto* view = new MapListView(&window);
    view->setGeometry(0, 0, 200, 240);
    auto* model = new MapListModel(list, view);
    view->setModel(model);
    view->setSelectionModel(model->Selection());
    {
      const MapListModel::Held held(*model);
      list.Assign(EveryOtherSelected());
    }
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    view->scrollTo(model->index(topRow), QAbstractItemView::PositionAtTop);
    WaitUntilPainted();
    QCOMPARE(AsShown(window), AsPaintedAfresh(window));

    {
      const MapListModel::Held held(*model);
      kCommands[command].run(list);
    }
    WaitUntilPainted();
    QCOMPARE(AsShown(window), AsPaintedAfresh(window));
  }

  // A byte of the file that did not decode is one character of the row, as in any viewer of
  // text, not three.
  void AByteThatDidNotDecodeShowsAsOneMark() {
    const std::optional<marquell::platform::CodePage> utf8 =
        marquell::platform::CodePage::Named("UTF-8");
    QVERIFY(utf8);
    MapList list(MapList::Sorting::Unsorted);
    MapListModel model(list, nullptr);
    {
      const MapListModel::Held held(model);
      list.Assign(std::vector<MapList::Entry>{{utf8->Decode("x\xFF\xFEy"), false}});
    }
    QCOMPARE(model.data(model.index(0), Qt::DisplayRole).toString(),
             QStringLiteral(u"x\uFFFD\uFFFDy"));
  }

  // AR PL UMing, the usual Traditional Chinese font of a Linux desktop, draws its underscore
  // below the descent that it declares: a row of underscores in that font still shows them.
  void UnderscoresDrawnBelowTheFontsDescentStayInTheRow() {
    const QFont uming(QStringLiteral(u"AR PL UMing TW"));
    if (!QFontInfo(uming).family().contains(QStringLiteral(u"UMing"))) {
      QSKIP("AR PL UMing is not installed");
    }
    MapList list(MapList::Sorting::Unsorted);
    QWidget window;
    window.resize(200, 100);
    auto* view = new MapListView(&window);
    view->setGeometry(0, 0, 200, 100);
    view->setFont(uming);
    auto* model = new MapListModel(list, view);
    view->setModel(model);
    {
      const MapListModel::Held held(*model);
      list.Assign(std::vector<MapList::Entry>{{"________", false}});
    }
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    WaitUntilPainted();
    const QImage row = view->viewport()
                           ->grab(view->visualRect(model->index(0)))
                           .toImage()
                           .convertToFormat(QImage::Format_RGB32);
    int inked = 0;
    for (int y = 0; y < row.height(); ++y) {
      for (int x = 0; x < row.width(); ++x) inked += qGray(row.pixel(x, y)) < 128;
    }
    QVERIFY2(inked > 0, "the underscores were cut off");
  }
};

QTEST_MAIN(MapListViewTest)
#include "map_list_view_test.moc"
