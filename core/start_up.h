#pragma once

#include "core/problem.h"

#include <string>

namespace marquell {

class Form1State;

// The Load of the main window: reads the settings file at the path given (ChooseSettingsFile
// decides it) or creates it with defaults on a first start, and assigns the stored install path
// to Label1.
Problems StartUp(Form1State& form, std::string settingsPath);

}  // namespace marquell
