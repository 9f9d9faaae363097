#pragma once

#include "core/problem.h"

#include <string_view>

namespace marquell {

class EditorState;

// The Load of the main window: finds the settings file in the program's folder, reads it or
// creates it with defaults on a first start, and changes the install path to
// the stored one (EditorState::ChangeInstallPath).
Problems StartUp(EditorState& editor, std::string_view programFolder);

}  // namespace marquell
