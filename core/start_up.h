#pragma once

#include "core/problem.h"

#include <string_view>

namespace marquell {

class Form1State;

// The Load of the main window: finds the settings file in the program's folder, reads it or
// creates it with defaults on a first start, and assigns the stored install path to Label1.
Problems StartUp(Form1State& form, std::string_view programFolder);

}  // namespace marquell
