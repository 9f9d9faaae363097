#pragma once

#include <string>

namespace marquell::platform {

// The folder of the running program, without a trailing separator except for a drive root.
std::string ProgramFolder();

}  // namespace marquell::platform
