#include "core/platform/long_path_windows.h"

#include "temp_folder.h"

#include "core/platform/file_system.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <windows.h>

namespace marquell::platform {
namespace {

using testing::PathText;
using testing::TempFolder;

// A path of at least that many characters: the folder, then folders of 50 letters each.
std::wstring Deep(std::wstring folder, std::size_t length) {
  while (folder.size() < length) folder += L"\\" + std::wstring(50, L'h');
  return folder;
}

TEST(LongPathFormTest, ShortPathsAreGivenAsTheyAre) {
  const std::wstring paths[] = {LR"(C:\Games\Half-Life\QORTEN.ini)", L"relative/mapcycle.txt",
                                Deep(L"C:", MAX_PATH - 60), L""};
  for (const std::wstring& path : paths) EXPECT_EQ(LongPathForm(path), path);
}

TEST(LongPathFormTest, LongPathsTakeTheExtendedFormWithBackslashesOnly) {
  const std::wstring deep = Deep(L"", 300);
  struct Case {
    std::wstring path;
    std::wstring form;
  } cases[] = {
      {L"C:\\Games" + deep, L"\\\\?\\C:\\Games" + deep},
      {L"C:/Games" + deep + L"/./x/../mapcycle.txt",
       L"\\\\?\\C:\\Games" + deep + L"\\mapcycle.txt"},
      {L"\\\\server\\share" + deep, L"\\\\?\\UNC\\server\\share" + deep},
      {L"\\\\?\\C:\\Games" + deep, L"\\\\?\\C:\\Games" + deep},
  };
  for (const Case& c : cases) EXPECT_EQ(LongPathForm(c.path), c.form);
}

// The install folder of a user who keeps games deep in a folder tree: past MAX_PATH, which
// Windows refuses in the plain form unless long paths are turned on for the whole system.
TEST(LongPathFileSystemTest, FilesPastMaxPathAreWrittenReadAndListed) {
  TempFolder folder;
  const std::wstring deep = Deep(folder.Path().wstring(), MAX_PATH + 40);
  std::filesystem::create_directories(LR"(\\?\)" + deep);
  const std::string maps = PathText(deep) + "\\maps";
  const std::string mapCycle = PathText(deep) + "\\mapcycle.txt";

  ASSERT_FALSE(ReplaceWholeFile(mapCycle, "de_dust\r\n"));
  ASSERT_FALSE(ReplaceWholeFile(mapCycle, "cs_office\r\n"));
  std::string bytes;
  ASSERT_FALSE(ReadWholeFile(mapCycle, bytes));
  EXPECT_EQ(bytes, "cs_office\r\n");
  EXPECT_TRUE(FileExists(mapCycle));

  std::filesystem::create_directories(LR"(\\?\)" + deep + L"\\maps");
  ASSERT_FALSE(ReplaceWholeFile(maps + "\\de_dust.bsp", "BSP"));
  FolderScan scan;
  ASSERT_FALSE(ScanFolder(maps, ".bsp", scan));
  EXPECT_TRUE(scan.holdsFiles);
  ASSERT_EQ(scan.matches.size(), 1u);
  EXPECT_EQ(scan.matches[0], "de_dust.bsp");
}

}  // namespace
}  // namespace marquell::platform
