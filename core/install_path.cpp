/*
 * Judges an install path and brings the editor into line with the verdict. JudgeInstallPath only
 * looks, while CheckInstallPath acts: a path that is not usable hides the editor and leaves
 * settings and lists alone.
 */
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

InstallPathVerdict JudgeInstallPath(std::string_view installPath) {
  // The placeholder is never looked for on the disk, nor an empty path (a record "HLpath=" edited
  // by hand), which would name the current folder, whichever that is at the start.
  if (installPath.empty() || IsNoInstallPathMark(installPath)) {
    return InstallPathVerdict::NotChosen;
  }
  // The path is expected to end with a separator: "/hl/" leads to "/hl/cstrike/mapcycle.txt".
  if (!platform::FileExists(MapCyclePath(installPath))) return InstallPathVerdict::NoMapCycle;
  return InstallPathVerdict::Usable;
}

Problems CheckInstallPath(EditorState& editor) {
  switch (JudgeInstallPath(editor.InstallPath())) {
    case InstallPathVerdict::NotChosen:
      editor.SetEditorHiddenReason(std::string(texts::kNoInstallPathChosen));
      editor.SetEditorShown(false);
      return {};
    case InstallPathVerdict::NoMapCycle:
      editor.SetEditorHiddenReason(std::string(texts::kInstallPathRejected));
      editor.SetEditorShown(false);
      // A rejected path is no Problem: the hidden reason alone carries the message.
      return {};
    case InstallPathVerdict::Usable:
      break;
  }
  Problems problems;
  std::optional<Problem> failure =
      StoreSettingsRecord(editor.settings, 0, std::string(kInstallPathKey) + editor.InstallPath());
  // Passed on even when the write succeeded, since an empty outcome resets what was told before. A
  // failed write does not keep the lists from loading.
  Append(problems, editor.TellStoreProblemOnce(std::move(failure)));
  Append(problems, ListFolderMaps(editor));
  Append(problems, LoadMapCycle(editor));
  // Shown only after both loads, and also when they reported problems.
  editor.SetEditorShown(true);
  return problems;
}

}  // namespace marquell
