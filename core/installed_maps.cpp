#include "core/installed_maps.h"

#include "core/map_sources.h"
#include "core/platform/ascii_case.h"
#include "core/platform/code_page.h"

#include <cstdint>

namespace marquell {

std::size_t InstalledMaps::CaseBlindHash::operator()(std::string_view name) const {
  // FNV-1a over the letters in lower case.
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : name) {
    hash = (hash ^ static_cast<unsigned char>(platform::LowerAscii(c))) * 1099511628211ull;
  }
  return static_cast<std::size_t>(hash);
}

bool InstalledMaps::CaseBlindEqual::operator()(std::string_view a, std::string_view b) const {
  return platform::EqualsIgnoringCase(a, b);
}

InstalledMaps::InstalledMaps(const std::vector<std::string>& names)
    : names_(names.begin(), names.end()) {}

bool InstalledMaps::Holds(std::string_view name) const { return names_.contains(name); }

InstalledMaps InstalledMapsOf(const std::vector<std::string>& mapFiles,
                              const platform::CodePage& codePage) {
  std::vector<std::string> names;
  names.reserve(mapFiles.size());
  for (const std::string& file : mapFiles) {
    std::optional<std::string> name =
        codePage.Encode(std::string_view(file).substr(0, file.size() - kMapFileSuffix.size()));
    if (name) names.push_back(std::move(*name));
  }
  return InstalledMaps(names);
}

}  // namespace marquell
