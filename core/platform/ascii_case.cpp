/*
 * Compares names byte by byte with only ASCII letters folded, so bytes of 0x80 and above must
 * match exactly.
 */
#include "core/platform/ascii_case.h"

#include <algorithm>

namespace marquell::platform {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix) {
  // The length test comes first, as the subtraction would wrap for a shorter text.
  return text.size() >= suffix.size() &&
         EqualsIgnoringCase(text.substr(text.size() - suffix.size()), suffix);
}

}  // namespace marquell::platform
