#pragma once

#include "core/problem.h"

#include <string_view>

namespace marquell {

class Form1State;

inline constexpr std::string_view kNoMapsRow = "(找不到任何地圖檔)";
inline constexpr std::string_view kNotFoundMarker = "(找不到) -> ";

// The two built-in lists of the official maps of Counter-Strike.
enum class OfficialEdition { Online, Retail };
std::string_view OfficialMapNames(OfficialEdition edition);

// Replaces List1 with the maps of the install path's maps folder (its "*.bsp" files, ascending
// with letter case ignored), or the no-maps row, then refreshes its summary.
Problems ListFolderMaps(Form1State& form);

// Replaces List1 with an official list in sorted order: a not-found row for each map that has no
// file in the maps folder, letter case ignored, and every name. Then refreshes its summary.
Problems ShowOfficialMaps(Form1State& form, OfficialEdition edition);

}  // namespace marquell
