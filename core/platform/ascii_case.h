#pragma once

#include <string>
#include <string_view>

namespace marquell::platform {

// Comparisons of system names (code sets, file extensions) with ASCII letter case ignored.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);
bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix);
// The text with the ASCII capitals A to Z in lower case and every other byte as it is.
std::string LowerAsciiCase(std::string_view text);

}  // namespace marquell::platform
