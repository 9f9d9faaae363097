#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <random>

namespace marquell {

// The words of std::mt19937 seeded with the same seed sequence, word for word, made in 32-bit
// arithmetic without branches: where the standard engine's result type is 64 bits wide (glibc),
// its renewal of the state takes most of the time of a shuffle of thousands of entries.
class Mt19937Words {
 public:
  explicit Mt19937Words(std::seed_seq& seeds) {
    seeds.generate(state_.begin(), state_.end());
    // As the standard engine does: a state whose bits that count are all zero is replaced.
    bool zero = (state_[0] & kUpperBit) == 0;
    for (std::size_t i = 1; zero && i < kSize; ++i) zero = state_[i] == 0;
    if (zero) state_[0] = kUpperBit;
  }

  std::uint32_t operator()() {
    if (next_ == kSize) Renew();
    std::uint32_t y = state_[next_++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9d2c5680u;
    y ^= (y << 15) & 0xefc60000u;
    return y ^ (y >> 18);
  }

 private:
  static constexpr std::size_t kSize = 624;
  static constexpr std::size_t kShift = 397;
  static constexpr std::uint32_t kUpperBit = 0x80000000u;

  static std::uint32_t Twisted(std::uint32_t word, std::uint32_t following, std::uint32_t far) {
    const std::uint32_t y = (word & kUpperBit) | (following & ~kUpperBit);
    return far ^ (y >> 1) ^ ((0u - (y & 1u)) & 0x9908b0dfu);
  }

  // In three loops, so that no index wraps inside a loop and the compiler can vectorize them.
  void Renew() {
    std::size_t i = 0;
    for (; i < kSize - kShift; ++i) {
      state_[i] = Twisted(state_[i], state_[i + 1], state_[i + kShift]);
    }
    for (; i < kSize - 1; ++i) {
      state_[i] = Twisted(state_[i], state_[i + 1], state_[i + kShift - kSize]);
    }
    state_[kSize - 1] = Twisted(state_[kSize - 1], state_[0], state_[kShift - 1]);
    next_ = 0;
  }

  std::array<std::uint32_t, kSize> state_{};
  std::size_t next_ = kSize;
};

}  // namespace marquell
