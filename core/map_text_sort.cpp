#include "core/map_text_sort.h"

#include <array>
#include <utility>

namespace marquell {

void SortByKey(std::vector<std::uint64_t>& keyed, int lowBits) {
  // Digits of eleven bits: five passes over map names, each with a count table that stays in
  // the processor's first cache.
  constexpr int kDigitBits = 11;
  constexpr std::uint64_t kDigitMask = (std::uint64_t{1} << kDigitBits) - 1;
  constexpr int kMostDigits = (64 + kDigitBits - 1) / kDigitBits;
  const int digits = (64 - lowBits + kDigitBits - 1) / kDigitBits;
  std::array<std::array<std::uint32_t, kDigitMask + 1>, kMostDigits> histograms{};
  const auto shiftOf = [lowBits](int digit) { return lowBits + kDigitBits * digit; };
  for (const std::uint64_t k : keyed) {
    for (int digit = 0; digit < digits; ++digit)
      ++histograms[digit][(k >> shiftOf(digit)) & kDigitMask];
  }
  std::vector<std::uint64_t> scratch;
  for (int digit = 0; digit < digits; ++digit) {
    std::array<std::uint32_t, kDigitMask + 1>& histogram = histograms[digit];
    // A digit that every key shares leaves the order as it is.
    if (std::find(histogram.begin(), histogram.end(), keyed.size()) != histogram.end()) continue;
    if (scratch.empty()) scratch.resize(keyed.size());
    std::uint32_t start = 0;
    for (std::uint32_t& bucket : histogram) start += std::exchange(bucket, start);
    const int shift = shiftOf(digit);
    for (const std::uint64_t k : keyed) scratch[histogram[(k >> shift) & kDigitMask]++] = k;
    keyed.swap(scratch);
  }
}

}  // namespace marquell
