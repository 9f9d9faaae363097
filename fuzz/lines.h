#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace marquell::fuzz {

// The lines of file bytes without their ends, cut here on their own so that the targets check
// the tool's reader against a second reading: CR LF, a lone LF and a lone CR each end a line;
// what follows the last line end is a line when it is not empty.
inline std::vector<std::string> CutLines(std::string_view bytes) {
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' || bytes[i] == '\n') {
      if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
      lines.emplace_back();
    } else {
      lines.back() += bytes[i];
    }
  }
  if (lines.back().empty()) lines.pop_back();
  return lines;
}

}  // namespace marquell::fuzz
