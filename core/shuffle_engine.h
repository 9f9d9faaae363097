#pragma once

#include <cstdint>
#include <random>

namespace marquell {

// std::mt19937 with the same parameters and the same words from the same seed, in 32-bit words:
// where the standard alias's word type is 64 bits wide (glibc), renewing its state takes most of
// the time of a shuffle of thousands of entries.
using ShuffleEngine =
    std::mersenne_twister_engine<std::uint32_t, 32, 624, 397, 31, 0x9908b0dfu, 11, 0xffffffffu, 7,
                                 0x9d2c5680u, 15, 0xefc60000u, 18, 1812433253u>;

}  // namespace marquell
