#pragma once

#include <string_view>
#include <vector>

namespace marquell {

// Cuts file bytes into lines without their line ends. CR LF, a lone LF and a lone CR each end a
// line; the bytes after the last line end make a last line only when there are some.
std::vector<std::string_view> SplitLines(std::string_view bytes);
// The same one line at a time: cuts the next line off the front of bytes, and gives false when
// none is left.
bool TakeLine(std::string_view& bytes, std::string_view& line);

// True when the text holds a CR or an LF, either of which ends a line.
bool HoldsLineBreak(std::string_view text);
// Cuts text at every separator: two in a row give an empty field, and a trailing one an empty
// last field.
std::vector<std::string_view> SplitFields(std::string_view text, char separator);

// Moves past the first count characters of UTF-8 text (an undecodable byte counts as one).
std::string_view DropCharacters(std::string_view text, std::size_t count);

}  // namespace marquell
