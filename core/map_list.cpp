/*
 * Keeps the entries of a list together with a running count of the selected ones, and tells an
 * observer when either changes. The single-entry calls check the index or the bound first, change
 * the store and, where a flag changes, the count, and notify last, so the observer reads a
 * finished state. Whole-list replacements meet in EntriesReplaced, which counts the flags afresh.
 * A refused call returns without notifying.
 */
#include "core/map_list.h"

#include "core/map_order.h"

#include <algorithm>
#include <utility>

namespace marquell {

MapList::MapList(Sorting sorting) : sorting_(sorting) {}

void MapList::Clear() {
  entries_.Clear();
  selCount_ = 0;
  ++replacements_;
  Notify(Change::Entries);
}

bool MapList::AddItem(std::string_view text) {
  if (ListCount() >= kMaxCount) return false;
  std::size_t place = entries_.size();
  if (sorting_ == Sorting::Sorted) {
    const auto records = entries_.Records();
    // The search holds only while the entries already lie in MapTextLess order, which SetAt,
    // Assign and EditEntries do not check. A text equal to one present goes behind it: "DE_DUST"
    // added to "cs_747", "de_dust", "de_nuke" gets place 2.
    place = static_cast<std::size_t>(
        std::upper_bound(records.begin(), records.end(), text,
                         [this](std::string_view t, ListEntries::Record r) {
                           return MapTextLess(t, entries_.TextOf(r));
                         }) -
        records.begin());
  }
  if (!entries_.Insert(place, text)) return false;
  Notify(Change::Entries);
  return true;
}

std::string_view MapList::ItemAt(int index) const {
  return IndexValid(index) ? entries_.Text(static_cast<std::size_t>(index)) : std::string_view();
}

bool MapList::SetAt(int index, std::string_view text) {
  if (IndexValid(index)) {
    if (!entries_.Replace(static_cast<std::size_t>(index), text)) return false;
  } else if (index != ListCount() || index >= kMaxCount || !entries_.Append(text, false)) {
    return false;
  }
  Notify(Change::Entries);
  return true;
}

int MapList::ListCount() const { return static_cast<int>(entries_.size()); }

bool MapList::Selected(int index) const {
  return IndexValid(index) && entries_.Records()[static_cast<std::size_t>(index)].Selected();
}

void MapList::Selected(int index, bool selected) {
  // A flag that already has the value asked for ends here, so selCount_ moves by one for each real
  // change and the observer is not called for nothing.
  if (!IndexValid(index) || Selected(index) == selected) return;
  entries_.Records()[static_cast<std::size_t>(index)].Select(selected);
  selCount_ += selected ? 1 : -1;
  Notify(Change::Selection);
}

int MapList::SelCount() const { return selCount_; }

const ListEntries& MapList::Entries() const { return entries_; }

void MapList::Assign(const std::vector<Entry>& entries) {
  ListEntries assigned;
  std::size_t bytes = 0;
  for (const Entry& entry : entries) bytes += entry.text.size();
  assigned.MakeRoom(entries.size(), bytes);
  for (const Entry& entry : entries) {
    // An entry that the store refuses ends the copy: those in front of it are kept, those behind
    // it are dropped.
    if (!assigned.Append(entry.text, entry.selected)) break;
  }
  Assign(std::move(assigned));
}

void MapList::Assign(ListEntries entries) {
  entries_ = std::move(entries);
  ++replacements_;
  EntriesReplaced();
}

void MapList::EditEntries(const std::function<void(ListEntries&)>& edit) {
  edit(entries_);
  if (entries_.empty()) ++replacements_;
  EntriesReplaced();
}

void MapList::SelectEvery(bool selected) {
  entries_.SelectEvery(selected);
  selCount_ = selected ? ListCount() : 0;
  Notify(Change::Selection);
}

std::uint64_t MapList::Replacements() const { return replacements_; }

void MapList::SetObserver(Observer observer) { observer_ = std::move(observer); }

bool MapList::IndexValid(int index) const { return index >= 0 && index < ListCount(); }

void MapList::EntriesReplaced() {
  // The cut comes before the count, or the flags of entries past the bound would stay in
  // selCount_.
  entries_.Truncate(kMaxCount);
  const auto records = entries_.Records();
  selCount_ = static_cast<int>(std::count_if(records.begin(), records.end(),
                                             [](ListEntries::Record r) { return r.Selected(); }));
  Notify(Change::Entries);
}

void MapList::Notify(Change change) const {
  if (observer_) observer_(change);
}

}  // namespace marquell
