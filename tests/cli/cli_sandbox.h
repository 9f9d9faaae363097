#pragma once

#include "program_run.h"

#include "core/temp_folder.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace marquell::testing {

// A throwaway world for one run of marquell-cli: a copy of the program in a folder of its own
// (where it finds its settings file, QORTEN.ini, as the window does) and an install folder
// beside it. Texts of the run name the install folder as {install}, its rotation file as
// {mapcycle}, its maps folder as {maps} and the settings file as {settings}.
class CliSandbox {
 public:
  CliSandbox();

  // The install folder as the tool names it, ending with the separator.
  const std::string& Install() const { return install_; }
  std::string MapCyclePath() const;

  void WriteMapCycle(std::string_view bytes) const;
  void WriteMap(std::string_view name) const;
  void MakeMapsFolder() const;
  void WriteSettings(std::string_view bytes) const;
  // A folder where the settings file belongs.
  void MakeSettingsFolder() const;
  std::string ReadMapCycle() const;
  // Nothing when the program folder holds no settings file.
  std::optional<std::string> ReadSettings() const;

  // Runs the program, or its build with the fault seam when faults are given
  // ("Read=5,Replace=28"), with {install} in the arguments replaced; its standard output goes
  // to the output file where one is given.
  ProgramRun Run(const std::vector<std::string>& arguments, std::string_view faults = {},
                 const std::filesystem::path& output = {}) const;
  // {install}, {folder} (the install folder without its separator), {mapcycle}, {maps},
  // {settings} and {cstrike} ("cstrike" and the separator) replaced in an expected text.
  std::string Expand(std::string_view text) const;

 private:
  TempFolder folder_;
  std::string install_;
};

}  // namespace marquell::testing
