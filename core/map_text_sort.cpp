#include "core/map_text_sort.h"

#include <array>
#include <utility>

namespace marquell {

void SortByKey(std::vector<std::uint64_t>& keyed, int lowBits) {
  constexpr int kDigits = 8;
  const int firstDigit = lowBits / 8;
  std::array<std::array<std::uint32_t, 256>, kDigits> histograms{};
  for (const std::uint64_t k : keyed) {
    for (int digit = firstDigit; digit < kDigits; ++digit)
      ++histograms[digit][(k >> (8 * digit)) & 0xFFu];
  }
  std::vector<std::uint64_t> scratch;
  for (int digit = firstDigit; digit < kDigits; ++digit) {
    std::array<std::uint32_t, 256>& histogram = histograms[digit];
    // A byte that every key shares leaves the order as it is.
    if (std::find(histogram.begin(), histogram.end(), keyed.size()) != histogram.end()) continue;
    if (scratch.empty()) scratch.resize(keyed.size());
    std::uint32_t start = 0;
    for (std::uint32_t& bucket : histogram) start += std::exchange(bucket, start);
    for (const std::uint64_t k : keyed) scratch[histogram[(k >> (8 * digit)) & 0xFFu]++] = k;
    keyed.swap(scratch);
  }
}

}  // namespace marquell
