#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace marquell::testing {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // The folder as the tool writes an install path: ending with the separator.
  std::string WithSeparator() const;

  // Writes bytes to a file below the folder, making the folders on the way. Relative paths are
  // UTF-8 text.
  std::filesystem::path Write(std::string_view relative, std::string_view bytes) const;
  std::string Read(std::string_view relative) const;

 private:
  std::filesystem::path path_;
};

// Whether the Windows build runs under Wine. Wine looks every new file name up through the whole
// folder, so a folder of tens of thousands of files takes minutes to make there.
bool RunsUnderWine();

// A path as the core's text, UTF-8 (on Windows the path's wide characters, not the ANSI code page).
std::string PathText(const std::filesystem::path& path);

// Waits until the folder's stamp can vouch for a listing of it (platform::SettledFolderStamp), as
// that of a folder that nobody has changed for some seconds; false when it has not after ten.
bool WaitForSettledStamp(const std::filesystem::path& folder);

// An install folder holding cstrike/mapcycle.txt with the given bytes and the given map files.
std::filesystem::path MakeInstall(const TempFolder& folder, std::string_view mapCycle,
                                  std::initializer_list<std::string_view> mapFiles = {});

}  // namespace marquell::testing
