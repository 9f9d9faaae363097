#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace marquell {

// Cuts file bytes into lines without their line ends. CR LF, a lone LF and a lone CR each end a
// line; the bytes after the last line end make a last line only when there are some.
std::vector<std::string_view> SplitLines(std::string_view bytes);
// The same one line at a time: cuts the next line off the front of bytes, and gives false when
// none is left.
bool TakeLine(std::string_view& bytes, std::string_view& line);

// A bit for each of the 64 bytes from start on that is a CR or an LF, the lowest for the byte at
// start; bytes past the end count as none.
std::uint64_t LineEndBits(std::string_view bytes, std::size_t start);

// Gives take every line of the bytes that holds at least one byte, in order: the runs of bytes
// between line ends, which is what cutting at CR LF, LF and CR leaves once the empty lines are
// dropped. The line ends are found 64 bytes at a time, and the bytes between them are never
// looked at one by one.
template <typename Take>
void ForEachFilledLine(std::string_view bytes, Take take) {
  constexpr std::size_t kBlock = 64;
  std::size_t start = 0;
  for (std::size_t block = 0; block < bytes.size(); block += kBlock) {
    for (std::uint64_t ends = LineEndBits(bytes, block); ends != 0; ends &= ends - 1) {
      const std::size_t end = block + static_cast<std::size_t>(std::countr_zero(ends));
      if (end > start) take(bytes.substr(start, end - start));
      start = end + 1;
    }
  }
  if (start < bytes.size()) take(bytes.substr(start));
}

// True when the text holds a CR or an LF, either of which ends a line.
bool HoldsLineBreak(std::string_view text);
// Cuts text at every separator: two in a row give an empty field, and a trailing one an empty
// last field.
std::vector<std::string_view> SplitFields(std::string_view text, char separator);

// Moves past the first count characters of UTF-8 text (an undecodable byte counts as one).
std::string_view DropCharacters(std::string_view text, std::size_t count);

}  // namespace marquell
