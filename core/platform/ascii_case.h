#pragma once

#include <string_view>

namespace marquell::platform {

// The ASCII letters in lower case; every other byte as it is. Inline, for the loops over every
// byte of many names.
inline char LowerAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Comparisons of system names (code sets, file extensions) with ASCII letter case ignored.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);
bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix);

}  // namespace marquell::platform
