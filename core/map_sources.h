#pragma once

#include "core/problem.h"

#include <string_view>

namespace marquell {

class EditorState;

// The end of a map file's name, letter case ignored; the map's name is the rest.
inline constexpr std::string_view kMapFileSuffix = ".bsp";

// The two built-in lists of the official maps of Counter-Strike.
enum class OfficialEdition { Online, Retail };

// Both sources look at the maps folder and read it again unless its last listing still holds
// (EditorState::ReadMapsFolderUnlessUnchanged); the editor's installed maps are the maps of that
// listing, all of them, past the list's bound too.

// Replaces the available maps with the maps of the install path's maps folder (its "*.bsp" files,
// ascending with letter case ignored), or the no-maps row, then refreshes its count.
Problems ListFolderMaps(EditorState& editor);

// Replaces the available maps with an official list in sorted order: a not-found row for each map
// that has no file in the maps folder, letter case ignored, and every name. Then refreshes its
// count.
Problems ShowOfficialMaps(EditorState& editor, OfficialEdition edition);

}  // namespace marquell
