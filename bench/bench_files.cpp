/*
 * Generates benchmark input in two stages: a seeded generator draws distinct map names in memory,
 * then the writers turn such lists into a rotation file, an install folder and a settings file.
 * The install path that MakeInstall returns is what WriteSettingsFile expects for its first
 * record. The rotation and settings files are assembled whole in a string and go through one
 * writer, which throws when a write fails.
 */
#include "bench_files.h"

#include "core/settings_file.h"

#include <array>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string_view>
#include <unordered_set>

namespace marquell::bench {

namespace {

constexpr std::array<std::string_view, 10> kPrefixes = {"de_", "cs_", "as_", "aim_", "awp_",
                                                        "fy_", "ka_", "he_", "zm_",  "surf_"};

void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  // An output stream creates no folders, so the parent must exist before the open.
  std::filesystem::create_directories(file.parent_path());
  // Binary mode keeps Windows from turning each CR LF into CR CR LF.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

std::vector<std::string> MakeMapNames(int count, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> prefix(0, static_cast<int>(kPrefixes.size()) - 1);
  std::uniform_int_distribution<int> length(3, 12);
  std::uniform_int_distribution<int> letter(0, 25);
  std::uniform_int_distribution<int> oneIn(0, 5);
  std::uniform_int_distribution<int> digit(0, 9);
  std::vector<std::string> names;
  names.reserve(static_cast<std::size_t>(count));
  // Names equal but for letter case are drawn again, so the lengths do not depend on the count.
  std::unordered_set<std::string> folded;
  while (static_cast<int>(names.size()) < count) {
    std::string name(kPrefixes[static_cast<std::size_t>(prefix(random))]);
    for (int k = length(random); k > 0; --k) {
      // About one letter in six is upper case: an offset of 3 gives 'D' then, and 'd' otherwise.
      name += static_cast<char>((oneIn(random) == 0 ? 'A' : 'a') + letter(random));
    }
    if (oneIn(random) == 0) {
      name += '_';
      name += static_cast<char>('0' + digit(random));
    }
    std::string key = name;
    for (char& c : key) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    // The folded key decides, the mixed-case name is kept: after "de_Abc", a drawn "de_aBC" fails
    // the insert and the loop draws again.
    if (folded.insert(std::move(key)).second) names.push_back(std::move(name));
  }
  return names;
}

void WriteRotationFile(const std::filesystem::path& file, const std::vector<std::string>& names) {
  std::string bytes;
  for (const std::string& name : names) {
    bytes += name;
    bytes += "\r\n";
  }
  WriteBytes(file, bytes);
}

std::string MakeInstall(const std::filesystem::path& folder,
                        const std::vector<std::string>& rotation,
                        const std::vector<std::string>& maps) {
  WriteRotationFile(folder / "cstrike" / "mapcycle.txt", rotation);
  const std::filesystem::path mapsFolder = folder / "cstrike" / "maps";
  std::filesystem::create_directories(mapsFolder);
  for (const std::string& map : maps) {
    // The temporary stream closes at the end of the statement, so a large map list doesn't pile up
    // open files.
    std::ofstream(mapsFolder / (map + ".bsp"), std::ios::binary | std::ios::trunc);
  }
  return (folder / "").string();
}

void WriteSettingsFile(const std::filesystem::path& file, const std::string& installPath,
                       const std::vector<std::string>& names, int mapsPerPreset) {
  std::array<std::string, kSettingsRecordCount> lines = DefaultSettingsLines();
  lines[0] = std::string(kInstallPathKey) + installPath;
  // Otherwise the default records stay; the check for names also keeps the modulo below from
  // dividing by zero.
  if (mapsPerPreset > 0 && !names.empty()) {
    for (int slot = 1; slot < kSettingsRecordCount; ++slot) {
      std::string record = "Preset " + std::to_string(slot);
      for (int i = 0; i < mapsPerPreset; ++i) {
        record += ',';
        // Wraps round short lists: slot 4 with five names and three maps takes indexes 4, 0 and 1.
        record += names[static_cast<std::size_t>(slot + i) % names.size()];
      }
      lines[static_cast<std::size_t>(slot)] = std::move(record);
    }
  }
  std::string bytes;
  for (const std::string& line : lines) {
    bytes += line;
    bytes += "\r\n";
  }
  WriteBytes(file, bytes);
}

}  // namespace marquell::bench
