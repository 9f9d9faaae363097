#include "lines.h"
#include "scratch_folder.h"

#include "core/editor_state.h"
#include "core/map_cycle.h"
#include "core/settings_file.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

// Any bytes as the rotation file: reading them and writing them back gives the same non-empty
// lines, byte for byte, each followed by CR LF, behind the UTF-8 byte-order mark that the file
// began with. A file longer than the list can hold is never written back cut.
namespace marquell::fuzz {
namespace {

namespace fs = std::filesystem;

// The main window with an install folder of the fuzz run's own, its path check passed.
EditorState& Editor() {
  static EditorState editor;
  static const bool ready = [] {
    const fs::path install = ScratchFolder() / "install";
    fs::create_directories(install / "cstrike" / "maps");
    WriteFile(install / "cstrike" / "mapcycle.txt", "de_dust\r\n");
    editor.settings.SettingsPath = (ScratchFolder() / "QORTEN.ini").string();
    editor.settings.SettingsLines = DefaultSettingsLines();
    Check(editor.ChangeInstallPathAndReload((install / "").string()).empty());
    return true;
  }();
  Check(ready);
  return editor;
}

}  // namespace
}  // namespace marquell::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace marquell;
  using namespace marquell::fuzz;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string_view mark = "\xEF\xBB\xBF";
  const bool marked = bytes.starts_with(mark);
  EditorState& editor = Editor();
  const fs::path file = ScratchFolder() / "install" / "cstrike" / "mapcycle.txt";
  WriteFile(file, bytes);

  const Problems loaded = LoadMapCycle(editor);
  std::string expected(marked ? mark : std::string_view());
  int entries = 0;
  for (const std::string& line : CutLines(marked ? bytes.substr(mark.size()) : bytes)) {
    if (line.empty()) continue;
    expected += line;
    expected += "\r\n";
    ++entries;
  }
  for (int i = 0; i < editor.rotation.ListCount(); ++i) Check(!editor.rotation.ItemAt(i).empty());
  if (entries > MapList::kMaxCount) {
    Check(loaded.size() == 1 && loaded[0].kind == ProblemKind::MapCycleTooLong);
    Check(WriteMapCycle(editor).has_value());
    Check(ReadFile(file) == bytes);
    return 0;
  }
  Check(loaded.empty() && editor.rotation.ListCount() == entries);
  Check(!WriteMapCycle(editor));
  Check(ReadFile(file) == expected);
  return 0;
}
