// Saving a preset whose rotation holds one very long entry (a damaged mapcycle.txt): the time
// from "確定" in the name dialog until the presets dialog shows the new preview and no event is
// pending, and the core's SaveSlot alone on the same rotation.
//
// Usage: QT_QPA_PLATFORM=offscreen marquell-preset-bench [LENGTH...]
// Prints one line per length, "preset-save/LENGTH WINDOW_MS CORE_MS".

#include "bench_files.h"
#include "temp_folder.h"
#include "window_probe.h"

#include "core/editor_state.h"
#include "core/map_list.h"
#include "core/preset_slots.h"
#include "core/settings_file.h"

#include "ui/main_window.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace marquell::bench {

namespace {

double Milliseconds(const QElapsedTimer& timer) {
  return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// Letters without a space or a comma, so that nothing in the entry is a place to break a line
// or a separator of the preset record.
std::string LongEntry(int length) {
  std::string entry;
  entry.reserve(static_cast<std::size_t>(length));
  for (int i = 0; i < length; ++i) entry += static_cast<char>('a' + i % 26);
  return entry;
}

QWidget* VisibleWindow(const char* name) {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->objectName() == QLatin1String(name) && window->isVisible()) return window;
  }
  throw std::runtime_error(std::string("no window ") + name);
}

void Click(QWidget* window, const char* button) {
  auto* found = window->findChild<QPushButton*>(QLatin1String(button));
  if (!found) throw std::runtime_error(std::string("no button ") + button);
  QTest::mouseClick(found, Qt::LeftButton);
}

double TimeWindowSave(const std::string& programFolder) {
  ui::MainWindow window(BuildSettingsPath(programFolder));
  window.show();
  WaitUntilIdle();
  Click(&window, "savePresetButton");
  QWidget* presets = VisibleWindow("presetsDialog");
  auto* slotList = presets->findChild<QAbstractItemView*>(QStringLiteral("slotList"));
  const QModelIndex first = slotList->model()->index(0, 0);
  QTest::mouseClick(slotList->viewport(), Qt::LeftButton, {}, slotList->visualRect(first).center());
  Click(presets, "slotButton");
  QWidget* name = VisibleWindow("presetNameDialog");
  WaitUntilIdle();
  QElapsedTimer timer;
  timer.start();
  Click(name, "okButton");
  WaitUntilIdle();
  const double ms = Milliseconds(timer);
  if (window.Editor().settings.SettingsLines[1].size() <
      window.Editor().rotation.ItemAt(0).size()) {
    throw std::runtime_error("the preset was not saved");
  }
  presets->close();
  return ms;
}

double TimeCoreSave(const std::filesystem::path& settingsFile, const std::string& entry) {
  Settings settings{settingsFile.string(), DefaultSettingsLines()};
  MapList rotation(MapList::Sorting::Sorted);
  rotation.SetAt(0, entry);
  QElapsedTimer timer;
  timer.start();
  const SaveSlotResult result = SaveSlot(settings, 1, "long", rotation);
  const double ms = Milliseconds(timer);
  if (result.problem) throw std::runtime_error("the core did not save the preset");
  return ms;
}

void Run(int length) {
  const marquell::testing::TempFolder scratch;
  const std::string entry = LongEntry(length);
  const std::string installPath = MakeInstall(scratch.Path() / "install", {entry}, {"de_dust"});
  const std::filesystem::path settingsFile =
      scratch.Path() / "program" / std::string(kSettingsFileName);
  WriteSettingsFile(settingsFile, installPath, {}, 0);
  const double window = TimeWindowSave((scratch.Path() / "program").string());
  const double core = TimeCoreSave(scratch.Path() / "core.ini", entry);
  std::printf("preset-save/%d %.2f %.2f\n", length, window, core);
  std::fflush(stdout);
}

}  // namespace

}  // namespace marquell::bench

int main(int argc, char* argv[]) {
  using namespace marquell::bench;
  QApplication application(argc, argv);
  std::vector<int> lengths;
  for (int i = 1; i < argc; ++i) lengths.push_back(std::stoi(argv[i]));
  if (lengths.empty()) lengths = {100000, 300000};
  try {
    for (const int length : lengths) Run(length);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "marquell-preset-bench: %s\n", error.what());
    return 1;
  }
  return 0;
}
