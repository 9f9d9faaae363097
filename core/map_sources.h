#pragma once

#include "core/problem.h"

#include <string_view>

namespace marquell {

class Form1State;

inline constexpr std::string_view kNoMapsRow = "(找不到任何地圖檔)";
inline constexpr std::string_view kNotFoundMarker = "(找不到) -> ";
// The end of a map file's name, letter case ignored; the map's name is the rest.
inline constexpr std::string_view kMapFileSuffix = ".bsp";

// The two built-in lists of the official maps of Counter-Strike.
enum class OfficialEdition { Online, Retail };
std::string_view OfficialMapNames(OfficialEdition edition);

// Replaces List1 with the maps of the install path's maps folder (its "*.bsp" files, ascending
// with letter case ignored), or the no-maps row, then refreshes its summary.
Problems ListFolderMaps(Form1State& form);

// Replaces List1 with an official list in sorted order: a not-found row for each map whose file
// is missing, and every name. Then refreshes its summary.
void ShowOfficialMaps(Form1State& form, OfficialEdition edition);

}  // namespace marquell
