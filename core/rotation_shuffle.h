#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace marquell {

// The steps of SortRandom apart from its generator, so that they can be driven with known draws.

// A value in [0, 1) from the top 24 bits of one 32-bit generator output. Every such value is a
// float exactly, so the largest is the float just below 1 and no rounding can reach 1.
float DrawUnit(std::uint32_t bits);
// floor(r × count) with the product formed exactly; for 0 ≤ r < 1 it lies in 0 to count − 1.
int PartnerIndex(float r, int count);
// For each position from the first to the last, swaps it with the position that one draw picks
// over the whole list.
void ShuffleTexts(std::vector<std::string>& texts, const std::function<float()>& draw);

}  // namespace marquell
