#include "core/map_transfer.h"

#include "core/editor_state.h"
#include "core/map_list.h"
#include "core/summaries.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace marquell {

namespace {

// Deselects what the rotation holds and appends, selected, every row of the available maps whose
// record `take` accepts, in their order: one change of the rotation however many rows move, so
// the window redraws once. `wholeStore` has the rows come with one copy of their whole store,
// for a command that takes nearly every row.
template <typename Take>
std::optional<Problem> AppendRows(EditorState& editor, Take take, bool wholeStore) {
  const ListEntries& rows = editor.availableMaps.Entries();
  std::size_t leftOut = 0;
  editor.rotation.EditEntries([&rows, &take, wholeStore, &leftOut](ListEntries& entries) {
    entries.SelectEvery(false);
    const std::size_t bound = MapList::kMaxCount;
    const std::size_t room = bound - std::min(entries.size(), bound);
    // Where fewer than half the rows fit, most of a copied store would be dropped at once.
    if (wholeStore && 2 * room >= rows.size()) {
      if (const std::optional<std::size_t> left =
              entries.AppendAcceptedOf(rows, room, true, take)) {
        leftOut = *left;
        return;
      }
    }
    // Room made once for exactly what comes, so that the store grows by one copy at most.
    std::size_t count = 0;
    std::size_t bytes = 0;
    for (const ListEntries::Record record : rows.Records()) {
      if (!take(record) || count >= room) continue;
      ++count;
      bytes += record.Length();
    }
    entries.MakeRoom(count, bytes);
    for (const ListEntries::Record record : rows.Records()) {
      if (!take(record)) continue;
      if (entries.size() >= bound || !entries.Append(rows.TextOf(record), true)) ++leftOut;
    }
  });
  ShowRotationCount(editor);
  if (leftOut == 0) return std::nullopt;
  return Problem{ProblemKind::RotationFull, {}, {}, std::to_string(leftOut)};
}

}  // namespace

std::optional<Problem> AddSelected(EditorState& editor) {
  const MapList& available = editor.availableMaps;
  return AppendRows(
      editor, [](ListEntries::Record record) { return record.Selected(); },
      available.SelCount() == available.ListCount());
}

// Warning rows are few, so their texts add little dead text to the rotation's store. Every text
// of a list lies in its store, so a store without the start of a warning row holds none, and
// the texts need not be read one by one.
std::optional<Problem> AddAll(EditorState& editor) {
  const ListEntries& rows = editor.availableMaps.Entries();
  const bool mayHoldWarningRows =
      rows.StoredBytes().find(texts::kWarningRowStart) != std::string_view::npos;
  return AppendRows(
      editor,
      [&rows, mayHoldWarningRows](ListEntries::Record record) {
        return !mayHoldWarningRows || !IsWarningRow(rows.TextOf(record));
      },
      true);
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
