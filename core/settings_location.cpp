/*
 * Settles on one path for the settings file by asking the file system. ChooseSettingsFile consults
 * InstalledCopy first; a yes rules out the program's own folder unless no user folder is known.
 */
#include "core/settings_location.h"

#include "core/platform/file_system.h"
#include "core/platform/user_config_folder.h"
#include "core/settings_file.h"

#include <string>

namespace marquell {

bool InstalledCopy(std::string_view programFolder) {
  // Trailing separators go first, so that "/usr/bin/" compares equal to "/usr/bin".
  constexpr char kSeparator = platform::kPathSeparator;
  while (programFolder.ends_with(kSeparator)) programFolder.remove_suffix(1);
#ifndef _WIN32
  for (const std::string_view system :
       {"/usr/bin", "/usr/local/bin", "/bin", "/usr/sbin", "/usr/local/sbin", "/sbin"}) {
    if (programFolder == system) return true;
  }
#endif
  const std::string bin = std::string(1, kSeparator) + "bin";
  if (!programFolder.ends_with(bin)) return false;
  // The + 1 keeps the separator in front of bin: "/opt/x/bin" gives "/opt/x/", which the loop
  // extends to "/opt/x/share/man/man1/".
  std::string manual(programFolder.substr(0, programFolder.size() - bin.size() + 1));
  for (const std::string_view part : {"share", "man", "man1"}) (manual += part) += kSeparator;
  return platform::FileExists(manual + "marquell.1.gz") ||
         platform::FileExists(manual + "marquell-cli.1.gz");
}

std::string ChooseSettingsFile(std::string_view programFolder) {
  std::string besideProgram = BuildSettingsPath(programFolder);
  const bool installed = InstalledCopy(programFolder);
  // An installed copy skips both probes, even with a settings file beside it.
  if (!installed &&
      (platform::FileExists(besideProgram) || platform::FolderTakesNewFiles(programFolder))) {
    return besideProgram;
  }
  const std::optional<std::string> userFolder = platform::UserConfigFolder();
  if (!userFolder) return besideProgram;
  return BuildSettingsPath(*userFolder);
}

}  // namespace marquell
