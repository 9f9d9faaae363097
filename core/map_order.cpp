#include "core/map_order.h"

#include "core/platform/ascii_case.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace marquell {

namespace {

unsigned char FoldCase(char c) { return static_cast<unsigned char>(platform::LowerAscii(c)); }

}  // namespace

int CompareMapText(std::string_view a, std::string_view b) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    const unsigned char x = FoldCase(a[i]);
    const unsigned char y = FoldCase(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

bool FileListLess(std::string_view a, std::string_view b) {
  const int order = CompareMapText(a, b);
  return order != 0 ? order < 0 : a < b;
}

std::uint64_t MapTextKey(std::string_view text) {
  std::uint64_t word = 0;
  if (text.size() >= sizeof word) {
    std::memcpy(&word, text.data(), sizeof word);
  } else {
    std::array<char, sizeof word> bytes{};
    std::copy(text.begin(), text.end(), bytes.begin());
    std::memcpy(&word, bytes.data(), sizeof word);
  }
  // A to Z folded in all eight bytes at once: the high bit of each byte is set in atLeastA
  // from 'A' on and in aboveZ past 'Z', from the low seven bits alone, so no sum carries into
  // the next byte; a byte of 0x80 or above is no letter.
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  const std::uint64_t low7 = word & (0x7F * kOnes);
  const std::uint64_t atLeastA = low7 + (0x80 - 'A') * kOnes;
  const std::uint64_t aboveZ = low7 + (0x80 - 'Z' - 1) * kOnes;
  const std::uint64_t upper = atLeastA & ~aboveZ & ~word & (0x80 * kOnes);
  word |= upper >> 2;
  if constexpr (std::endian::native == std::endian::big) return word;
  // The first byte the highest.
  word = ((word & 0x00FF00FF00FF00FFu) << 8) | ((word >> 8) & 0x00FF00FF00FF00FFu);
  word = ((word & 0x0000FFFF0000FFFFu) << 16) | ((word >> 16) & 0x0000FFFF0000FFFFu);
  return (word << 32) | (word >> 32);
}

}  // namespace marquell
