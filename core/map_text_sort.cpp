#include "core/map_text_sort.h"

#include <algorithm>
#include <utility>

namespace marquell {

void SortByKey(std::vector<std::uint64_t>& keyed, int lowBits) {
  // Digits of thirteen bits: four passes over map names. One count table, made afresh for each
  // digit by a read of the numbers, which costs less than a fifth pass that moves them.
  constexpr int kDigitBits = 13;
  constexpr std::uint64_t kDigitMask = (std::uint64_t{1} << kDigitBits) - 1;
  const int digits = (64 - lowBits + kDigitBits - 1) / kDigitBits;
  std::vector<std::uint32_t> histogram(kDigitMask + 1);
  std::vector<std::uint64_t> scratch;
  for (int digit = 0; digit < digits; ++digit) {
    const int shift = lowBits + kDigitBits * digit;
    std::fill(histogram.begin(), histogram.end(), 0);
    for (const std::uint64_t k : keyed) ++histogram[(k >> shift) & kDigitMask];
    // A digit that every key shares leaves the order as it is.
    if (std::find(histogram.begin(), histogram.end(), keyed.size()) != histogram.end()) continue;
    if (scratch.empty()) scratch.resize(keyed.size());
    std::uint32_t start = 0;
    for (std::uint32_t& bucket : histogram) start += std::exchange(bucket, start);
    for (const std::uint64_t k : keyed) scratch[histogram[(k >> shift) & kDigitMask]++] = k;
    keyed.swap(scratch);
  }
}

}  // namespace marquell
