#include "core/map_cycle.h"

#include "core/editor_state.h"
#include "core/install_path.h"
#include "core/map_cycle_bytes.h"
#include "core/platform/code_page.h"
#include "core/platform/file_system.h"
#include "core/summaries.h"
#include "core/text_lines.h"

#include <algorithm>
#include <string>
#include <vector>

namespace marquell {

Problems LoadMapCycle(EditorState& editor) {
  const std::string path = MapCyclePath(editor.InstallPath());
  std::string bytes;
  if (auto error = platform::ReadWholeFile(path, bytes)) {
    return {Problem{ProblemKind::MapCycleUnreadable, path, error, {}}};
  }
  const platform::CodePage& codePage = platform::CodePage::System();
  // The list takes the entries in one change at the end, so the window redraws once.
  std::vector<MapList::Entry> entries;
  // Room for the most lines the bytes can hold, each a byte and its line end; the room that
  // fewer lines leave is never touched.
  entries.reserve(std::min<std::size_t>((bytes.size() + 1) / 2, MapList::kMaxCount));
  int left = 0;
  std::string_view rest = bytes;
  std::string_view line;
  while (TakeLine(rest, line)) {
    if (line.empty()) continue;
    if (entries.size() < static_cast<std::size_t>(MapList::kMaxCount)) {
      entries.push_back(MapList::Entry{codePage.Decode(line), false});
    } else {
      ++left;
    }
  }
  editor.rotation.Assign(std::move(entries));
  editor.NoteRotationFileRead(left);
  ShowRotationCount(editor);
  if (left == 0) return {};
  return {Problem{ProblemKind::MapCycleTooLong, path, {}, std::to_string(left)}};
}

std::optional<Problem> WriteMapCycle(const EditorState& editor) {
  const std::string path = MapCyclePath(editor.InstallPath());
  if (const int leftOut = editor.RotationLeftOut(); leftOut > 0) {
    return Problem{ProblemKind::MapCycleSaveWouldDrop, path, {}, std::to_string(leftOut)};
  }
  const auto entries = editor.rotation.Entries();
  const MapCycleBytes text = EncodeMapCycle(entries, platform::CodePage::System());
  if (!text.unwritable.empty()) {
    return Problem{
        ProblemKind::MapCycleNotEncodable, path, {}, entries[text.unwritable.front()].text};
  }
  if (auto error = platform::ReplaceWholeFile(path, text.bytes)) {
    return Problem{ProblemKind::MapCycleUnwritable, path, error, {}};
  }
  return std::nullopt;
}

}  // namespace marquell
