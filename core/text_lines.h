#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace marquell {

// What editors that save UTF-8 (Notepad) may put in front of a file.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// Cuts file bytes into lines without their line ends. CR LF, a lone LF and a lone CR each end a
// line; the bytes after the last line end make a last line only when there are some.
std::vector<std::string_view> SplitLines(std::string_view bytes);

// A word for each 64 bytes from start on, as many as bits holds: a bit for each byte that is a CR
// or an LF, the lowest for the first byte; bytes past the end count as none.
void LineEndBits(std::string_view bytes, std::size_t start, std::span<std::uint64_t> bits);
// The same in plain integer steps, which is what LineEndBits is where SSE2 is not: named, so
// that it is tested on machines that have SSE2 as well.
void PortableLineEndBits(std::string_view bytes, std::size_t start, std::span<std::uint64_t> bits);

// Gives take every line of the bytes that holds at least one byte, in order: the runs of bytes
// between line ends, which is what cutting at CR LF, LF and CR leaves once the empty lines are
// dropped. The line ends are found 64 bytes at a time, and the bytes between them are never
// looked at one by one.
template <typename Take>
void ForEachFilledLine(std::string_view bytes, Take take) {
  constexpr std::size_t kBlock = 64;
  // Where the last line that began starts. The bytes start as if after a line end.
  std::size_t start = 0;
  std::uint64_t endBefore = 1;
  // The line ends of several blocks are found in one call.
  std::array<std::uint64_t, 16> words;
  for (std::size_t block = 0; block < bytes.size(); block += kBlock) {
    const std::size_t word = block / kBlock % words.size();
    if (word == 0) LineEndBits(bytes, block, words);
    const std::uint64_t ends = words[word];
    const std::uint64_t afterEnds = (ends << 1) | endBefore;
    endBefore = ends >> 63;
    // A line starts at a byte after a line end that is none, and ends at a line end after a
    // byte that is none; the two take turns, so each end closes the start in front of it.
    std::uint64_t starts = ~ends & afterEnds;
    for (std::uint64_t lineEnds = ends & ~afterEnds; lineEnds != 0; lineEnds &= lineEnds - 1) {
      const int end = std::countr_zero(lineEnds);
      if (starts != 0 && std::countr_zero(starts) < end) {
        start = block + static_cast<std::size_t>(std::countr_zero(starts));
        starts &= starts - 1;
      }
      take(std::string_view(bytes.data() + start, block + static_cast<std::size_t>(end) - start));
    }
    // The start of a line that goes on into the next block (or, past the bytes, where the last
    // block is filled up, one that is never taken).
    if (starts != 0) start = block + static_cast<std::size_t>(std::countr_zero(starts));
  }
  if (!bytes.empty() && bytes.back() != '\r' && bytes.back() != '\n') take(bytes.substr(start));
}

// True when the text holds a CR or an LF, either of which ends a line.
bool HoldsLineBreak(std::string_view text);
// Appends the text with each byte that escaped holds shown as \xNN (hexadecimal, capitals): how
// the tool shows a character that would cut a line or a field of its output in two.
void AppendEscaped(std::string& out, std::string_view text, std::string_view escaped);
// Cuts text at every separator: two in a row give an empty field, and a trailing one an empty
// last field.
std::vector<std::string_view> SplitFields(std::string_view text, char separator);

// Moves past the first count characters of UTF-8 text (an undecodable byte counts as one).
std::string_view DropCharacters(std::string_view text, std::size_t count);

}  // namespace marquell
