// The real main window on the offscreen platform, at the sizes the tool holds: start-up to the
// first painted window, then the time from a click on each command to the window showing its
// outcome (events handled until none is pending), how often each list's view was told of a
// change during that click, and the peak memory at the end.
//
// Usage: QT_QPA_PLATFORM=offscreen marquell-window-bench [SIZE...]
// Prints one line per figure, "name value...":
//   startup/SIZE MS
//   click/SIZE/CONTROL/COMMAND MS AVAILABLE_MAPS_UPDATES ROTATION_UPDATES
//   peak_kib KIB

#include "bench_files.h"
#include "temp_folder.h"
#include "window_probe.h"

#include "core/editor_state.h"
#include "core/map_list.h"
#include "core/settings_file.h"

#include "ui/main_window.h"
#include "ui/message_boxes.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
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

ListEntries Selected(ListEntries entries, Selection selection) {
  const std::span<ListEntries::Record> records = entries.Records();
  for (std::size_t i = 0; i < records.size(); ++i) {
    records[i].Select(selection == Selection::All || (selection == Selection::Half && i % 2 == 0));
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

  // The maps folder of the install.
  std::filesystem::path MapsFolder() const {
    return scratch_.Path() / "install" / "cstrike" / "maps";
  }

  void Run() {
    QElapsedTimer timer;
    timer.start();
    window_ = std::make_unique<ui::MainWindow>(BuildSettingsPath(programFolder_));
    window_->show();
    WaitUntilIdle();
    std::printf("startup/%d %.2f\n", size_, Milliseconds(timer));

    const EditorState& state = window_->Editor();
    if (state.availableMaps.ListCount() != size_ || state.rotation.ListCount() != size_) {
      throw std::runtime_error("the window did not load the install");
    }
    maps_ = state.availableMaps.Entries();
    rotation_ = state.rotation.Entries();
    availableMapsView_ =
        window_->findChild<QAbstractItemView*>(QStringLiteral("availableMapsList"));
    rotationView_ = window_->findChild<QAbstractItemView*>(QStringLiteral("rotationList"));
    availableMapsUpdates_ = std::make_unique<UpdateCount>(*availableMapsView_);
    rotationUpdates_ = std::make_unique<UpdateCount>(*rotationView_);

    // The add commands fill an empty rotation; the rest find a full one, every other entry
    // selected where the selection matters (the most runs of selected rows a list can hold).
    Click("addSelectedButton", "AddSelected", Selection::All, {}, Selection::None, true);
    Click("addAllButton", "AddAll", Selection::None, {}, Selection::None, true);
    Click("removeSelectedButton", "RemoveSelected", Selection::None, rotation_, Selection::Half);
    Click("removeAllButton", "RemoveAll", Selection::None, rotation_, Selection::None);
    Click("moveSelectedUpButton", "MoveSelectedUp", Selection::None, rotation_, Selection::Half);
    Click("moveSelectedDownButton", "MoveSelectedDown", Selection::None, rotation_,
          Selection::Half);
    Click("sortAscendingButton", "SortAscending", Selection::None, rotation_, Selection::Half);
    Click("sortDescendingButton", "SortDescending", Selection::None, rotation_, Selection::Half);
    Click("sortRandomButton", "SortRandom", Selection::None, rotation_, Selection::Half);
    Click("reloadRotationButton", "LoadMapCycle", Selection::None, rotation_, Selection::Half);
    Click("showAllMapsButton", "ListFolderMaps", Selection::Half, rotation_, Selection::None);
    Click("showOnlineOfficialMapsButton", "ShowOfficialMaps/Online", Selection::Half, rotation_,
          Selection::None);
    Click("showRetailOfficialMapsButton", "ShowOfficialMaps/Retail", Selection::Half, rotation_,
          Selection::None);
    Click("saveRotationButton", "WriteMapCycle", Selection::None, rotation_, Selection::None);
    Click("selectAllAvailableMapsAction", "SelectAll/AvailableMaps", Selection::Half, rotation_,
          Selection::None);
    Click("selectNoAvailableMapsAction", "SelectNone/AvailableMaps", Selection::Half, rotation_,
          Selection::None);
    Click("selectAllRotationAction", "SelectAll/Rotation", Selection::None, rotation_,
          Selection::Half);
    Click("selectNoRotationAction", "SelectNone/Rotation", Selection::None, rotation_,
          Selection::Half);
    window_.reset();
  }

 private:
  // Puts both lists in the given state as one operation of the window, so that the views show
  // it before the clock starts.
  void Prepare(Selection available, const ListEntries& rotation, Selection selection2) {
    window_->Run([&](EditorState& state) {
      state.availableMaps.Assign(Selected(maps_, available));
      state.rotation.Assign(Selected(rotation, selection2));
      return Problems{};
    });
    WaitUntilIdle();
    availableMapsUpdates_->Take();
    rotationUpdates_->Take();
  }

  double TimeClick(const char* control, Selection available, const ListEntries& rotation,
                   Selection selection2, bool emptyRotation = false) {
    Prepare(available, emptyRotation ? ListEntries() : rotation, selection2);
    // The save asks first; the question is answered as soon as it shows.
    ui::SetMessageBoxAnswerer([](QMessageBox& box) { box.defaultButton()->click(); });
    QElapsedTimer timer;
    timer.start();
    if (auto* button = window_->findChild<QPushButton*>(QString::fromLatin1(control))) {
      QTest::mouseClick(button, Qt::LeftButton);
    } else {
      window_->findChild<QAction*>(QString::fromLatin1(control))->trigger();
    }
    ui::SetMessageBoxAnswerer({});
    WaitUntilIdle();
    return Milliseconds(timer);
  }

  void Click(const char* control, const char* command, Selection available,
             const ListEntries& rotation, Selection selection2, bool emptyRotation = false) {
    const double ms = TimeClick(control, available, rotation, selection2, emptyRotation);
    std::printf("click/%d/%s/%s %.2f %d %d\n", size_, control, command, ms,
                availableMapsUpdates_->Take(), rotationUpdates_->Take());
    std::fflush(stdout);
  }

  int size_;
  marquell::testing::TempFolder scratch_;
  std::string programFolder_;
  std::unique_ptr<ui::MainWindow> window_;
  ListEntries maps_;
  ListEntries rotation_;
  QAbstractItemView* availableMapsView_ = nullptr;
  QAbstractItemView* rotationView_ = nullptr;
  std::unique_ptr<UpdateCount> availableMapsUpdates_;
  std::unique_ptr<UpdateCount> rotationUpdates_;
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
    // A server's maps folder has mostly not changed for a while, and the window reads it again
    // only when it has: every install is made first, and the clicks wait until none of their
    // maps folders has changed for some seconds (the folder scan's core figures give the
    // reading of a folder that has just changed).
    std::vector<std::unique_ptr<Bench>> benches;
    for (const int size : sizes) benches.push_back(std::make_unique<Bench>(size));
    for (const auto& bench : benches) {
      if (!marquell::testing::WaitForSettledStamp(bench->MapsFolder())) {
        throw std::runtime_error("the maps folder does not settle");
      }
    }
    for (const auto& bench : benches) bench->Run();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "marquell-window-bench: %s\n", error.what());
    return 1;
  }
  std::printf("peak_kib %ld\n", PeakResidentKib());
  return 0;
}
