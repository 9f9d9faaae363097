#pragma once

#include "core/list_entries.h"

#include <cstdint>
#include <functional>

namespace marquell {

// The steps of SortRandom apart from its generator, so that they can be driven with known draws.

// A value in [0, bound) for a bound of at least 1, from words of 32 uniform bits: the high half
// of word × bound (Lemire's method). The 2^32 mod bound words that would make the low values
// more likely are rejected and another word is taken, so that every value comes from exactly
// floor(2^32 / bound) words.
std::uint32_t BoundedDraw(std::uint32_t bound, const std::function<std::uint32_t()>& word);

// Fisher–Yates: from the last position down to the second, swaps the text of position i with
// that of position draw(i + 1), drawn from 0 to i. With unbiased draws the n × (n − 1) × … × 2
// equally likely draw sequences give the n! orders one each. The flags stay where they are.
void ShuffleTexts(ListEntries& entries,
                  const std::function<std::uint32_t(std::uint32_t bound)>& draw);

}  // namespace marquell
