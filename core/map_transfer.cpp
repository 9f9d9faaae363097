#include "core/map_transfer.h"

#include "core/form1_state.h"
#include "core/map_list.h"
#include "core/summaries.h"

#include <string>
#include <utility>
#include <vector>

namespace marquell {

namespace {

// Deselects what List2 holds and appends, selected, every row of List1 that `take` accepts, in
// List1's order: one change of List2 however many rows move, so the window redraws once.
template <typename Take>
std::optional<Problem> AppendRows(Form1State& form, Take take) {
  const auto held = form.List2.Entries();
  std::vector<MapList::Entry> entries(held.begin(), held.end());
  for (MapList::Entry& entry : entries) entry.selected = false;
  int leftOut = 0;
  for (const MapList::Entry& row : form.List1.Entries()) {
    if (!take(row)) continue;
    if (entries.size() < static_cast<std::size_t>(MapList::kMaxCount)) {
      entries.push_back(MapList::Entry{row.text, true});
    } else {
      ++leftOut;
    }
  }
  form.List2.Assign(std::move(entries));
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
    std::vector<MapList::Entry> kept;
    kept.reserve(static_cast<std::size_t>(rotation.ListCount() - rotation.SelCount()));
    for (const MapList::Entry& entry : rotation.Entries()) {
      if (!entry.selected) kept.push_back(entry);
    }
    rotation.Assign(std::move(kept));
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
