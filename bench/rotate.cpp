// One list command as a whole process, the way a server admin would run a text tool on the
// rotation file: read the install's rotation, run the command, write the rotation back (with the
// same flush to the disk as the tool's own save).
//
// Usage: marquell-rotate COMMAND INSTALL_PATH [none|half|all]
// The last argument is the selection that the command finds (every other entry for half); the
// add commands take the rotation that was read as the available maps and fill an empty
// rotation from it.

#include "core/editor_state.h"
#include "core/map_cycle.h"
#include "core/map_list.h"
#include "core/map_transfer.h"
#include "core/rotation_order.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace {

using namespace marquell;

const std::map<std::string_view, std::function<void(EditorState&)>>& Commands() {
  static const std::map<std::string_view, std::function<void(EditorState&)>> commands = {
      {"AddSelected", [](EditorState& editor) { AddSelected(editor); }},
      {"AddAll", [](EditorState& editor) { AddAll(editor); }},
      {"RemoveSelected", [](EditorState& editor) { RemoveSelected(editor); }},
      {"RemoveAll", [](EditorState& editor) { RemoveAll(editor); }},
      {"SelectAll", [](EditorState& editor) { SelectAll(editor.rotation); }},
      {"SelectNone", [](EditorState& editor) { SelectNone(editor.rotation); }},
      {"MoveSelectedUp", [](EditorState& editor) { MoveSelectedUp(editor.rotation); }},
      {"MoveSelectedDown", [](EditorState& editor) { MoveSelectedDown(editor.rotation); }},
      {"SortAscending", [](EditorState& editor) { SortAscending(editor.rotation); }},
      {"SortDescending", [](EditorState& editor) { SortDescending(editor.rotation); }},
      {"SortRandom", [](EditorState& editor) { SortRandom(editor.rotation); }},
  };
  return commands;
}

void Select(MapList& list, std::string_view selection) {
  const bool all = selection == "all";
  const bool half = selection == "half";
  list.EditEntries([all, half](ListEntries& entries) {
    const std::span<ListEntries::Record> records = entries.Records();
    for (std::size_t i = 0; i < records.size(); ++i) records[i].Select(all || (half && i % 2 == 0));
  });
}

int Fail(const char* what, const std::string& path) {
  std::fprintf(stderr, "marquell-rotate: %s: %s\n", what, path.c_str());
  return EXIT_FAILURE;
}

}  // namespace

int main(int argc, char* argv[]) {
  const std::string_view selection = argc > 3 ? argv[3] : "none";
  if (argc < 3 || !Commands().contains(argv[1]) ||
      (selection != "none" && selection != "half" && selection != "all")) {
    std::fputs("usage: marquell-rotate COMMAND INSTALL_PATH [none|half|all]\n", stderr);
    return EXIT_FAILURE;
  }
  const std::string_view command = argv[1];
  const std::string installPath = argv[2];

  EditorState editor;
  // The path check reads the rotation; it also stores the path in the settings file, which
  // this driver keeps nowhere: a settings folder that is a file can be neither made nor written
  // in, so that write fails at once, without a flush to the disk that the tools it is compared
  // with do not make. (A folder that is merely missing would be made by the write.)
  editor.settings.SettingsPath = installPath + "cstrike/mapcycle.txt/settings";
  editor.ChangeInstallPathAndReload(installPath);
  if (!editor.EditorShown()) return Fail("no rotation file in", installPath);

  if (command == "AddSelected" || command == "AddAll") {
    ListEntries read;
    editor.rotation.EditEntries([&read](ListEntries& entries) { std::swap(read, entries); });
    editor.availableMaps.Assign(std::move(read));
    Select(editor.availableMaps, selection);
  } else {
    Select(editor.rotation, selection);
  }
  Commands().at(command)(editor);
  if (WriteMapCycle(editor)) return Fail("cannot write the rotation of", installPath);
  return EXIT_SUCCESS;
}
