/*
 * Compares texts byte by byte with ASCII case folded, the shorter first when it begins the other;
 * FileListLess adds a tie-break.
 */
#include "core/map_order.h"

#include "core/platform/ascii_case.h"

#include <algorithm>

namespace marquell {

namespace {

unsigned char FoldCase(char c) { return static_cast<unsigned char>(platform::LowerAscii(c)); }

}  // namespace

int CompareMapText(std::string_view a, std::string_view b) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    const unsigned char x = FoldCase(a[i]);
    const unsigned char y = FoldCase(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

bool FileListLess(std::string_view a, std::string_view b) {
  const int order = CompareMapText(a, b);
  // "De_dust" and "de_dust" compare as 0, so the raw bytes decide: 'D' (0x44) puts "De_dust" in
  // front.
  return order != 0 ? order < 0 : a < b;
}

}  // namespace marquell
