#pragma once

#include <string>
#include <string_view>

namespace marquell {

// Where the settings file lives, decided once at start-up so that every part of the tool uses
// the same file. Beside the program when a settings file is already there or the program's
// folder takes new files, so that a copy unpacked into a folder of its own keeps its settings
// with it; otherwise, and always for an installed copy (InstalledCopy), in the user's
// configuration folder, which the first write makes. With no such folder known, beside the
// program all the same.
std::string ChooseSettingsFile(std::string_view programFolder);

// Whether the program lies where installing puts it: in one of the system's own program folders
// (/usr/bin, /usr/local/bin and the like, on POSIX), or in the bin folder of a prefix whose
// share/man/man1 holds the manual page of the window or of the command line (a system may be
// set up to leave manual pages out). Such a folder is the system's, which root may write in: a
// settings file there would be every user's.
bool InstalledCopy(std::string_view programFolder);

}  // namespace marquell
