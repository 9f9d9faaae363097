#include "core/map_transfer.h"

#include "core/form1_state.h"
#include "core/map_list.h"
#include "core/summaries.h"

#include <algorithm>
#include <string>
#include <vector>

namespace marquell {

namespace {

// Deselects what List2 holds and appends, selected, every row of List1 that `take` accepts, in
// List1's order: one change of List2 however many rows move, so the window redraws once.
template <typename Take>
std::optional<Problem> AppendRows(Form1State& form, Take take) {
  const auto rows = form.List1.Entries();
  int leftOut = 0;
  form.List2.EditEntries([&rows, &take, &leftOut](std::vector<MapList::Entry>& entries) {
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
  ShowList2Count(form);
  if (leftOut == 0) return std::nullopt;
  return Problem{ProblemKind::RotationFull, {}, {}, std::to_string(leftOut)};
}

}  // namespace

std::optional<Problem> AddSelected(Form1State& form) {
  return AppendRows(form, [](const MapList::Entry& row) { return row.selected; });
}

std::optional<Problem> AddAll(Form1State& form) {
  return AppendRows(form, [](const MapList::Entry& row) { return !IsWarningRow(row.text); });
}

void RemoveSelected(Form1State& form) {
  MapList& rotation = form.List2;
  if (rotation.ListCount() == 0) return;
  if (rotation.SelCount() > 0) {
    rotation.EditEntries([](std::vector<MapList::Entry>& entries) {
      std::erase_if(entries, [](const MapList::Entry& entry) { return entry.selected; });
    });
  }
  ShowList2Count(form);
}

void RemoveAll(Form1State& form) {
  form.List2.Clear();
  ShowList2Count(form);
}

void SelectAll(MapList& list) {
  if (list.ListCount() > 0) list.SelectEvery(true);
}

void SelectNone(MapList& list) {
  if (list.ListCount() > 0) list.SelectEvery(false);
}

}  // namespace marquell
