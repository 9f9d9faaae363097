// Writes the files that compare.sh measures on.
//
// Usage: marquell-bench-files FOLDER MAPS ROTATION PRESET_MAPS
// Makes FOLDER/install/ (cstrike/mapcycle.txt with ROTATION lines, cstrike/maps/ with MAPS map
// files) and FOLDER/program/QORTEN.ini naming that install, its ten presets holding PRESET_MAPS
// maps each (the empty record for 0). The rotation holds the map names in random order.

#include "bench_files.h"

#include "core/settings_file.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

int main(int argc, char* argv[]) {
  using namespace marquell::bench;
  if (argc != 5) {
    std::fputs("usage: marquell-bench-files FOLDER MAPS ROTATION PRESET_MAPS\n", stderr);
    return EXIT_FAILURE;
  }
  try {
    const std::filesystem::path folder = argv[1];
    const int maps = std::stoi(argv[2]);
    const int rotation = std::stoi(argv[3]);
    const int presetMaps = std::stoi(argv[4]);
    const std::vector<std::string> names = MakeMapNames(std::max(maps, rotation));
    const std::vector<std::string> mapNames(names.begin(), names.begin() + maps);
    const std::vector<std::string> rotationNames(names.begin(), names.begin() + rotation);
    const std::string installPath = MakeInstall(folder / "install", rotationNames, mapNames);
    WriteSettingsFile(folder / "program" / std::string(marquell::kSettingsFileName), installPath,
                      names, presetMaps);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "marquell-bench-files: %s\n", error.what());
    return EXIT_FAILURE;
  }
  return EXIT_SUCCESS;
}
