#include "core/text_lines.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace marquell {

namespace {

// The bytes in front of the first CR or LF. Both lie below 14, which text holds seldom: eight
// bytes are tested at a time for one that does, and only such a word is looked at byte by byte.
std::size_t LineLength(std::string_view bytes) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  std::size_t i = 0;
  for (; i + sizeof(std::uint64_t) <= bytes.size(); i += sizeof(std::uint64_t)) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes.data() + i, sizeof word);
    if (((word - 14 * kOnes) & ~word & (0x80 * kOnes)) != 0) break;
  }
  while (i < bytes.size() && bytes[i] != '\r' && bytes[i] != '\n') ++i;
  return i;
}

// Cuts the next line off the front of bytes; false when none is left.
bool TakeLine(std::string_view& bytes, std::string_view& line) {
  if (bytes.empty()) return false;
  const std::size_t end = LineLength(bytes);
  line = bytes.substr(0, end);
  if (end == bytes.size()) {
    bytes = {};
    return true;
  }
  const bool crLf = bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n';
  bytes.remove_prefix(end + (crLf ? 2 : 1));
  return true;
}

}  // namespace

std::vector<std::string_view> SplitLines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  std::string_view line;
  while (TakeLine(bytes, line)) lines.push_back(line);
  return lines;
}

namespace {

constexpr std::size_t kBlock = 64;

// The 64 bytes from start on; past the end of the bytes, a copy of the last ones (if any) filled
// up with zero bytes, which are no line end.
const char* WholeBlock(std::string_view bytes, std::size_t start, std::array<char, kBlock>& tail) {
  if (start + kBlock <= bytes.size()) return bytes.data() + start;
  const std::string_view rest = bytes.substr(std::min(start, bytes.size()));
  tail.fill(0);
  std::memcpy(tail.data(), rest.data(), rest.size());
  return tail.data();
}

#if defined(__SSE2__)
// Sixteen bytes to a compare, and one bit of each byte of it gathered by movemask.
std::uint64_t BlockLineEndBits(const char* block) {
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  std::uint64_t bits = 0;
  for (std::size_t part = 0; part < kBlock / 16; ++part) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * part));
    const __m128i ends = _mm_or_si128(_mm_cmpeq_epi8(x, cr), _mm_cmpeq_epi8(x, lf));
    bits |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(ends)))
            << (16 * part);
  }
  return bits;
}
#endif

std::uint64_t PortableBlockLineEndBits(const char* block) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  constexpr std::uint64_t kLow = 0x7F * kOnes;
  // The high bit of each zero byte: the sum with 0x7F sets it for every other byte and never
  // carries into the next one.
  const auto zeros = [](std::uint64_t x) { return ~(((x & kLow) + kLow) | x | kLow); };
  std::uint64_t bits = 0;
  for (std::size_t word = 0; word < kBlock / 8; ++word) {
    std::uint64_t x = 0;
    std::memcpy(&x, block + 8 * word, sizeof x);
    // The first byte the lowest, whatever the machine's byte order.
    if constexpr (std::endian::native == std::endian::big) {
      std::uint64_t reversed = 0;
      for (int k = 0; k < 8; ++k, x >>= 8) reversed = (reversed << 8) | (x & 0xFFu);
      x = reversed;
    }
    const std::uint64_t ends = zeros(x ^ ('\r' * kOnes)) | zeros(x ^ ('\n' * kOnes));
    // One bit for each byte, gathered into the top byte: the high bit of byte k lands on bit
    // 56 + k, and no two of the other products meet, so nothing carries.
    bits |= (((ends >> 7) * 0x0102040810204080u) >> 56) << (8 * word);
  }
  return bits;
}

template <std::uint64_t (*kBlockBits)(const char*)>
void FillLineEndBits(std::string_view bytes, std::size_t start, std::span<std::uint64_t> bits) {
  std::array<char, kBlock> tail;
  for (std::uint64_t& word : bits) {
    word = kBlockBits(WholeBlock(bytes, start, tail));
    start += kBlock;
  }
}

}  // namespace

void LineEndBits(std::string_view bytes, std::size_t start, std::span<std::uint64_t> bits) {
#if defined(__SSE2__)
  FillLineEndBits<BlockLineEndBits>(bytes, start, bits);
#else
  FillLineEndBits<PortableBlockLineEndBits>(bytes, start, bits);
#endif
}

void PortableLineEndBits(std::string_view bytes, std::size_t start, std::span<std::uint64_t> bits) {
  FillLineEndBits<PortableBlockLineEndBits>(bytes, start, bits);
}

bool HoldsLineBreak(std::string_view text) {
  // A search for one character is memchr, a search for either of two goes byte by byte: the
  // presets of a settings file run to hundreds of kilobytes.
  return text.find('\n') != std::string_view::npos || text.find('\r') != std::string_view::npos;
}

void AppendEscaped(std::string& out, std::string_view text, std::string_view escaped) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  if (text.find_first_of(escaped) == std::string_view::npos) {
    out += text;
    return;
  }
  for (const char c : text) {
    if (escaped.find(c) == std::string_view::npos) {
      out += c;
      continue;
    }
    const auto byte = static_cast<unsigned char>(c);
    out += "\\x";
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0xF];
  }
}

std::vector<std::string_view> SplitFields(std::string_view text, char separator) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  for (std::size_t cut = text.find(separator); cut != std::string_view::npos;
       cut = text.find(separator, start)) {
    fields.push_back(text.substr(start, cut - start));
    start = cut + 1;
  }
  fields.push_back(text.substr(start));
  return fields;
}

std::string_view DropCharacters(std::string_view text, std::size_t count) {
  std::size_t i = 0;
  while (count > 0 && i < text.size()) {
    ++i;
    while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0u) == 0x80u) ++i;
    --count;
  }
  return text.substr(i);
}

}  // namespace marquell
