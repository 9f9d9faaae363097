#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace marquell {

// The entries of one list: every text in one store, each entry a record of eight bytes that
// tells where its text lies and whether it is selected. The commands that reorder, select or
// remove entries move records and never texts; a text added goes to the end of the store.
// Texts that no record names any more are dropped by copying the live ones into a fresh store
// once they outweigh them, so a long run of removes and adds keeps the store bounded.
//
// A text view given out stays valid until the next call that adds or replaces a text, removes
// entries, clears the list or assigns it anew.
class ListEntries {
 public:
  // The most bytes that the store can hold, and that one text can.
  static constexpr std::size_t kMaxStoreBytes = UINT32_MAX;
  static constexpr std::size_t kMaxTextBytes = INT32_MAX;

  // Written as two whole words, never bit by bit: a bit written into a fresh page reads the
  // page first, which costs a second fault of the page.
  class Record {
   public:
    Record() = default;
    Record(std::uint32_t start, std::uint32_t length, bool selected)
        : start_(start), lengthAndFlag_((length << 1) | (selected ? 1u : 0u)) {}
    std::uint32_t Start() const { return start_; }
    std::uint32_t Length() const { return lengthAndFlag_ >> 1; }
    bool Selected() const { return (lengthAndFlag_ & 1u) != 0; }
    void Select(bool selected) { lengthAndFlag_ = (lengthAndFlag_ & ~1u) | (selected ? 1u : 0u); }

   private:
    std::uint32_t start_ = 0;
    // The length above the lowest bit, which is the flag.
    std::uint32_t lengthAndFlag_ = 0;
  };

  // One entry as the readers of a list see it.
  struct View {
    std::string_view text;
    bool selected = false;
  };

  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = View;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = View;

    Iterator() = default;
    Iterator(const ListEntries* entries, std::size_t index) : entries_(entries), index_(index) {}
    View operator*() const { return (*entries_)[index_]; }
    Iterator& operator++() {
      ++index_;
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++index_;
      return before;
    }
    friend bool operator==(const Iterator& a, const Iterator& b) { return a.index_ == b.index_; }
    friend difference_type operator-(const Iterator& a, const Iterator& b) {
      return static_cast<difference_type>(a.index_) - static_cast<difference_type>(b.index_);
    }

   private:
    const ListEntries* entries_ = nullptr;
    std::size_t index_ = 0;
  };

  ListEntries() = default;
  // Takes bytes as the store as they are; AppendStored then makes entries of parts of them. The
  // maker tells whether it found every byte of them below 0x80.
  ListEntries(std::string store, bool ascii);

  std::size_t size() const { return records_.size(); }
  bool empty() const { return records_.empty(); }
  View operator[](std::size_t index) const {
    const Record record = records_[index];
    return View{TextOf(record), record.Selected()};
  }
  std::string_view Text(std::size_t index) const { return TextOf(records_[index]); }
  std::string_view TextOf(Record record) const {
    // A record names bytes of the store alone, so no bound is checked.
    return std::string_view(store_.data() + record.Start(), record.Length());
  }
  Iterator begin() const { return Iterator(this, 0); }
  Iterator end() const { return Iterator(this, size()); }

  // The records themselves, which may be reordered and selected where they lie.
  std::span<Record> Records() { return records_; }
  std::span<const Record> Records() const { return records_; }

  // Room for count more entries that hold bytes more bytes of text.
  void MakeRoom(std::size_t count, std::size_t bytes);
  // False, and nothing added, when the store cannot take the text. Inline, for the adds that
  // append thousands of texts in one command.
  bool Append(std::string_view text, bool selected) {
    if (!Fits(text)) return false;
    const Record stored = Store(text);
    records_.emplace_back(stored.Start(), stored.Length(), selected);
    return true;
  }
  // Appends, with the given flag and in their order, the entries of another list whose record
  // the test accepts, as many as room allows, by copying the other's whole store at once; the
  // store is compacted where the dead text that comes along then outweighs the live. Gives how
  // many accepted entries found no room, or nothing, and nothing added, when the store cannot
  // take the other's.
  template <typename Test>
  std::optional<std::size_t> AppendAcceptedOf(const ListEntries& other, std::size_t room,
                                              bool selected, Test test) {
    if (other.store_.size() > kMaxStoreBytes - store_.size()) return std::nullopt;
    const auto shift = static_cast<std::uint32_t>(store_.size());
    store_.append(other.store_);
    storeAscii_ = storeAscii_ && other.storeAscii_;
    noLineBreakKnown_ = noLineBreakKnown_ && other.noLineBreakKnown_;
    records_.reserve(records_.size() + std::min(room, other.size()));
    std::size_t leftOut = 0;
    for (const Record record : other.records_) {
      if (!test(record)) continue;
      if (room == 0) {
        ++leftOut;
        continue;
      }
      --room;
      records_.emplace_back(record.Start() + shift, record.Length(), selected);
      live_ += record.Length();
    }
    CompactIfMostlyDead();
    return leftOut;
  }
  // An unselected entry of a text that lies in StoredBytes() already, a line of it that holds no
  // line break.
  void AppendStored(std::string_view text) {
    records_.emplace_back(static_cast<std::uint32_t>(text.data() - store_.data()),
                          static_cast<std::uint32_t>(text.size()), false);
    live_ += text.size();
  }
  bool Insert(std::size_t index, std::string_view text);
  bool Replace(std::size_t index, std::string_view text);
  // Removes the entries whose record the test accepts, keeping the order of the others.
  template <typename Test>
  void RemoveIf(Test test) {
    std::erase_if(records_, [&](const Record& record) {
      if (!test(record)) return false;
      live_ -= record.Length();
      return true;
    });
    CompactIfMostlyDead();
  }
  // Keeps the first count entries, and compacts the store where dead text outweighs the live:
  // a store taken as read may hold mostly blank lines or lines left out.
  void Truncate(std::size_t count);
  void Clear();
  void SelectEvery(bool selected);

  // Every byte that the store holds, those of live texts and of dead ones.
  std::string_view StoredBytes() const { return store_; }
  // Whether every byte of the store is known to be ASCII: it is empty or its maker found it so,
  // and no text has been stored since but another store known to be ASCII. Spares a look at the
  // whole store.
  bool StoreKnownAscii() const { return storeAscii_; }
  // Whether no text is known to hold a CR or an LF: the list is empty, was cut from lines, or has
  // been given texts since only from other lists known so. A text appended is not looked at.
  bool NoLineBreakKnown() const { return noLineBreakKnown_; }

 private:
  bool Fits(std::string_view text) const {
    return text.size() <= kMaxStoreBytes - store_.size() && text.size() <= kMaxTextBytes;
  }
  // Stores the text and gives its record, unselected; the text may lie in the store itself.
  Record Store(std::string_view text) {
    const Record record(static_cast<std::uint32_t>(store_.size()),
                        static_cast<std::uint32_t>(text.size()), false);
    // append copies a text that lies in the store itself before the store moves.
    store_.append(text);
    live_ += text.size();
    storeAscii_ = false;
    noLineBreakKnown_ = false;
    return record;
  }
  void CompactIfMostlyDead();

  std::string store_;
  std::vector<Record> records_;
  // The bytes of the store that records name.
  std::size_t live_ = 0;
  // An empty store holds no byte outside ASCII.
  bool storeAscii_ = true;
  bool noLineBreakKnown_ = true;
};

static_assert(sizeof(ListEntries::Record) == 8);

// The first entry that holds a CR or an LF, if there is one: a file of lines (the rotation, a
// preset's record) would give it back as two.
std::optional<std::size_t> FirstHoldingLineBreak(const ListEntries& entries);

// Exchanges the texts of two entries, each keeping its own flag.
inline void SwapTexts(ListEntries::Record& a, ListEntries::Record& b) {
  const ListEntries::Record kept = a;
  a = ListEntries::Record(b.Start(), b.Length(), a.Selected());
  b = ListEntries::Record(kept.Start(), kept.Length(), b.Selected());
}

}  // namespace marquell
