// The real main window on the offscreen platform, at the sizes the tool holds: start-up to the
// first painted window, then the time from a click on each command to the window showing its
// outcome (events handled until none is pending), how often each list's view was told of a
// change during that click, and the peak memory at the end.
//
// Usage: QT_QPA_PLATFORM=offscreen marquell-window-bench [SIZE...]
// Prints one line per figure, "name value...":
//   startup/SIZE MS
//   click/SIZE/CONTROL/COMMAND MS LIST1_UPDATES LIST2_UPDATES
//   pump/SIZE WITH_MS WITHOUT_MS      (Command10, the reload, with the per-line pump and without)
//   peak_kib KIB

#include "bench_files.h"
#include "temp_folder.h"
#include "window_probe.h"

#include "core/event_pump.h"
#include "core/form1_state.h"
#include "core/map_list.h"
#include "core/settings_file.h"

#include "ui/main_window.h"
#include "ui/qt_event_pump.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace marquell::bench {

namespace {

// How often a list's view has been told of changes: rows, texts and the selection.
class UpdateCount {
 public:
  explicit UpdateCount(QAbstractItemView& view) {
    const QAbstractItemModel* model = view.model();
    const auto count = [this] { ++updates_; };
    QObject::connect(model, &QAbstractItemModel::rowsInserted, count);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, count);
    QObject::connect(model, &QAbstractItemModel::dataChanged, count);
    QObject::connect(model, &QAbstractItemModel::modelReset, count);
    QObject::connect(model, &QAbstractItemModel::layoutChanged, count);
    QObject::connect(view.selectionModel(), &QItemSelectionModel::selectionChanged, count);
  }
  int Take() { return std::exchange(updates_, 0); }

 private:
  int updates_ = 0;
};

enum class Selection { None, Half, All };

std::vector<MapList::Entry> Selected(std::vector<MapList::Entry> entries, Selection selection) {
  for (std::size_t i = 0; i < entries.size(); ++i) {
    entries[i].selected =
        selection == Selection::All || (selection == Selection::Half && i % 2 == 0);
  }
  return entries;
}

double Milliseconds(const QElapsedTimer& timer) {
  return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// One window on an install of the given size: as many map files as rotation lines, and ten
// presets of 3000 maps in the settings file at the largest size.
class Bench {
 public:
  explicit Bench(int size) : size_(size) {
    const std::vector<std::string> names = MakeMapNames(size);
    const std::string installPath = MakeInstall(scratch_.Path() / "install", names, names);
    programFolder_ = (scratch_.Path() / "program").string();
    WriteSettingsFile(scratch_.Path() / "program" / std::string(kSettingsFileName), installPath,
                      names, size == kLarge ? 3000 : 0);
  }

  void Run() {
    QElapsedTimer timer;
    timer.start();
    form_ = std::make_unique<ui::Form1>(BuildSettingsPath(programFolder_));
    form_->show();
    WaitUntilIdle();
    std::printf("startup/%d %.2f\n", size_, Milliseconds(timer));

    Form1State& state = form_->State();
    if (state.List1.ListCount() != size_ || state.List2.ListCount() != size_) {
      throw std::runtime_error("the window did not load the install");
    }
    maps_.assign(state.List1.Entries().begin(), state.List1.Entries().end());
    rotation_.assign(state.List2.Entries().begin(), state.List2.Entries().end());
    list1_ = form_->findChild<QAbstractItemView*>(QStringLiteral("List1"));
    list2_ = form_->findChild<QAbstractItemView*>(QStringLiteral("List2"));
    list1Updates_ = std::make_unique<UpdateCount>(*list1_);
    list2Updates_ = std::make_unique<UpdateCount>(*list2_);

    // The add commands fill an empty rotation; the rest find a full one, every other entry
    // selected where the selection matters (the most runs of selected rows a list can hold).
    Click("Command2", "AddSelected", Selection::All, {}, Selection::None, true);
    Click("Command3", "AddAll", Selection::None, {}, Selection::None, true);
    Click("Command12", "RemoveSelected", Selection::None, rotation_, Selection::Half);
    Click("Command13", "RemoveAll", Selection::None, rotation_, Selection::None);
    Click("Command16", "MoveSelectedUp", Selection::None, rotation_, Selection::Half);
    Click("Command17", "MoveSelectedDown", Selection::None, rotation_, Selection::Half);
    Click("Command7", "SortAscending", Selection::None, rotation_, Selection::Half);
    Click("Command8", "SortDescending", Selection::None, rotation_, Selection::Half);
    Click("Command9", "SortRandom", Selection::None, rotation_, Selection::Half);
    Click("Command10", "LoadMapCycle", Selection::None, rotation_, Selection::Half);
    Click("Command4", "ListFolderMaps", Selection::Half, rotation_, Selection::None);
    Click("Command5", "ShowOfficialMaps/Online", Selection::Half, rotation_, Selection::None);
    Click("Command6", "ShowOfficialMaps/Retail", Selection::Half, rotation_, Selection::None);
    Click("Command11", "WriteMapCycle", Selection::None, rotation_, Selection::None);
    Click("L1SelAll", "SelectAll/List1", Selection::Half, rotation_, Selection::None);
    Click("L1SelNone", "SelectNone/List1", Selection::Half, rotation_, Selection::None);
    Click("L2SelAll", "SelectAll/List2", Selection::None, rotation_, Selection::Half);
    Click("L2SelNone", "SelectNone/List2", Selection::None, rotation_, Selection::Half);

    // The reload once more with the toolkit's pump, and once without any.
    const double with = TimeClick("Command10", Selection::None, rotation_, Selection::None);
    SetEventPump({});
    const double without = TimeClick("Command10", Selection::None, rotation_, Selection::None);
    const ui::QtEventPump pump;
    std::printf("pump/%d %.2f %.2f\n", size_, with, without);
    form_.reset();
  }

 private:
  // Puts both lists in the given state as one operation of the window, so that the views show
  // it before the clock starts.
  void Prepare(Selection list1, const std::vector<MapList::Entry>& list2, Selection selection2) {
    form_->Run([&](Form1State& state) {
      state.List1.Assign(Selected(maps_, list1));
      state.List2.Assign(Selected(list2, selection2));
      return Problems{};
    });
    WaitUntilIdle();
    list1Updates_->Take();
    list2Updates_->Take();
  }

  double TimeClick(const char* control, Selection list1, const std::vector<MapList::Entry>& list2,
                   Selection selection2, bool emptyRotation = false) {
    Prepare(list1, emptyRotation ? std::vector<MapList::Entry>{} : list2, selection2);
    QTimer answer;
    if (std::string_view(control) == "Command11") {
      // The save asks first; the question is answered as soon as it shows.
      answer.setInterval(0);
      QObject::connect(&answer, &QTimer::timeout, [] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
          auto* box = qobject_cast<QMessageBox*>(widget);
          if (box && box->isVisible() && box->objectName() == QStringLiteral("SaveQuestion")) {
            box->defaultButton()->click();
          }
        }
      });
      answer.start();
    }
    QElapsedTimer timer;
    timer.start();
    if (auto* button = form_->findChild<QPushButton*>(QString::fromLatin1(control))) {
      QTest::mouseClick(button, Qt::LeftButton);
    } else {
      form_->findChild<QAction*>(QString::fromLatin1(control))->trigger();
    }
    answer.stop();
    WaitUntilIdle();
    return Milliseconds(timer);
  }

  void Click(const char* control, const char* command, Selection list1,
             const std::vector<MapList::Entry>& list2, Selection selection2,
             bool emptyRotation = false) {
    const double ms = TimeClick(control, list1, list2, selection2, emptyRotation);
    std::printf("click/%d/%s/%s %.2f %d %d\n", size_, control, command, ms, list1Updates_->Take(),
                list2Updates_->Take());
    std::fflush(stdout);
  }

  int size_;
  marquell::testing::TempFolder scratch_;
  std::string programFolder_;
  std::unique_ptr<ui::Form1> form_;
  std::vector<MapList::Entry> maps_;
  std::vector<MapList::Entry> rotation_;
  QAbstractItemView* list1_ = nullptr;
  QAbstractItemView* list2_ = nullptr;
  std::unique_ptr<UpdateCount> list1Updates_;
  std::unique_ptr<UpdateCount> list2Updates_;
};

}  // namespace

}  // namespace marquell::bench

int main(int argc, char* argv[]) {
  using namespace marquell::bench;
  QApplication application(argc, argv);
  std::vector<int> sizes;
  for (int i = 1; i < argc; ++i) sizes.push_back(std::stoi(argv[i]));
  if (sizes.empty()) sizes = {kSmall, kMedium, kLarge};
  try {
    for (const int size : sizes) Bench(size).Run();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "marquell-window-bench: %s\n", error.what());
    return 1;
  }
  std::printf("peak_kib %ld\n", PeakResidentKib());
  return 0;
}
