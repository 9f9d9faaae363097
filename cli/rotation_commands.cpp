#include "cli/commands.h"
#include "cli/exit_status.h"
#include "cli/terminal_output.h"

#include "core/map_transfer.h"
#include "core/platform/ascii_case.h"
#include "core/rotation_order.h"
#include "core/summaries.h"
#include "core/texts.h"

#include <algorithm>
#include <utility>

namespace marquell::cli {

namespace {

// The row of the available maps that is this map as it is written, else as the server finds its
// file, letter case ignored (a file DE_Inferno.BSP is the map de_inferno); a warning row is none.
std::optional<int> AvailableRow(const MapList& available, std::string_view map) {
  const ListEntries& rows = available.Entries();
  for (const bool exact : {true, false}) {
    const auto found = std::find_if(rows.begin(), rows.end(), [&](ListEntries::View row) {
      const bool same = exact ? row.text == map : platform::EqualsIgnoringCase(row.text, map);
      return same && !IsWarningRow(row.text);
    });
    if (found != rows.end()) return static_cast<int>(found - rows.begin());
  }
  return std::nullopt;
}

bool InRotation(const MapList& rotation, std::string_view map) {
  const ListEntries& entries = rotation.Entries();
  return std::any_of(entries.begin(), entries.end(),
                     [map](ListEntries::View entry) { return entry.text == map; });
}

int Refuse(const Problems& problems) {
  Tell(problems);
  Tell(texts::kMapCycleUnchanged);
  return kFailed;
}

// The available rows of the maps, in the order given; every name that is none is told.
std::optional<std::vector<int>> RowsOf(const MapList& available,
                                       const std::vector<std::string>& maps) {
  std::vector<int> rows;
  bool allFound = true;
  for (const std::string& map : maps) {
    if (const std::optional<int> row = AvailableRow(available, map)) {
      rows.push_back(*row);
    } else {
      Tell(texts::MapNotAvailable(map));
      allFound = false;
    }
  }
  if (!allFound) return std::nullopt;
  return rows;
}

}  // namespace

int RunList(Workspace& workspace) {
  // A file longer than the rotation holds lists nothing: its front alone, redirected into a
  // backup, would be a cut copy of it.
  if (!workspace.OpenInstall() || !workspace.LoadRotation()) return kFailed;
  PrintEntries(workspace.State().rotation);
  return kSucceeded;
}

int RunMaps(Workspace& workspace, std::optional<OfficialEdition> edition) {
  if (!workspace.OpenInstall()) return kFailed;
  const Problems problems = workspace.LoadAvailableMaps(edition);
  // A folder that could not be read lists nothing: its placeholder rows would tell of a folder
  // without those maps.
  const bool unread = std::ranges::any_of(problems, [](const Problem& problem) {
    return problem.kind == ProblemKind::MapsFolderUnreadable;
  });
  if (!unread) PrintEntries(workspace.State().availableMaps);
  return problems.empty() ? kSucceeded : kFailed;
}

int RunSort(Workspace& workspace, bool reverse) {
  if (!workspace.OpenInstall() || !workspace.LoadRotation()) return kFailed;
  if (reverse) {
    SortDescending(workspace.State().rotation);
  } else {
    SortAscending(workspace.State().rotation);
  }
  return workspace.SaveRotation();
}

int RunShuffle(Workspace& workspace, std::optional<std::uint64_t> seed) {
  if (!workspace.OpenInstall() || !workspace.LoadRotation()) return kFailed;
  if (seed) {
    SortRandom(workspace.State().rotation, *seed);
  } else {
    SortRandom(workspace.State().rotation);
  }
  return workspace.SaveRotation();
}

int RunAdd(Workspace& workspace, const std::vector<std::string>& maps, bool all,
           std::optional<OfficialEdition> edition) {
  if (!workspace.OpenInstall() || !workspace.LoadRotation()) return kFailed;
  // All of a maps folder cut short would be a part of it.
  if (all ? !workspace.LoadAvailableMaps(edition).empty()
          : !workspace.LoadAvailableMapsToLookUp(edition)) {
    return Refuse({});
  }
  EditorState& state = workspace.State();
  if (all) {
    const int before = state.rotation.ListCount();
    if (std::optional<Problem> problem = AddAll(state)) return Refuse({*problem});
    // A maps folder without maps (a script pointed at the wrong install folder) adds nothing.
    if (state.rotation.ListCount() == before) {
      Tell(texts::kNoMapsToAdd);
      return Refuse({});
    }
    return workspace.SaveRotation();
  }
  const std::optional<std::vector<int>> rows = RowsOf(state.availableMaps, maps);
  if (!rows) return Refuse({});
  // Told for the whole request: the adds one by one would tell only the maps after the last
  // that fits, which reads as if the others were added.
  const int room = MapList::kMaxCount - state.rotation.ListCount();
  if (std::cmp_greater(rows->size(), room)) {
    Tell(texts::NoRoomForMaps(room, rows->size()));
    return Refuse({});
  }
  for (const int row : *rows) {
    SelectNone(state.availableMaps);
    state.availableMaps.Selected(row, true);
    if (std::optional<Problem> problem = AddSelected(state)) return Refuse({*problem});
  }
  return workspace.SaveRotation();
}

int RunRemove(Workspace& workspace, const std::vector<std::string>& maps) {
  if (!workspace.OpenInstall() || !workspace.LoadRotation()) return kFailed;
  MapList& rotation = workspace.State().rotation;
  bool allFound = true;
  for (const std::string& map : maps) {
    if (InRotation(rotation, map)) continue;
    Tell(texts::MapNotInRotation(map));
    allFound = false;
  }
  if (!allFound) return Refuse({});
  SelectNone(rotation);
  for (int i = 0; i < rotation.ListCount(); ++i) {
    const bool named = std::find(maps.begin(), maps.end(), rotation.ItemAt(i)) != maps.end();
    if (named) rotation.Selected(i, true);
  }
  RemoveSelected(workspace.State());
  return workspace.SaveRotation();
}

// The old entries are not needed: a file too long or unreadable is cleared all the same.
int RunClear(Workspace& workspace) {
  if (!workspace.OpenInstall()) return kFailed;
  RemoveAll(workspace.State());
  return workspace.SaveRotation();
}

}  // namespace marquell::cli
