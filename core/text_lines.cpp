#include "core/text_lines.h"

namespace marquell {

std::vector<std::string_view> SplitLines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  std::string_view line;
  while (TakeLine(bytes, line)) lines.push_back(line);
  return lines;
}

bool TakeLine(std::string_view& bytes, std::string_view& line) {
  if (bytes.empty()) return false;
  std::size_t end = 0;
  while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n') ++end;
  line = bytes.substr(0, end);
  if (end == bytes.size()) {
    bytes = {};
    return true;
  }
  const bool crLf = bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n';
  bytes.remove_prefix(end + (crLf ? 2 : 1));
  return true;
}

bool HoldsLineBreak(std::string_view text) {
  return text.find_first_of("\r\n") != std::string_view::npos;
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
