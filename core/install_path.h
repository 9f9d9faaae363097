#pragma once

#include "core/problem.h"

#include <string>
#include <string_view>

namespace marquell {

class EditorState;

// The files below the install path, glued to it without a separator of their own: the path is
// expected to end with one.
std::string MapCyclePath(std::string_view installPath);
std::string MapsFolderPath(std::string_view installPath);

// What the path check finds in an install path, before it changes anything.
enum class InstallPathVerdict { NotChosen, NoMapCycle, Usable };
InstallPathVerdict JudgeInstallPath(std::string_view installPath);

// The path check of ChangeInstallPathAndReload: hides the editor and says why, or stores the path
// in the settings file, refills both lists and shows the editor.
Problems CheckInstallPath(EditorState& editor);

}  // namespace marquell
