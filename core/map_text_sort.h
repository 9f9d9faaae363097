#pragma once

#include "core/map_order.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace marquell {

// Sorting many texts in the order of a sorted list box. The keys of their first eight bytes
// (MapTextKey) are put in order by a radix sort, which is stable and costs the same for each
// text however many there are; whole texts are compared only within the runs of equal keys,
// which are short for map names. A comparison sort would cost more per text the more there are,
// and compare texts byte by byte at every step.

struct KeyedPosition {
  std::uint64_t key;
  std::uint32_t position;
};

// Orders by key, keeping the order of equal keys.
void SortByKey(std::vector<KeyedPosition>& keyed);

// The positions 0 to count − 1 in the order of a stable sort of the texts that textAt gives for
// them by less, which must order texts as MapTextLess does wherever their keys differ (it may
// break the ties that MapTextLess leaves).
template <typename TextAt, typename Less>
std::vector<std::uint32_t> MapTextOrder(std::size_t count, TextAt textAt, Less less) {
  std::vector<KeyedPosition> keyed;
  keyed.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    keyed.push_back(KeyedPosition{MapTextKey(textAt(i)), i});
  }
  SortByKey(keyed);
  for (auto first = keyed.begin(); first != keyed.end();) {
    const auto last = std::find_if(
        first, keyed.end(), [key = first->key](const KeyedPosition& k) { return k.key != key; });
    if (last - first > 1) {
      std::stable_sort(first, last, [&](const KeyedPosition& a, const KeyedPosition& b) {
        return less(std::string_view(textAt(a.position)), std::string_view(textAt(b.position)));
      });
    }
    first = last;
  }
  std::vector<std::uint32_t> positions;
  positions.reserve(count);
  for (const KeyedPosition& k : keyed) positions.push_back(k.position);
  return positions;
}

}  // namespace marquell
