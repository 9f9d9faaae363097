#include "core/map_text_sort.h"

#include <array>
#include <utility>

namespace marquell {

void SortByKey(std::vector<KeyedPosition>& keyed) {
  constexpr int kDigits = 8;
  std::array<std::array<std::uint32_t, 256>, kDigits> histograms{};
  for (const KeyedPosition& k : keyed) {
    for (int digit = 0; digit < kDigits; ++digit)
      ++histograms[digit][(k.key >> (8 * digit)) & 0xFFu];
  }
  std::vector<KeyedPosition> scratch(keyed.size());
  for (int digit = 0; digit < kDigits; ++digit) {
    std::array<std::uint32_t, 256>& histogram = histograms[digit];
    // A byte that every key shares leaves the order as it is.
    if (std::find(histogram.begin(), histogram.end(), keyed.size()) != histogram.end()) continue;
    std::uint32_t start = 0;
    for (std::uint32_t& bucket : histogram) start += std::exchange(bucket, start);
    for (const KeyedPosition& k : keyed) scratch[histogram[(k.key >> (8 * digit)) & 0xFFu]++] = k;
    keyed.swap(scratch);
  }
}

}  // namespace marquell
