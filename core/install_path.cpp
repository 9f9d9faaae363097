#include "core/install_path.h"

#include "core/editor_state.h"
#include "core/map_cycle.h"
#include "core/map_sources.h"
#include "core/platform/file_system.h"
#include "core/texts.h"

#include <utility>

namespace marquell {

namespace {

constexpr char kSep = platform::kPathSeparator;

}  // namespace

std::string MapCyclePath(std::string_view installPath) {
  return std::string(installPath) + "cstrike" + kSep + "mapcycle.txt";
}

std::string MapsFolderPath(std::string_view installPath) {
  return std::string(installPath) + "cstrike" + kSep + "maps" + kSep;
}

Problems CheckInstallPath(EditorState& editor) {
  if (editor.InstallPath() == kNoInstallPath) {
    editor.SetEditorHiddenReason(std::string(texts::kNoInstallPathChosen));
    editor.SetEditorShown(false);
    return {};
  }
  if (!platform::FileExists(MapCyclePath(editor.InstallPath()))) {
    editor.SetEditorHiddenReason(std::string(texts::kInstallPathRejected));
    editor.SetEditorShown(false);
    return {};
  }
  Problems problems;
  std::string& record = editor.settings.SettingsLines[0];
  std::string stored = std::exchange(record, std::string(kInstallPathKey) + editor.InstallPath());
  std::optional<Problem> failure = WriteSettings(editor.settings);
  // The table keeps what the file holds: a path that could not be stored is not kept either.
  if (failure) record = std::move(stored);
  Append(problems, editor.TellStoreProblemOnce(std::move(failure)));
  Append(problems, ListFolderMaps(editor));
  Append(problems, LoadMapCycle(editor));
  editor.SetEditorShown(true);
  return problems;
}

}  // namespace marquell
