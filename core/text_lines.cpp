#include "core/text_lines.h"

#include <algorithm>

namespace marquell {

std::vector<std::string_view> SplitLines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  std::string_view line;
  while (TakeLine(bytes, line)) lines.push_back(line);
  return lines;
}

bool TakeLine(std::string_view& bytes, std::string_view& line) {
  if (bytes.empty()) return false;
  // CR and LF lie below every printable byte, so most bytes take a single test.
  const auto lineEnd = std::find_if(bytes.begin(), bytes.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte <= '\r' && (byte == '\r' || byte == '\n');
  });
  const auto end = static_cast<std::size_t>(lineEnd - bytes.begin());
  line = bytes.substr(0, end);
  if (end == bytes.size()) {
    bytes = {};
    return true;
  }
  const bool crLf = bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n';
  bytes.remove_prefix(end + (crLf ? 2 : 1));
  return true;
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
