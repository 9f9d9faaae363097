/*
 * Fills the list of available maps from one of two sources: the map files found in the install
 * path's maps folder, or a fixed set of names looked up in that folder's listing. Both ways get
 * the listing through ListingOfMapsFolder, which adds a read failure to the caller's problems and
 * still returns the listing, so the list is rebuilt either way. Both refresh the shown count once
 * the rows are in place, then return the problems gathered.
 */
#include "core/map_sources.h"

#include "core/editor_state.h"
#include "core/install_path.h"
#include "core/installed_maps.h"
#include "core/map_order.h"
#include "core/map_text_sort.h"
#include "core/summaries.h"
#include "core/text_lines.h"
#include "core/texts.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace marquell {

namespace {

constexpr std::string_view kOnlineMaps =
    "as_highrise,as_oilrig,as_tundra,cs_747,cs_arabstreets,cs_assault,cs_backalley,cs_estate,"
    "cs_italy,cs_militia,cs_office,cs_siege,de_aztec,de_cbble,de_dust,de_foption,de_nuke,"
    "de_prodigy,de_train,de_vegas";
constexpr std::string_view kRetailMaps =
    "as_oilrig,cs_747,cs_assault,cs_backalley,cs_italy,cs_militia,cs_office,cs_siege,de_aztec,"
    "de_cbble,de_dust,de_prodigy,de_train";

std::string_view OfficialMapNames(OfficialEdition edition) {
  return edition == OfficialEdition::Online ? kOnlineMaps : kRetailMaps;
}

// The listing of the install path's maps folder, which may read the folder (see
// EditorState::ReadMapsFolderUnlessUnchanged); a folder that cannot be read is told.
const MapsFolderListing& ListingOfMapsFolder(EditorState& editor, Problems& problems) {
  const MapsFolderListing& listing = editor.ReadMapsFolderUnlessUnchanged();
  if (listing.ReadError()) {
    problems.push_back(Problem{ProblemKind::MapsFolderUnreadable,
                               MapsFolderPath(editor.InstallPath()),
                               listing.ReadError(),
                               {}});
  }
  return listing;
}

}  // namespace

Problems ListFolderMaps(EditorState& editor) {
  const std::string folder = MapsFolderPath(editor.InstallPath());
  Problems problems;
  const std::vector<std::string>& maps = ListingOfMapsFolder(editor, problems).MapFiles();
  // The order is a row of indexes into maps, so the kept names are sorted without being moved.
  // FileListLess ties only identical names, so the rows do not depend on the order in which the
  // folder gave them.
  const std::vector<std::uint32_t> order = MapTextOrder(
      maps.size(), [&maps](std::size_t i) -> const std::string& { return maps[i]; }, FileListLess);
  // The cut comes after the sort, so the names last in order are the ones left out: of 32770 files
  // 32767 fit, and the problem below carries "3".
  const int fitting = static_cast<int>(std::min<std::size_t>(maps.size(), MapList::kMaxCount));
  // The rows are built whole from the kept listing, which stays as it is, and the list takes
  // them in one change, so the window redraws once.
  ListEntries rows;
  // An upper bound: the names count with their suffix, and the no-maps row counts even when it is
  // not used.
  std::size_t bytes = texts::kNoMapsRow.size();
  for (const std::string& name : maps) bytes += name.size();
  rows.MakeRoom(static_cast<std::size_t>(std::max(fitting, 1)), bytes);
  for (int i = 0; i < fitting; ++i) {
    const std::string_view name = maps[order[static_cast<std::size_t>(i)]];
    // The suffix is cut by its length alone, which counts on MapFiles giving only names that end
    // in it.
    rows.Append(name.substr(0, name.size() - kMapFileSuffix.size()), false);
  }
  if (maps.empty()) rows.Append(texts::kNoMapsRow, false);
  editor.availableMaps.Assign(std::move(rows));
  if (maps.size() > static_cast<std::size_t>(fitting)) {
    problems.push_back(Problem{ProblemKind::MapsFolderTooLarge,
                               folder,
                               {},
                               std::to_string(maps.size() - static_cast<std::size_t>(fitting))});
  }
  ShowAvailableMapsCount(editor);
  return problems;
}

Problems ShowOfficialMaps(EditorState& editor, OfficialEdition edition) {
  MapList& list = editor.availableMaps;
  Problems problems;
  const InstalledMaps& installed = ListingOfMapsFolder(editor, problems).Installed();
  const std::vector<std::string_view> names = SplitFields(OfficialMapNames(edition), ',');
  // Unlike the single Assign in ListFolderMaps, Clear and each AddItem that succeeds report a
  // change of their own.
  list.Clear();
  for (const std::string_view name : names) {
    // The official names are ASCII, the same bytes in every code page.
    if (!installed.Holds(name)) {
      list.AddItem(std::string(texts::kNotFoundMarker) + std::string(name));
    }
    list.AddItem(std::string(name));
  }
  ShowAvailableMapsCount(editor);
  return problems;
}

}  // namespace marquell
