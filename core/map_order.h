#pragma once

#include <cstdint>
#include <string_view>

namespace marquell {

// The order of a sorted list box: texts compared with letter case ignored. ASCII letters are
// folded to lower case, so "(" sorts in front of digits and digits in front of letters; every
// other byte of the UTF-8 text compares by its value.
int CompareMapText(std::string_view a, std::string_view b);

// True when a sorts strictly in front of b.
inline bool MapTextLess(std::string_view a, std::string_view b) { return CompareMapText(a, b) < 0; }

// The order of a folder's listing (its files, its subfolders): ascending with letter case ignored;
// names equal but for case keep a fixed order between them.
bool FileListLess(std::string_view a, std::string_view b);

// The first eight bytes of the text as CompareMapText sees them, in one number, the bytes past
// its end as zero. Where the keys of two texts differ they order the texts as CompareMapText
// does; where they are equal, the whole texts decide.
std::uint64_t MapTextKey(std::string_view text);

}  // namespace marquell
