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
  std::vector<std::string> maps = ListingOfMapsFolder(editor, problems).MapFiles();
  const std::vector<std::uint32_t> order = MapTextOrder(
      maps.size(), [&maps](std::size_t i) -> const std::string& { return maps[i]; }, FileListLess);
  const int fitting = static_cast<int>(std::min<std::size_t>(maps.size(), MapList::kMaxCount));
  // The list takes the rows in one change, so the window redraws once.
  std::vector<MapList::Entry> rows;
  rows.reserve(static_cast<std::size_t>(std::max(fitting, 1)));
  for (int i = 0; i < fitting; ++i) {
    std::string& name = maps[order[static_cast<std::size_t>(i)]];
    name.resize(name.size() - kMapFileSuffix.size());
    rows.push_back(MapList::Entry{std::move(name), false});
  }
  if (maps.empty()) rows.push_back(MapList::Entry{std::string(texts::kNoMapsRow), false});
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
