#pragma once

#include "core/list_entries.h"

#include <cstdint>
#include <span>

namespace marquell {

// The steps of SortRandom apart from its generator, so that they can be driven with known draws.
// Templates, so that the draws of a shuffle of thousands of entries cost no call through a
// function object each.

// A value in [0, bound) for a bound of at least 1, from words of 32 uniform bits that word()
// gives: the high half of word × bound (Lemire's method). The 2^32 mod bound words that would
// make the low values more likely are rejected and another word is taken, so that every value
// comes from exactly floor(2^32 / bound) words.
template <typename Word>
std::uint32_t BoundedDraw(std::uint32_t bound, Word word) {
  std::uint64_t product = std::uint64_t{word()} * bound;
  auto low = static_cast<std::uint32_t>(product);
  if (low < bound) {
    // 2^32 mod bound, computed in 32 bits; only a low half below bound can be one to reject.
    const std::uint32_t rejected = (0u - bound) % bound;
    while (low < rejected) {
      product = std::uint64_t{word()} * bound;
      low = static_cast<std::uint32_t>(product);
    }
  }
  return static_cast<std::uint32_t>(product >> 32);
}

// Fisher–Yates: from the last position down to the second, swaps the text of position i with
// that of position draw(i + 1), drawn from 0 to i. With unbiased draws the n × (n − 1) × … × 2
// equally likely draw sequences give the n! orders one each. The flags stay where they are.
template <typename Draw>
void ShuffleTexts(ListEntries& entries, Draw draw) {
  const std::span<ListEntries::Record> records = entries.Records();
  for (std::size_t i = records.size(); i-- > 1;) {
    const std::uint32_t j = draw(static_cast<std::uint32_t>(i + 1));
    SwapTexts(records[i], records[j]);
  }
}

}  // namespace marquell
