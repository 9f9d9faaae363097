#pragma once

#include <string_view>

namespace marquell {

// The order of a sorted list box: texts compared with letter case ignored. ASCII letters are
// folded to lower case, so "(" sorts in front of digits and digits in front of letters; every
// other byte of the UTF-8 text compares by its value.
int CompareMapText(std::string_view a, std::string_view b);

// True when a sorts strictly in front of b.
inline bool MapTextLess(std::string_view a, std::string_view b) { return CompareMapText(a, b) < 0; }

}  // namespace marquell
