#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace marquell::fuzz {

// A folder of the fuzz run's own under $TMPDIR, or else in memory where the system has
// /dev/shm, removed at a normal exit.
const std::filesystem::path& ScratchFolder();

// Stops the run as a finding when a property of the tool does not hold.
void Check(bool holds);

// Puts the bytes into the file, making it or emptying it first.
void WriteFile(const std::filesystem::path& file, std::string_view bytes);
// The file's bytes as they are now.
std::string ReadFile(const std::filesystem::path& file);

}  // namespace marquell::fuzz
