#pragma once

#include <filesystem>
#include <string_view>

namespace marquell::fuzz {

// A folder of the fuzz run's own under $TMPDIR, or else in memory where the system has
// /dev/shm, removed at a normal exit.
const std::filesystem::path& ScratchFolder();

// Puts the bytes into the file, making it or emptying it first.
void WriteFile(const std::filesystem::path& file, std::string_view bytes);

}  // namespace marquell::fuzz
