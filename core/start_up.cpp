#include "core/start_up.h"

#include "core/editor_state.h"
#include "core/platform/file_system.h"
#include "core/texts.h"

#include <utility>

namespace marquell {

Problems StartUp(EditorState& editor, std::string settingsPath) {
  Settings& settings = editor.settings;
  settings.SettingsPath = std::move(settingsPath);
  if (platform::FileExists(settings.SettingsPath)) {
    Problems problems;
    // Should the file fail to read, the tool goes on as on a first start, without a path; the
    // file is then kept from being written over with these defaults (fileNotRead).
    settings.SettingsLines = DefaultSettingsLines();
    Append(problems, ReadSettings(settings));
    Append(problems, editor.ChangeInstallPathAndReload(std::string(StoredInstallPath(settings))));
    return problems;
  }
  Problems problems = editor.ChangeInstallPathAndReload(std::string(texts::kNoInstallPath));
  settings.SettingsLines = DefaultSettingsLines();
  settings.SettingsLines[0] = std::string(kInstallPathKey) + editor.InstallPath();
  Append(problems, editor.TellStoreProblemOnce(WriteSettings(settings)));
  return problems;
}

}  // namespace marquell
