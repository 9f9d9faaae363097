#pragma once

#include "core/map_order.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace marquell {

// Sorting many texts in the order of a sorted list box. Each text becomes one number: the key
// of its first bytes (MapTextKey) in the high bits, its position in the low ones, as few as the
// count needs. A radix sort puts these numbers in order, costing the same for each text however
// many there are and moving eight bytes per text; whole texts are compared only within the runs
// of equal keys, which are short for map names. A comparison sort would cost more per text the
// more there are, and compare texts byte by byte at every step.

// Orders the numbers ascending; the bits below lowBits are already in order within every run
// of equal higher bits, so the bytes wholly below them are not sorted by.
void SortByKey(std::vector<std::uint64_t>& keyed, int lowBits);

// The positions 0 to count − 1 in the order of a stable sort of the texts that textAt gives for
// them by less, which must order texts as MapTextLess does wherever their keys differ (it may
// break the ties that MapTextLess leaves).
template <typename TextAt, typename Less>
std::vector<std::uint32_t> MapTextOrder(std::size_t count, TextAt textAt, Less less) {
  if (count == 0) return {};
  const int positionBits = std::bit_width(count - 1);
  const std::uint64_t positionMask = (std::uint64_t{1} << positionBits) - 1;
  std::vector<std::uint64_t> keyed;
  keyed.reserve(count);
  for (std::uint64_t i = 0; i < count; ++i) {
    keyed.push_back((MapTextKey(textAt(i)) & ~positionMask) | i);
  }
  SortByKey(keyed, positionBits);
  const auto textOf = [&](std::uint64_t k) { return std::string_view(textAt(k & positionMask)); };
  for (auto first = keyed.begin(); first != keyed.end();) {
    const auto last = std::find_if(first, keyed.end(),
                                   [key = *first | positionMask, positionMask](std::uint64_t k) {
                                     return (k | positionMask) != key;
                                   });
    if (last - first > 1) {
      std::stable_sort(first, last, [&](std::uint64_t a, std::uint64_t b) {
        return less(textOf(a), textOf(b));
      });
    }
    first = last;
  }
  std::vector<std::uint32_t> positions;
  positions.reserve(count);
  for (const std::uint64_t k : keyed)
    positions.push_back(static_cast<std::uint32_t>(k & positionMask));
  return positions;
}

}  // namespace marquell
