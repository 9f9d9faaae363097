#include "core/installed_maps.h"

#include "core/install_path.h"
#include "core/map_sources.h"
#include "core/platform/ascii_case.h"
#include "core/platform/code_page.h"
#include "core/platform/file_system.h"

namespace marquell {

InstalledMaps::InstalledMaps(const std::vector<std::string>& names) {
  lowerCaseNames_.reserve(names.size());
  for (const std::string& name : names) lowerCaseNames_.insert(platform::LowerAsciiCase(name));
}

bool InstalledMaps::Holds(std::string_view name) const {
  return lowerCaseNames_.contains(platform::LowerAsciiCase(name));
}

InstalledMaps ScanInstalledMaps(std::string_view installPath, const platform::CodePage& codePage) {
  platform::FolderScan scan;
  if (platform::ScanFolder(MapsFolderPath(installPath), kMapFileSuffix, scan)) return {};
  std::vector<std::string> names;
  names.reserve(scan.matches.size());
  for (const std::string& file : scan.matches) {
    std::optional<std::string> name =
        codePage.Encode(std::string_view(file).substr(0, file.size() - kMapFileSuffix.size()));
    if (name) names.push_back(std::move(*name));
  }
  return InstalledMaps(names);
}

}  // namespace marquell
