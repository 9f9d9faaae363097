#include "core/map_transfer.h"

#include "core/editor_state.h"
#include "core/map_list.h"
#include "core/summaries.h"

#include <algorithm>
#include <string>
#include <vector>

namespace marquell {

namespace {

// Deselects what the rotation holds and appends, selected, every row of the available maps that
// `take` accepts, in their order: one change of the rotation however many rows move, so the
// window redraws once.
template <typename Take>
std::optional<Problem> AppendRows(EditorState& editor, Take take) {
  const auto rows = editor.availableMaps.Entries();
  int leftOut = 0;
  editor.rotation.EditEntries([&rows, &take, &leftOut](std::vector<MapList::Entry>& entries) {
    for (MapList::Entry& entry : entries) entry.selected = false;
    const std::size_t bound = MapList::kMaxCount;
    entries.reserve(std::min(bound, entries.size() + rows.size()));
    for (const MapList::Entry& row : rows) {
      if (!take(row)) continue;
      if (entries.size() < bound) {
        // Copied straight into its place, not through a temporary entry: this copy is the
        // whole cost of the command.
        MapList::Entry& added = entries.emplace_back();
        added.text = row.text;
        added.selected = true;
      } else {
        ++leftOut;
      }
    }
  });
  ShowRotationCount(editor);
  if (leftOut == 0) return std::nullopt;
  return Problem{ProblemKind::RotationFull, {}, {}, std::to_string(leftOut)};
}

}  // namespace

std::optional<Problem> AddSelected(EditorState& editor) {
  return AppendRows(editor, [](const MapList::Entry& row) { return row.selected; });
}

std::optional<Problem> AddAll(EditorState& editor) {
  return AppendRows(editor, [](const MapList::Entry& row) { return !IsWarningRow(row.text); });
}

void RemoveSelected(EditorState& editor) {
  MapList& rotation = editor.rotation;
  if (rotation.ListCount() == 0) return;
  if (rotation.SelCount() > 0) {
    rotation.EditEntries([](std::vector<MapList::Entry>& entries) {
      std::erase_if(entries, [](const MapList::Entry& entry) { return entry.selected; });
    });
  }
  ShowRotationCount(editor);
}

void RemoveAll(EditorState& editor) {
  editor.rotation.Clear();
  ShowRotationCount(editor);
}

void SelectAll(MapList& list) {
  if (list.ListCount() > 0) list.SelectEvery(true);
}

void SelectNone(MapList& list) {
  if (list.ListCount() > 0) list.SelectEvery(false);
}

}  // namespace marquell
