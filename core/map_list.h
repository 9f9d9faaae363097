#pragma once

#include "core/list_entries.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace marquell {

// The model of one list box: an ordered sequence of text entries, each with a selected flag.
// The sorted flag is fixed at creation and matters to AddItem alone. Indexes and counts are
// 16-bit in the tool, so a list holds at most kMaxCount entries; an insertion past the bound is
// refused and leaves the list unchanged. An index outside the list is ignored by every
// operation (reads give an empty text or false).
class MapList {
 public:
  static constexpr int kMaxCount = 32767;

  // One entry given whole, for building a list at once.
  struct Entry {
    std::string text;
    bool selected = false;
    friend bool operator==(const Entry&, const Entry&) = default;
  };

  // What a change touched: the entries themselves, or only selected flags.
  enum class Change { Entries, Selection };
  using Observer = std::function<void(Change)>;

  enum class Sorting { Unsorted, Sorted };
  explicit MapList(Sorting sorting);

  MapList(const MapList&) = delete;
  MapList& operator=(const MapList&) = delete;

  void Clear();
  // Sorted insertion on a sorted list (in front of the first entry that sorts after the text),
  // appending on an unsorted one. Returns false when the list is full or its store cannot take
  // the text.
  bool AddItem(std::string_view text);
  std::string_view ItemAt(int index) const;
  // Below the count: replaces the text in place, keeping the flag. At the count: appends an
  // unselected entry whatever the sorted flag. Returns false when nothing was placed.
  bool SetAt(int index, std::string_view text);
  int ListCount() const;
  bool Selected(int index) const;
  void Selected(int index, bool selected);
  int SelCount() const;

  // Whole-list access for the commands that rebuild a list in one pass. Assign takes at most
  // kMaxCount entries and reports a single change.
  const ListEntries& Entries() const;
  void Assign(const std::vector<Entry>& entries);
  void Assign(ListEntries entries);
  // Lets a command rewrite the entries where they lie, moving records rather than texts; the
  // list then keeps at most kMaxCount of them and reports a single change.
  void EditEntries(const std::function<void(ListEntries&)>& edit);
  // Sets every flag to the given value, reported as one selection change.
  void SelectEvery(bool selected);

  // How often the list has been replaced whole: cleared, assigned, or left empty by an edit.
  // After each, none of the entries it held before is in it.
  std::uint64_t Replacements() const;

  // The window toolkit observes the list through this hook; it is told after every change.
  void SetObserver(Observer observer);

 private:
  bool IndexValid(int index) const;
  // Bounds the entries, recounts the selection and reports the change.
  void EntriesReplaced();
  void Notify(Change change) const;

  ListEntries entries_;
  int selCount_ = 0;
  std::uint64_t replacements_ = 0;
  Sorting sorting_;
  Observer observer_;
};

}  // namespace marquell
