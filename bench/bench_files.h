#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Generated files for the benchmarks: map names, rotation files, map folders and settings files
// of any size, in a scratch folder of their own.
namespace marquell::bench {

// The largest list the tool holds, and the smaller sizes that the growth of each cost is
// measured against.
inline constexpr int kSmall = 1024;
inline constexpr int kMedium = 8192;
inline constexpr int kLarge = 32767;

// Map names as a server's maps folder holds them: a game-mode prefix, a word in mixed case and
// now and then a digit, each name apart from the others with letter case ignored too. The order
// is random; the same seed gives the same names, the smaller counts the first of the larger.
std::vector<std::string> MakeMapNames(int count, unsigned seed = 1);

// Writes each name followed by CR LF, as the tool writes its rotation.
void WriteRotationFile(const std::filesystem::path& file, const std::vector<std::string>& names);

// An install folder below the given one: cstrike/mapcycle.txt holding the rotation, and
// cstrike/maps/ holding one empty ".bsp" file for each map. Gives the install path as the tool
// keeps it, ending with the separator.
std::string MakeInstall(const std::filesystem::path& folder,
                        const std::vector<std::string>& rotation,
                        const std::vector<std::string>& maps);

// A settings file for the install path: each preset slot holds the given number of maps (the
// first names, rotated by the slot number), or the empty record when it is zero.
void WriteSettingsFile(const std::filesystem::path& file, const std::string& installPath,
                       const std::vector<std::string>& names, int mapsPerPreset);

}  // namespace marquell::bench
