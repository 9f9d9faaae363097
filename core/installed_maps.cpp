#include "core/installed_maps.h"

#include "core/map_sources.h"
#include "core/platform/ascii_case.h"
#include "core/platform/code_page.h"

#include <algorithm>
#include <bit>

namespace marquell {

namespace {

// FNV-1a over the letters in lower case.
std::uint64_t LowerCaseHash(std::string_view name) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : name) {
    hash = (hash ^ static_cast<unsigned char>(platform::LowerAscii(c))) * 1099511628211ull;
  }
  return hash;
}

}  // namespace

InstalledMaps::InstalledMaps(const std::vector<std::string>& names) {
  if (names.empty()) return;
  // At most half full, so that probes stay short.
  slots_.resize(std::bit_ceil(names.size() * 2));
  for (const std::string& name : names) {
    const std::uint64_t hash = LowerCaseHash(name);
    Slot& slot = slots_[SlotOf(name, hash)];
    if (slot.used) continue;
    slot = Slot{hash, static_cast<std::uint32_t>(lowerCaseNames_.size()),
                static_cast<std::uint32_t>(name.size()), true};
    std::transform(name.begin(), name.end(), std::back_inserter(lowerCaseNames_),
                   platform::LowerAscii);
  }
}

bool InstalledMaps::Holds(std::string_view name) const {
  return !slots_.empty() && slots_[SlotOf(name, LowerCaseHash(name))].used;
}

std::size_t InstalledMaps::SlotOf(std::string_view name, std::uint64_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
    const Slot& slot = slots_[at];
    if (!slot.used) return at;
    if (slot.hash == hash && slot.size == name.size() &&
        std::equal(name.begin(), name.end(), lowerCaseNames_.begin() + slot.offset,
                   [](char a, char b) { return platform::LowerAscii(a) == b; })) {
      return at;
    }
  }
}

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
