#include "core/map_transfer.h"

#include "core/editor_state.h"
#include "core/map_list.h"
#include "core/summaries.h"

#include <string>

namespace marquell {

namespace {

// Deselects what the rotation holds and appends, selected, every row of the available maps that
// `take` accepts, in their order: one change of the rotation however many rows move, so the
// window redraws once.
template <typename Take>
std::optional<Problem> AppendRows(EditorState& editor, Take take) {
  const ListEntries& rows = editor.availableMaps.Entries();
  int leftOut = 0;
  editor.rotation.EditEntries([&rows, &take, &leftOut](ListEntries& entries) {
    entries.SelectEvery(false);
    const std::size_t bound = MapList::kMaxCount;
    // Room made once for exactly what comes, so that the store grows by one copy at most.
    std::size_t count = 0;
    std::size_t bytes = 0;
    for (const ListEntries::View row : rows) {
      if (!take(row) || entries.size() + count >= bound) continue;
      ++count;
      bytes += row.text.size();
    }
    entries.MakeRoom(count, bytes);
    for (const ListEntries::View row : rows) {
      if (!take(row)) continue;
      if (entries.size() >= bound || !entries.Append(row.text, true)) ++leftOut;
    }
  });
  ShowRotationCount(editor);
  if (leftOut == 0) return std::nullopt;
  return Problem{ProblemKind::RotationFull, {}, {}, std::to_string(leftOut)};
}

}  // namespace

std::optional<Problem> AddSelected(EditorState& editor) {
  return AppendRows(editor, [](ListEntries::View row) { return row.selected; });
}

std::optional<Problem> AddAll(EditorState& editor) {
  return AppendRows(editor, [](ListEntries::View row) { return !IsWarningRow(row.text); });
}

void RemoveSelected(EditorState& editor) {
  MapList& rotation = editor.rotation;
  if (rotation.ListCount() == 0) return;
  if (rotation.SelCount() > 0) {
    rotation.EditEntries([](ListEntries& entries) {
      entries.RemoveIf([](ListEntries::Record record) { return record.Selected(); });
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
