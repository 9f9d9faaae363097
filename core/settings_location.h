#pragma once

#include <string>
#include <string_view>

namespace marquell {

// Where the settings file lives, decided once at start-up so that every part of the tool uses
// the same file. Beside the program when a settings file is already there or the program's
// folder takes new files, so that a copy unpacked into a folder of its own keeps its settings
// with it; otherwise, as for an installed copy, in the user's configuration folder, which the
// first write makes. With no such folder known, beside the program all the same.
std::string ChooseSettingsFile(std::string_view programFolder);

}  // namespace marquell
