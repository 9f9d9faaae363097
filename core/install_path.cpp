#include "core/install_path.h"

#include "core/form1_state.h"
#include "core/map_cycle.h"
#include "core/map_sources.h"
#include "core/platform/file_system.h"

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
  // The placeholder is never looked for on the disk.
  if (installPath == kNoInstallPath) return InstallPathVerdict::NotChosen;
  if (!platform::FileExists(MapCyclePath(installPath))) return InstallPathVerdict::NoMapCycle;
  return InstallPathVerdict::Usable;
}

Problems CheckInstallPath(Form1State& form) {
  switch (JudgeInstallPath(form.Label1())) {
    case InstallPathVerdict::NotChosen:
      form.SetLabel8(std::string(kNoPathMessage));
      form.SetFrame2Visible(false);
      return {};
    case InstallPathVerdict::NoMapCycle:
      form.SetLabel8(std::string(kPathRejectedMessage));
      form.SetFrame2Visible(false);
      return {};
    case InstallPathVerdict::Usable:
      break;
  }
  Problems problems;
  std::string& record = form.settings.SettingsLines[0];
  std::string stored = std::exchange(record, std::string(kInstallPathKey) + form.Label1());
  std::optional<Problem> failure = WriteSettings(form.settings);
  // The table keeps what the file holds: a path that could not be stored is not kept either.
  if (failure) record = std::move(stored);
  Append(problems, form.TellStoreProblemOnce(std::move(failure)));
  Append(problems, ListFolderMaps(form));
  Append(problems, LoadMapCycle(form));
  form.SetFrame2Visible(true);
  return problems;
}

}  // namespace marquell
