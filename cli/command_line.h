#pragma once

#include <string>
#include <vector>

namespace marquell::cli {

// Parses the arguments after the program's name (UTF-8), runs the command they name and gives
// the exit status; --help of the program or of a command prints its help.
int RunCommandLine(std::vector<std::string> arguments);

}  // namespace marquell::cli
