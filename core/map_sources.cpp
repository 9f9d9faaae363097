#include "core/map_sources.h"

#include "core/form1_state.h"
#include "core/install_path.h"
#include "core/map_order.h"
#include "core/platform/file_system.h"
#include "core/summaries.h"

#include <algorithm>
#include <string>
#include <vector>

namespace marquell {

namespace {

constexpr std::string_view kMapSuffix = ".bsp";

constexpr std::string_view kOnlineMaps =
    "as_highrise,as_oilrig,as_tundra,cs_747,cs_arabstreets,cs_assault,cs_backalley,cs_estate,"
    "cs_italy,cs_militia,cs_office,cs_siege,de_aztec,de_cbble,de_dust,de_foption,de_nuke,"
    "de_prodigy,de_train,de_vegas";
constexpr std::string_view kRetailMaps =
    "as_oilrig,cs_747,cs_assault,cs_backalley,cs_italy,cs_militia,cs_office,cs_siege,de_aztec,"
    "de_cbble,de_dust,de_prodigy,de_train";

// File1's order: ascending with letter case ignored; names equal but for case keep a fixed
// order between them.
bool FileListLess(const std::string& a, const std::string& b) {
  const int order = CompareMapText(a, b);
  return order != 0 ? order < 0 : a < b;
}

std::vector<std::string_view> SplitNames(std::string_view names) {
  std::vector<std::string_view> result;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = names.find(',', start);
    result.push_back(names.substr(start, comma - start));
    if (comma == std::string_view::npos) return result;
    start = comma + 1;
  }
}

}  // namespace

std::string_view OfficialMapNames(OfficialEdition edition) {
  return edition == OfficialEdition::Online ? kOnlineMaps : kRetailMaps;
}

Problems ListFolderMaps(Form1State& form) {
  MapList& list = form.List1;
  list.Clear();
  const std::string folder = MapsFolderPath(form.Label1());
  Problems problems;
  platform::FolderScan scan;
  if (auto error = platform::ScanFolder(folder, kMapSuffix, scan)) {
    problems.push_back(Problem{ProblemKind::MapsFolderUnreadable, folder, error, {}});
    scan = {};
  }
  std::vector<std::string>& maps = scan.matches;
  if (!scan.holdsFiles) maps.clear();
  std::sort(maps.begin(), maps.end(), FileListLess);
  const int fitting = static_cast<int>(std::min<std::size_t>(maps.size(), MapList::kMaxCount));
  for (int i = 0; i < fitting; ++i) {
    std::string& name = maps[static_cast<std::size_t>(i)];
    name.resize(name.size() - kMapSuffix.size());
    list.SetAt(i, std::move(name));
  }
  if (maps.empty()) list.SetAt(0, std::string(kNoMapsRow));
  if (maps.size() > static_cast<std::size_t>(fitting)) {
    problems.push_back(Problem{ProblemKind::MapsFolderTooLarge,
                               folder,
                               {},
                               std::to_string(maps.size() - static_cast<std::size_t>(fitting))});
  }
  ShowList1Count(form);
  return problems;
}

void ShowOfficialMaps(Form1State& form, OfficialEdition edition) {
  MapList& list = form.List1;
  const std::string folder = MapsFolderPath(form.Label1());
  const std::vector<std::string_view> names = SplitNames(OfficialMapNames(edition));
  list.Clear();
  for (const std::string_view name : names) {
    const std::string file = folder + std::string(name) + std::string(kMapSuffix);
    if (!platform::VisibleFileExists(file)) {
      list.AddItem(std::string(kNotFoundMarker) + std::string(name));
    }
    list.AddItem(std::string(name));
  }
  ShowList1Count(form);
}

}  // namespace marquell
