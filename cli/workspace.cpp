#include "cli/workspace.h"

#include "cli/exit_status.h"
#include "cli/terminal_output.h"

#include "core/folder_path.h"
#include "core/install_path.h"
#include "core/map_cycle.h"
#include "core/platform/file_system.h"
#include "core/platform/program_folder.h"
#include "core/settings_file.h"
#include "core/settings_location.h"
#include "core/texts.h"

#include <algorithm>
#include <utility>

namespace marquell::cli {

namespace {

// Where the settings file lies, as the window finds it.
std::string SettingsFilePath() { return ChooseSettingsFile(platform::ProgramFolder()); }

bool RefuseNoInstallPath() {
  Tell(texts::kNoInstallPathChosen);
  Tell(texts::kInstallOptionHint);
  return false;
}

}  // namespace

Workspace::Workspace(GlobalOptions options) : options_(std::move(options)) {}

const GlobalOptions& Workspace::Options() const { return options_; }

EditorState& Workspace::State() { return state_; }

bool Workspace::ReadSettingsFile() {
  if (settingsRead_) return true;
  Settings& settings = state_.settings;
  settings.SettingsPath = SettingsFilePath();
  settings.SettingsLines = DefaultSettingsLines();
  // A folder or another kind of thing of that name is no first start, nor a file in a folder that
  // the user may not look into: it is told unreadable.
  if (!platform::KnownMissing(settings.SettingsPath)) {
    if (std::optional<Problem> problem = ReadSettings(settings)) {
      Tell({*problem});
      return false;
    }
  }
  settingsRead_ = true;
  return true;
}

bool Workspace::OpenInstall() {
  std::string path;
  if (options_.install && options_.install->empty()) return RefuseNoInstallPath();
  if (options_.install) {
    // A folder named on the command line is a folder chosen, as the window's folder dialog
    // gives it.
    path = WithSeparatorAtEnd(*options_.install);
  } else {
    if (!ReadSettingsFile()) return false;
    path = std::string(StoredInstallPath(state_.settings));
  }
  switch (JudgeInstallPath(path)) {
    case InstallPathVerdict::NotChosen:
      return RefuseNoInstallPath();
    case InstallPathVerdict::NoMapCycle:
      Tell(texts::InstallPathRejected(MapCyclePath(path)));
      return false;
    case InstallPathVerdict::Usable:
      break;
  }
  state_.UseInstallPath(std::move(path));
  return true;
}

bool Workspace::LoadRotation() {
  const Problems problems = LoadMapCycle(state_);
  Tell(problems);
  return problems.empty();
}

bool Workspace::LoadRotationKeepingBytes(std::string& bytesRead) {
  const Problems problems = LoadMapCycleKeepingBytes(state_, bytesRead);
  Tell(problems);
  return problems.empty();
}

Problems Workspace::LoadAvailableMaps(std::optional<OfficialEdition> edition) {
  Problems problems = edition ? ShowOfficialMaps(state_, *edition) : ListFolderMaps(state_);
  Tell(problems);
  return problems;
}

bool Workspace::LoadAvailableMapsToLookUp(std::optional<OfficialEdition> edition) {
  return std::ranges::all_of(LoadAvailableMaps(edition), [](const Problem& problem) {
    return problem.kind == ProblemKind::MapsFolderTooLarge;
  });
}

int Workspace::SaveRotation() {
  // A dry run is refused where the save would be, so that a preview never promises more.
  if (options_.dryRun) {
    if (std::optional<Problem> refusal = MapCycleSaveRefusal(state_)) {
      Tell({*refusal});
      return kFailed;
    }
    PrintEntries(state_.rotation);
    return kSucceeded;
  }
  if (std::optional<Problem> problem = WriteMapCycle(state_)) {
    Tell({*problem});
    return kFailed;
  }
  return kSucceeded;
}

}  // namespace marquell::cli
