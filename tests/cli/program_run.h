#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace marquell::testing {

// What one run of a program gave.
struct ProgramRun {
  int exitStatus = -1;
  std::string out;
  std::string err;
};

// Runs the program with the arguments (UTF-8 text), with its standard output and error caught
// in files of the folder, and waits for it. The program inherits this process's environment.
// Where an output file is given, the standard output goes there and is not read back.
ProgramRun RunProgram(const std::filesystem::path& program,
                      const std::vector<std::string>& arguments,
                      const std::filesystem::path& folder,
                      const std::filesystem::path& output = {});

}  // namespace marquell::testing
