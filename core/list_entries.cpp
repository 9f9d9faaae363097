/*
 * Keeps the store, its records and the count of live bytes in step. A new or replaced text is
 * appended and a record pointed at it, which leaves the old bytes dead until CompactIfMostlyDead
 * drops them. Indexes are not checked here, so callers must pass valid ones.
 */
#include "core/list_entries.h"

#include "core/text_lines.h"

#include <utility>

namespace marquell {

ListEntries::ListEntries(std::string store, bool ascii)
    : store_(std::move(store)), storeAscii_(ascii) {}

void ListEntries::MakeRoom(std::size_t count, std::size_t bytes) {
  records_.reserve(records_.size() + count);
  store_.reserve(store_.size() + bytes);
}

bool ListEntries::Insert(std::size_t index, std::string_view text) {
  if (!Fits(text)) return false;
  records_.insert(records_.begin() + static_cast<std::ptrdiff_t>(index), Store(text));
  return true;
}

bool ListEntries::Replace(std::size_t index, std::string_view text) {
  if (!Fits(text)) return false;
  Record& record = records_[index];
  const Record stored = Store(text);
  // Store has already counted the new text, so only the old length comes off. Compaction has to
  // wait until the record names the new bytes, since it copies just what records name.
  live_ -= record.Length();
  record = Record(stored.Start(), stored.Length(), record.Selected());
  CompactIfMostlyDead();
  return true;
}

void ListEntries::Truncate(std::size_t count) {
  if (count < records_.size()) {
    for (std::size_t i = count; i < records_.size(); ++i) live_ -= records_[i].Length();
    records_.resize(count);
  }
  CompactIfMostlyDead();
}

void ListEntries::Clear() {
  // Swapped with empty ones rather than cleared, so that a cleared list gives its memory back.
  std::string().swap(store_);
  std::vector<Record>().swap(records_);
  live_ = 0;
  // Storing a text clears both flags, and only an emptied list can claim them again.
  storeAscii_ = true;
  noLineBreakKnown_ = true;
}

void ListEntries::SelectEvery(bool selected) {
  for (Record& record : records_) record.Select(selected);
}

std::optional<std::size_t> FirstHoldingLineBreak(const ListEntries& entries) {
  // A store made by appending texts holds no line end between them: one look at it answers for
  // all of them.
  if (entries.NoLineBreakKnown() || !HoldsLineBreak(entries.StoredBytes())) return std::nullopt;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // The break found above may lie in dead text, so each entry is looked at by itself.
    if (HoldsLineBreak(entries.Text(i))) return i;
  }
  return std::nullopt;
}

void ListEntries::CompactIfMostlyDead() {
  // Of 100 bytes, 50 live ones leave the store alone and 49 have it compacted.
  if (store_.size() - live_ <= live_) return;
  std::string compact;
  compact.reserve(live_);
  for (Record& record : records_) {
    // Read before the record is overwritten, and from the old store, which stays in place until
    // the swap.
    const std::string_view text = TextOf(record);
    record = Record(static_cast<std::uint32_t>(compact.size()), record.Length(), record.Selected());
    compact.append(text);
  }
  store_.swap(compact);
  live_ = store_.size();
}

}  // namespace marquell
