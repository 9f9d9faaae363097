#include "core/map_list.h"

#include "core/map_order.h"

#include <algorithm>
#include <utility>

namespace marquell {

namespace {

const std::string kNoText;

}  // namespace

MapList::MapList(Sorting sorting) : sorting_(sorting) {}

void MapList::Clear() {
  entries_.clear();
  selCount_ = 0;
  ++replacements_;
  Notify(Change::Entries);
}

bool MapList::AddItem(std::string text) {
  if (ListCount() >= kMaxCount) return false;
  auto place = entries_.end();
  if (sorting_ == Sorting::Sorted) {
    place = std::upper_bound(
        entries_.begin(), entries_.end(), text,
        [](const std::string& t, const Entry& e) { return MapTextLess(t, e.text); });
  }
  entries_.insert(place, Entry{std::move(text), false});
  Notify(Change::Entries);
  return true;
}

const std::string& MapList::ItemAt(int index) const {
  return IndexValid(index) ? entries_[index].text : kNoText;
}

bool MapList::SetAt(int index, std::string text) {
  if (IndexValid(index)) {
    entries_[index].text = std::move(text);
  } else if (index == ListCount() && index < kMaxCount) {
    entries_.push_back(Entry{std::move(text), false});
  } else {
    return false;
  }
  Notify(Change::Entries);
  return true;
}

int MapList::ListCount() const { return static_cast<int>(entries_.size()); }

bool MapList::Selected(int index) const { return IndexValid(index) && entries_[index].selected; }

void MapList::Selected(int index, bool selected) {
  if (!IndexValid(index) || entries_[index].selected == selected) return;
  entries_[index].selected = selected;
  selCount_ += selected ? 1 : -1;
  Notify(Change::Selection);
}

int MapList::SelCount() const { return selCount_; }

std::span<const MapList::Entry> MapList::Entries() const { return entries_; }

void MapList::Assign(std::vector<Entry> entries) {
  entries_ = std::move(entries);
  ++replacements_;
  EntriesReplaced();
}

void MapList::EditEntries(const std::function<void(std::vector<Entry>&)>& edit) {
  edit(entries_);
  if (entries_.empty()) ++replacements_;
  EntriesReplaced();
}

void MapList::SelectEvery(bool selected) {
  for (Entry& entry : entries_) entry.selected = selected;
  selCount_ = selected ? ListCount() : 0;
  Notify(Change::Selection);
}

std::uint64_t MapList::Replacements() const { return replacements_; }

void MapList::SetObserver(Observer observer) { observer_ = std::move(observer); }

bool MapList::IndexValid(int index) const { return index >= 0 && index < ListCount(); }

void MapList::EntriesReplaced() {
  if (entries_.size() > static_cast<std::size_t>(kMaxCount)) entries_.resize(kMaxCount);
  selCount_ = static_cast<int>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.selected; }));
  Notify(Change::Entries);
}

void MapList::Notify(Change change) const {
  if (observer_) observer_(change);
}

}  // namespace marquell
