#pragma once

#include "cli/workspace.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The commands of the command line. Each gives the exit status; the parser has checked the form
// of its arguments.
namespace marquell::cli {

int RunList(Workspace& workspace);
int RunMaps(Workspace& workspace, std::optional<OfficialEdition> edition);
int RunSort(Workspace& workspace, bool reverse);
int RunShuffle(Workspace& workspace, std::optional<std::uint64_t> seed);
// With names, each is added as the window adds a map chosen alone, in the order given; with
// all, every available map is added at once.
int RunAdd(Workspace& workspace, const std::vector<std::string>& maps, bool all,
           std::optional<OfficialEdition> edition);
int RunRemove(Workspace& workspace, const std::vector<std::string>& maps);
int RunClear(Workspace& workspace);

int RunPresets(Workspace& workspace);
// The slot as typed, so that a slot out of range is told in the tool's own words.
int RunPresetShow(Workspace& workspace, const std::string& slot);
int RunPresetLoad(Workspace& workspace, const std::string& slot);
int RunPresetSave(Workspace& workspace, const std::string& slot, const std::string& name);
int RunPresetClear(Workspace& workspace, const std::string& slot);

int RunCheck(Workspace& workspace);

}  // namespace marquell::cli
