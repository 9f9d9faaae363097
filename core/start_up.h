#pragma once

#include "core/problem.h"

#include <string>

namespace marquell {

class EditorState;

// What the main window does when it is made: reads the settings file at the path given
// (ChooseSettingsFile decides it) or creates it with defaults on a first start, and changes the
// install path to the stored one (EditorState::ChangeInstallPathAndReload).
Problems StartUp(EditorState& editor, std::string settingsPath);

}  // namespace marquell
