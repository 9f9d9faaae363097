#pragma once

#include "core/editor_state.h"
#include "core/map_sources.h"

#include <optional>
#include <string>

namespace marquell::cli {

// The options that every command takes.
struct GlobalOptions {
  std::optional<std::string> install;
  bool dryRun = false;
};

// The editor's state for one command. Each step reads what the command needs, tells what went
// wrong on standard error and gives false then; nothing is written before every step has passed.
class Workspace {
 public:
  explicit Workspace(GlobalOptions options);

  const GlobalOptions& Options() const;
  EditorState& State();

  // The settings file where the window finds it. A file that is not there gives the records of
  // a first start, and nothing is made.
  bool ReadSettingsFile();
  // The install path of --install, or the one that the settings file holds, judged as the
  // window's path check judges it; it is never stored.
  bool OpenInstall();
  // The rotation from the rotation file, whole: a file longer than the list can hold is refused.
  bool LoadRotation();
  // The same, keeping a copy of the file's bytes as read.
  bool LoadRotationKeepingBytes(std::string& bytesRead);
  // The available maps: the maps folder's, or an official list. Gives the problems, which it
  // has told.
  Problems LoadAvailableMaps(std::optional<OfficialEdition> edition);
  // The same for a command that looks maps up in them: false where they could not be read. A
  // maps folder of more maps than a list holds gives the first of them, told: an add finds only
  // those, while the server's reading still knows every map of the folder as installed.
  bool LoadAvailableMapsToLookUp(std::optional<OfficialEdition> edition);

  // Writes the rotation to the rotation file with the crash-safe save, or with --dry-run prints
  // it instead. Gives the exit status.
  int SaveRotation();

 private:
  GlobalOptions options_;
  EditorState state_;
  bool settingsRead_ = false;
};

}  // namespace marquell::cli
