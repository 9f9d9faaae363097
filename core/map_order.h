#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace marquell {

// The order of a sorted list box: texts compared with letter case ignored. ASCII letters are
// folded to lower case, so "(" sorts in front of digits and digits in front of letters; every
// other byte of the UTF-8 text compares by its value.
int CompareMapText(std::string_view a, std::string_view b);

// True when a sorts strictly in front of b.
inline bool MapTextLess(std::string_view a, std::string_view b) { return CompareMapText(a, b) < 0; }

// The order of a folder's listing (its files, its subfolders): ascending with letter case ignored;
// names equal but for case keep a fixed order between them.
bool FileListLess(std::string_view a, std::string_view b);

// The first eight bytes of the text as CompareMapText sees them, in one number, the bytes past
// its end as zero. Where the keys of two texts differ they order the texts as CompareMapText
// does; where they are equal, the whole texts decide. Inline, for the sorts that take it of
// every entry.
inline std::uint64_t MapTextKey(std::string_view text) {
  // The text's first byte the lowest of the word.
  std::uint64_t word = 0;
  if (std::endian::native == std::endian::little && text.size() >= sizeof word) {
    std::memcpy(&word, text.data(), sizeof word);
  } else {
    for (std::size_t i = 0; i < text.size() && i < sizeof word; ++i) {
      word |= std::uint64_t{static_cast<unsigned char>(text[i])} << (8 * i);
    }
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
  // The first byte the highest of the key.
  word = ((word & 0x00FF00FF00FF00FFu) << 8) | ((word >> 8) & 0x00FF00FF00FF00FFu);
  word = ((word & 0x0000FFFF0000FFFFu) << 16) | ((word >> 16) & 0x0000FFFF0000FFFFu);
  return (word << 32) | (word >> 32);
}

}  // namespace marquell
