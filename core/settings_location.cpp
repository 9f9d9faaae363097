#include "core/settings_location.h"

#include "core/platform/file_system.h"
#include "core/platform/user_config_folder.h"
#include "core/settings_file.h"

namespace marquell {

std::string ChooseSettingsFile(std::string_view programFolder) {
  std::string besideProgram = BuildSettingsPath(programFolder);
  if (platform::FileExists(besideProgram) || platform::FolderTakesNewFiles(programFolder)) {
    return besideProgram;
  }
  const std::optional<std::string> userFolder = platform::UserConfigFolder();
  if (!userFolder) return besideProgram;
  return BuildSettingsPath(*userFolder);
}

}  // namespace marquell
