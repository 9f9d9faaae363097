#pragma once

#include "core/map_order.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace marquell {

// Sorting many texts in the order of a sorted list box. Each text becomes one number: the key
// of its first bytes (MapTextKey) in the high bits, its position in the low ones, as few as the
// count needs. A radix sort puts these numbers in order, costing the same for each text however
// many there are and moving eight bytes per text. Within a run of equal numbers but for the
// position, the key of the bytes after those the number holds orders the texts, and the whole
// texts are compared only where that key is equal too; such runs are short for map names. A
// comparison sort would cost more per text the more there are, and compare texts byte by byte
// at every step.

// Orders the numbers ascending; the bits below lowBits are already in order within every run
// of equal higher bits, so the bytes wholly below them are not sorted by.
void SortByKey(std::vector<std::uint64_t>& keyed, int lowBits);

inline constexpr std::uint64_t kHighBitOfEachByte = 0x8080808080808080u;

// A key of MapTextKey whose bytes are all below 0x80, each byte's seven low bits packed next to
// the next byte's from the highest bit down, the lowest eight bits zero: the same order.
inline std::uint64_t SevenBitKey(std::uint64_t key) {
  key = ((key & 0x7F007F007F007F00u) >> 1) | (key & 0x007F007F007F007Fu);
  key = ((key & 0x3FFF00003FFF0000u) >> 2) | (key & 0x00003FFF00003FFFu);
  key = ((key & 0x0FFFFFFF00000000u) >> 4) | (key & 0x000000000FFFFFFFu);
  return key << 8;
}

// Positions in the order of a sort, each kept in the low bits of the number it was sorted by.
class TextOrder {
 public:
  TextOrder(std::vector<std::uint64_t> keyed, int positionBits)
      : keyed_(std::move(keyed)), mask_((std::uint64_t{1} << positionBits) - 1) {}
  std::size_t size() const { return keyed_.size(); }
  std::uint32_t operator[](std::size_t i) const {
    return static_cast<std::uint32_t>(keyed_[i] & mask_);
  }
  void Reverse() { std::reverse(keyed_.begin(), keyed_.end()); }
  // Puts the items, as many as the order holds, in the order where they lie. The order's own
  // numbers hold the items on the way, so no memory is taken and the order is used up.
  template <typename Item>
  void Apply(std::span<Item> items) && {
    static_assert(sizeof(Item) == sizeof(std::uint64_t));
    for (std::size_t i = 0; i < keyed_.size(); ++i) {
      keyed_[i] = std::bit_cast<std::uint64_t>(items[(*this)[i]]);
    }
    for (std::size_t i = 0; i < keyed_.size(); ++i) items[i] = std::bit_cast<Item>(keyed_[i]);
  }

 private:
  std::vector<std::uint64_t> keyed_;
  std::uint64_t mask_;
};

// The positions 0 to count − 1 in the order of a stable sort of the texts that textAt gives for
// them by less, which must order texts as MapTextLess does wherever their keys differ (it may
// break the ties that MapTextLess leaves).
template <typename TextAt, typename Less>
TextOrder SortByMapText(std::size_t count, TextAt textAt, Less less) {
  const int positionBits = count > 1 ? std::bit_width(count - 1) : 0;
  const std::uint64_t positionMask = (std::uint64_t{1} << positionBits) - 1;
  std::vector<std::uint64_t> keyed;
  keyed.reserve(count);
  std::uint64_t anyBits = 0;
  for (std::size_t i = 0; i < count; ++i) {
    keyed.push_back(MapTextKey(textAt(i)));
    anyBits |= keyed.back();
  }
  // Where no key holds a byte of 0x80 or above, seven bits of each byte keep the order, and
  // the number holds a byte more of each text: names that share a prefix such as "surf_" then
  // tie far less often.
  const int bitsPerByte = (anyBits & kHighBitOfEachByte) == 0 ? 7 : 8;
  for (std::uint64_t i = 0; i < count; ++i) {
    const std::uint64_t key = bitsPerByte == 7 ? SevenBitKey(keyed[i]) : keyed[i];
    keyed[i] = (key & ~positionMask) | i;
  }
  // The bytes that equal numbers have in common.
  const std::size_t sharedBytes = static_cast<std::size_t>((64 - positionBits) / bitsPerByte);
  SortByKey(keyed, positionBits);
  const auto textOf = [&](std::uint64_t k) { return std::string_view(textAt(k & positionMask)); };
  struct Tie {
    std::uint64_t key;
    std::uint64_t keyed;
  };
  std::vector<Tie> ties;
  for (auto first = keyed.begin(); first != keyed.end();) {
    const auto last = std::find_if(first + 1, keyed.end(), [&](std::uint64_t k) {
      return (k | positionMask) != (*first | positionMask);
    });
    if (last - first > 1) {
      ties.clear();
      for (auto k = first; k != last; ++k) {
        const std::string_view text = textOf(*k);
        ties.push_back(Tie{MapTextKey(text.substr(std::min(sharedBytes, text.size()))), *k});
      }
      // The positions break the last ties, so the sort is stable.
      std::sort(ties.begin(), ties.end(), [&](const Tie& a, const Tie& b) {
        if (a.key != b.key) return a.key < b.key;
        const std::string_view x = textOf(a.keyed);
        const std::string_view y = textOf(b.keyed);
        if (less(x, y)) return true;
        if (less(y, x)) return false;
        return a.keyed < b.keyed;
      });
      for (auto k = first; k != last; ++k) *k = ties[static_cast<std::size_t>(k - first)].keyed;
    }
    first = last;
  }
  return TextOrder(std::move(keyed), positionBits);
}

// The same order as a list of positions.
template <typename TextAt, typename Less>
std::vector<std::uint32_t> MapTextOrder(std::size_t count, TextAt textAt, Less less) {
  const TextOrder order = SortByMapText(count, textAt, less);
  std::vector<std::uint32_t> positions;
  positions.reserve(order.size());
  for (std::size_t i = 0; i < order.size(); ++i) positions.push_back(order[i]);
  return positions;
}

}  // namespace marquell
