// The core's commands and file operations at the sizes the tool holds, with Google Benchmark.
// Each figure also gives its time per entry ("per_entry") and how many changes the lists told
// their observers per run ("list_changes"): the window redraws once per change.

#include "bench_files.h"
#include "temp_folder.h"

#include "core/editor_state.h"
#include "core/install_path.h"
#include "core/installed_maps.h"
#include "core/map_cycle.h"
#include "core/map_list.h"
#include "core/map_order.h"
#include "core/map_sources.h"
#include "core/map_transfer.h"
#include "core/platform/code_page.h"
#include "core/platform/fault_seam.h"
#include "core/rotation_order.h"
#include "core/server_reading.h"
#include "core/settings_file.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace marquell::bench {

namespace {

enum class Selection { None, Half, All };

constexpr std::array<int, 3> kSizes = {kSmall, kMedium, kLarge};
constexpr std::array<Selection, 3> kSelections = {Selection::None, Selection::Half, Selection::All};

const char* SelectionName(Selection selection) {
  switch (selection) {
    case Selection::None:
      return "none";
    case Selection::Half:
      return "half";
    case Selection::All:
      return "all";
  }
  return "";
}

// Every other entry for half, so that no two selected entries touch: the most runs of
// selected entries that a list can hold.
std::vector<MapList::Entry> MakeEntries(std::vector<std::string> texts, Selection selection) {
  std::vector<MapList::Entry> entries;
  entries.reserve(texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const bool selected =
        selection == Selection::All || (selection == Selection::Half && i % 2 == 0);
    entries.push_back(MapList::Entry{std::move(texts[i]), selected});
  }
  return entries;
}

void SetTimePerEntry(benchmark::State& state, int entries) {
  state.counters["per_entry"] = benchmark::Counter(
      entries, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Where a command finds its entries: the available maps (in their sorted order) for the add
// commands, which fill an empty rotation from them; the rotation (in file order) for the rest.
enum class Source { AvailableMaps, Rotation };

struct ListCommand {
  const char* name;
  Source source;
  std::function<void(EditorState&)> run;
};

const std::vector<ListCommand>& ListCommands() {
  static const std::vector<ListCommand> commands = {
      {"AddSelected", Source::AvailableMaps, [](EditorState& editor) { AddSelected(editor); }},
      {"AddAll", Source::AvailableMaps, [](EditorState& editor) { AddAll(editor); }},
      {"RemoveSelected", Source::Rotation, [](EditorState& editor) { RemoveSelected(editor); }},
      {"RemoveAll", Source::Rotation, [](EditorState& editor) { RemoveAll(editor); }},
      {"SelectAll", Source::Rotation, [](EditorState& editor) { SelectAll(editor.rotation); }},
      {"SelectNone", Source::Rotation, [](EditorState& editor) { SelectNone(editor.rotation); }},
      {"MoveSelectedUp", Source::Rotation,
       [](EditorState& editor) { MoveSelectedUp(editor.rotation); }},
      {"MoveSelectedDown", Source::Rotation,
       [](EditorState& editor) { MoveSelectedDown(editor.rotation); }},
      {"SortAscending", Source::Rotation,
       [](EditorState& editor) { SortAscending(editor.rotation); }},
      {"SortDescending", Source::Rotation,
       [](EditorState& editor) { SortDescending(editor.rotation); }},
      {"SortRandom", Source::Rotation, [](EditorState& editor) { SortRandom(editor.rotation); }},
  };
  return commands;
}

void RunListCommand(benchmark::State& state, const ListCommand& command, int size,
                    Selection selection) {
  std::vector<std::string> texts = MakeMapNames(size);
  if (command.source == Source::AvailableMaps) {
    std::stable_sort(texts.begin(), texts.end(),
                     [](const std::string& a, const std::string& b) { return MapTextLess(a, b); });
  }
  const std::vector<MapList::Entry> entries = MakeEntries(std::move(texts), selection);
  EditorState editor;
  MapList& filled =
      command.source == Source::AvailableMaps ? editor.availableMaps : editor.rotation;
  long changes = 0;
  const auto count = [&changes](MapList::Change) { ++changes; };
  editor.availableMaps.SetObserver(count);
  editor.rotation.SetObserver(count);
  long totalChanges = 0;
  // The add commands leave the available maps as they found them, so those are put in once.
  const bool adds = command.source == Source::AvailableMaps;
  if (adds) filled.Assign(entries);
  for (auto _ : state) {
    state.PauseTiming();
    editor.rotation.Clear();
    if (!adds) filled.Assign(entries);
    changes = 0;
    state.ResumeTiming();
    command.run(editor);
    totalChanges += changes;
  }
  state.counters["list_changes"] =
      benchmark::Counter(static_cast<double>(totalChanges), benchmark::Counter::kAvgIterations);
  SetTimePerEntry(state, size);
}

// One install folder for each size, with a rotation of that many lines and as many map files.
class Installs {
 public:
  Installs() {
    for (std::size_t i = 0; i < kSizes.size(); ++i) {
      const std::vector<std::string> names = MakeMapNames(kSizes[i]);
      paths_[i] =
          MakeInstall(scratch_.Path() / ("install-" + std::to_string(kSizes[i])), names, names);
    }
    const std::vector<std::string> names = MakeMapNames(kLarge);
    settingsPath_ = (scratch_.Path() / "program" / std::string(kSettingsFileName)).string();
    WriteSettingsFile(settingsPath_, paths_.back(), names, 3000);
  }

  const std::string& Path(int size) const {
    return paths_[static_cast<std::size_t>(std::find(kSizes.begin(), kSizes.end(), size) -
                                           kSizes.begin())];
  }
  const std::string& SettingsPath() const { return settingsPath_; }
  std::filesystem::path Scratch() const { return scratch_.Path(); }

 private:
  marquell::testing::TempFolder scratch_;
  std::array<std::string, kSizes.size()> paths_;
  std::string settingsPath_;
};

// An editor whose path check has passed on the install: both lists are filled. The check's own
// write of the settings goes to a file of the scratch folder.
void OpenInstall(EditorState& editor, const Installs& installs, int size) {
  editor.settings.SettingsPath =
      (installs.Scratch() / ("settings-" + std::to_string(size))).string();
  editor.settings.SettingsLines = DefaultSettingsLines();
  const Problems problems = editor.ChangeInstallPathAndReload(installs.Path(size));
  if (!problems.empty() || editor.rotation.ListCount() != size) {
    throw std::runtime_error("the install did not open: " + installs.Path(size));
  }
}

// Counts the changes that both lists of an editor tell their observers.
class ChangeCount {
 public:
  explicit ChangeCount(EditorState& editor) {
    const auto count = [this](MapList::Change) { ++changes_; };
    editor.availableMaps.SetObserver(count);
    editor.rotation.SetObserver(count);
  }
  void Report(benchmark::State& state) const {
    state.counters["list_changes"] =
        benchmark::Counter(static_cast<double>(changes_), benchmark::Counter::kAvgIterations);
  }

 private:
  long changes_ = 0;
};

// One file operation on the install of the given size, its editor made beforehand.
void RegisterFileBenchmark(const char* name, const Installs& installs, int size,
                           std::function<void(EditorState&)> operation) {
  benchmark::RegisterBenchmark((std::string(name) + "/" + std::to_string(size)).c_str(),
                               [&installs, size, operation](benchmark::State& state) {
                                 EditorState editor;
                                 OpenInstall(editor, installs, size);
                                 const ChangeCount changes(editor);
                                 for (auto _ : state) operation(editor);
                                 changes.Report(state);
                                 SetTimePerEntry(state, size);
                               })
      ->UseRealTime()
      ->Unit(benchmark::kMicrosecond);
}

// Counts the readings of a folder's entries through the file layer's fault seam, which lets
// every step run.
long folderReadings = 0;
int CountFolderReadings(platform::FaultPoint point) {
  if (point == platform::FaultPoint::List) ++folderReadings;
  return 0;
}

// The folder scan of the available maps as the window's button runs it: on a maps folder whose
// times are set anew before each run, so that each run reads it ("ListFolderMaps/SIZE"), and on
// one that nobody has changed for some seconds, whose last listing is taken again
// ("ListFolderMaps/SIZE/unchanged"). "folder_readings": the readings of the folder per run, 1
// and 0.
void RegisterFolderScan(const Installs& installs, int size, bool changedEachTime) {
  const std::string name =
      "ListFolderMaps/" + std::to_string(size) + (changedEachTime ? "" : "/unchanged");
  benchmark::RegisterBenchmark(
      name.c_str(),
      [&installs, size, changedEachTime](benchmark::State& state) {
        const std::filesystem::path maps = MapsFolderPath(installs.Path(size));
        if (!changedEachTime && !marquell::testing::WaitForSettledStamp(maps)) {
          throw std::runtime_error("the maps folder does not settle: " + maps.string());
        }
        EditorState editor;
        OpenInstall(editor, installs, size);
        const ChangeCount changes(editor);
        folderReadings = 0;
        platform::SetFaultHook(CountFolderReadings);
        for (auto _ : state) {
          if (changedEachTime) {
            state.PauseTiming();
            std::filesystem::last_write_time(maps, std::filesystem::file_time_type::clock::now());
            state.ResumeTiming();
          }
          benchmark::DoNotOptimize(ListFolderMaps(editor));
        }
        platform::SetFaultHook(nullptr);
        state.counters["folder_readings"] = benchmark::Counter(static_cast<double>(folderReadings),
                                                               benchmark::Counter::kAvgIterations);
        changes.Report(state);
        SetTimePerEntry(state, size);
      })
      ->UseRealTime()
      ->Unit(benchmark::kMicrosecond);
}

template <typename Reading>
void RegisterServerReading(const char* name,
                           Reading (*read)(const ListEntries&, const platform::CodePage&,
                                           const InstalledMaps&)) {
  for (const int size : kSizes) {
    benchmark::RegisterBenchmark((std::string(name) + "/" + std::to_string(size)).c_str(),
                                 [size, read](benchmark::State& state) {
                                   const std::vector<std::string> names = MakeMapNames(size);
                                   const InstalledMaps installed(names);
                                   ListEntries entries;
                                   for (const std::string& name : names)
                                     entries.Append(name, false);
                                   const platform::CodePage& codePage =
                                       platform::CodePage::System();
                                   for (auto _ : state) {
                                     benchmark::DoNotOptimize(read(entries, codePage, installed));
                                   }
                                   SetTimePerEntry(state, size);
                                 })
        ->UseRealTime()
        ->Unit(benchmark::kMicrosecond);
  }
}

void RegisterFileBenchmarks(const Installs& installs) {
  for (const int size : kSizes) {
    RegisterFileBenchmark("LoadMapCycle", installs, size, [](EditorState& editor) {
      benchmark::DoNotOptimize(LoadMapCycle(editor));
    });
    RegisterFileBenchmark("WriteMapCycle", installs, size, [](EditorState& editor) {
      benchmark::DoNotOptimize(WriteMapCycle(editor));
    });
    RegisterFolderScan(installs, size, true);
    RegisterFolderScan(installs, size, false);
  }

  // The reading of the rotation as the server reads it, with its rules, and its faults alone,
  // which the window reads once per change of the rotation.
  RegisterServerReading("ReadRotationAsServer", ReadRotationAsServer);
  RegisterServerReading("RotationFaultsAsServer", RotationFaultsAsServer);

  // Ten presets of 3000 maps each.
  benchmark::RegisterBenchmark("ReadSettings/10x3000",
                               [&installs](benchmark::State& state) {
                                 Settings settings;
                                 settings.SettingsPath = installs.SettingsPath();
                                 for (auto _ : state)
                                   benchmark::DoNotOptimize(ReadSettings(settings));
                                 SetTimePerEntry(state, 10 * 3000);
                               })
      ->UseRealTime()
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("WriteSettings/10x3000",
                               [&installs](benchmark::State& state) {
                                 Settings settings;
                                 settings.SettingsPath = installs.SettingsPath();
                                 if (ReadSettings(settings))
                                   throw std::runtime_error("cannot read " + settings.SettingsPath);
                                 for (auto _ : state)
                                   benchmark::DoNotOptimize(WriteSettings(settings));
                                 SetTimePerEntry(state, 10 * 3000);
                               })
      ->UseRealTime()
      ->Unit(benchmark::kMicrosecond);
}

}  // namespace

}  // namespace marquell::bench

int main(int argc, char** argv) {
  using namespace marquell::bench;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  for (const ListCommand& command : ListCommands()) {
    for (const int size : kSizes) {
      for (const Selection selection : kSelections) {
        const std::string name =
            std::string(command.name) + "/" + std::to_string(size) + "/" + SelectionName(selection);
        benchmark::RegisterBenchmark(name.c_str(), [&command, size,
                                                    selection](benchmark::State& state) {
          RunListCommand(state, command, size, selection);
        })->Unit(benchmark::kMicrosecond);
      }
    }
  }
  const Installs installs;
  RegisterFileBenchmarks(installs);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
