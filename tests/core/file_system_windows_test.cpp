/*
 * Tries what is particular to the file layer on Windows: hidden and system attributes, both kinds
 * of slash, patterns, short names, Chinese names and the system's own error codes. The fixture
 * gives each test a new TempFolder and two ways to name something in it: Text gives the string
 * that the file layer takes, Native the path for the std::filesystem and Win32 calls that set the
 * scene. Files made read-only are set back to normal before their test ends, since Windows refuses
 * to delete them otherwise.
 */
#include "temp_folder.h"

#include "core/platform/file_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>
#include <windows.h>

namespace marquell::platform {
namespace {

using testing::PathText;
using testing::TempFolder;

// Code page 1252 has none of these characters, so a call that went through the narrow Windows
// functions would lose the name in a run with that code page.
constexpr std::string_view kChineseFolder = "半條命";

// Sets the whole set of attributes, not one more beside the old ones. The ASSERT leaves only this
// helper: after a failure the test goes on, but counts as failed.
void SetAttributes(const std::filesystem::path& path, DWORD attributes) {
  ASSERT_TRUE(SetFileAttributesW(path.c_str(), attributes)) << GetLastError();
}

// The names in the folder that begin with the given name: a file and what was made beside it.
std::set<std::string> NamesIn(const std::filesystem::path& folder, std::string_view start = {}) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::string name = PathText(entry.path().filename());
    // Every name starts with the empty text, so without a second argument the whole folder is
    // listed.
    if (name.starts_with(start)) names.insert(std::move(name));
  }
  return names;
}

// Makes a comparison independent of the order in which the folder was read. A set also swallows
// duplicates, so a test that cares about them must look at the size of the vector.
std::set<std::string> Sorted(const std::vector<std::string>& names) {
  return {names.begin(), names.end()};
}

// Another program that holds the file open and lets nobody delete or rename it.
class HeldOpen {
 public:
  // Only reading is shared. Without FILE_SHARE_WRITE and FILE_SHARE_DELETE, Windows refuses others
  // to write, rename or delete the file until the handle is closed. A constructor cannot report
  // failure to the test, which therefore has to ask Valid.
  explicit HeldOpen(const std::filesystem::path& path)
      : handle_(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  ~HeldOpen() {
    // CreateFileW reports failure with INVALID_HANDLE_VALUE, which is not null, so a test against
    // nullptr would not catch it.
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  // A copy would close the same handle a second time.
  HeldOpen(const HeldOpen&) = delete;
  HeldOpen& operator=(const HeldOpen&) = delete;
  bool Valid() const { return handle_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE handle_;
};

class WindowsFileSystemTest : public ::testing::Test {
 protected:
  // The u8string makes the path read the name as UTF-8 and not in the ANSI code page. An empty
  // name adds a closing separator to the path, so a further name can be put straight after
  // Text("").
  std::string Text(std::string_view relative) const {
    return PathText(folder_.Path() /
                    std::filesystem::path(std::u8string(relative.begin(), relative.end())));
  }
  std::filesystem::path Native(std::string_view relative) const {
    return folder_.Path() / std::filesystem::path(std::u8string(relative.begin(), relative.end()));
  }

  TempFolder folder_;
};

TEST_F(WindowsFileSystemTest, FileExistsAsksForAFileOfExactlyThatName) {
  folder_.Write("cstrike\\mapcycle.txt", "de_dust\r\n");
  folder_.Write("mapcycle.txt\\inside", "");  // a folder named like the file
  EXPECT_TRUE(FileExists(Text("cstrike\\mapcycle.txt")));
  EXPECT_TRUE(FileExists(Text("cstrike/mapcycle.txt")));
  EXPECT_FALSE(FileExists(Text("mapcycle.txt")));
  EXPECT_FALSE(FileExists(Text("cstrike")));
  EXPECT_FALSE(FileExists(Text("cstrike\\mapcycle.tx")));
  // Patterns are not searched for.
  EXPECT_FALSE(FileExists(Text("cstrike\\*.txt")));
  // FindFirstFileW would take both names as patterns and find mapcycle.txt, so its success alone
  // does not prove that a file of that name exists.
  EXPECT_FALSE(FileExists(Text("cstrike\\mapcycle.tx?")));
  EXPECT_FALSE(FileExists(Text("cstrike\\mapcycle.txt") + std::string(1, '\0') + "x"));
  // An undecodable byte kept from a settings file names no file.
  EXPECT_FALSE(FileExists(Text("cstrike\\") + "\xED\xB2\xA4"));
}

TEST_F(WindowsFileSystemTest, FileExistsInAFolderWithAChineseName) {
  folder_.Write(std::string(kChineseFolder) + "\\cstrike\\mapcycle.txt", "");
  const std::string install = Text(kChineseFolder) + "\\";
  EXPECT_TRUE(FileExists(install + "cstrike\\mapcycle.txt"));
  EXPECT_FALSE(FileExists(install + "cstrike\\maps.txt"));
}

TEST_F(WindowsFileSystemTest, HiddenAndSystemFilesAreNotVisible) {
  for (const char* name : {"plain.bsp", "hidden.bsp", "system.bsp", "readonly.bsp"}) {
    folder_.Write(name, "BSP");
  }
  std::filesystem::create_directory(Native("folder.bsp"));
  SetAttributes(Native("hidden.bsp"), FILE_ATTRIBUTE_HIDDEN);
  SetAttributes(Native("system.bsp"), FILE_ATTRIBUTE_SYSTEM);
  SetAttributes(Native("readonly.bsp"), FILE_ATTRIBUTE_READONLY);

  FolderScan scan;
  ASSERT_EQ(ScanFolder(Text(""), ".bsp", scan), std::nullopt);
  // Read-only does not hide a file, and folder.bsp is left out because it is a folder.
  EXPECT_EQ(Sorted(scan.matches), (std::set<std::string>{"plain.bsp", "readonly.bsp"}));
  // They are files all the same.
  EXPECT_TRUE(FileExists(Text("hidden.bsp")));
  EXPECT_TRUE(FileExists(Text("system.bsp")));

  SetAttributes(Native("readonly.bsp"), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(WindowsFileSystemTest, ScanListsVisibleFilesMatchedOnTheirLongNames) {
  // The last part of the names tries the suffix. Where the disk keeps short names,
  // LongFileNameOfAMap.bsp1 also has one whose ending is cut to .BSP, and a Windows search for
  // "*.bsp" looks at short names too. Such a search would list it, so the long name has to be
  // compared as well.
  for (const char* name : {"de_dust.bsp", "Cs_Office.BSP", "readme.txt", "hidden.bsp", "system.bsp",
                           "x.bspx", "LongFileNameOfAMap.bsp1", "de_dust.bsp.txt"}) {
    folder_.Write(std::string("maps\\") + name, "BSP");
  }
  std::filesystem::create_directory(Native("maps\\folder.bsp"));
  SetAttributes(Native("maps\\hidden.bsp"), FILE_ATTRIBUTE_HIDDEN);
  SetAttributes(Native("maps\\system.bsp"), FILE_ATTRIBUTE_SYSTEM);

  FolderScan scan;
  EXPECT_EQ(ScanFolder(Text("maps") + "\\", ".bsp", scan), std::nullopt);
  EXPECT_TRUE(scan.holdsFiles);
  EXPECT_EQ(Sorted(scan.matches), (std::set<std::string>{"Cs_Office.BSP", "de_dust.bsp"}));

  // The same without the closing backslash.
  EXPECT_EQ(ScanFolder(Text("maps"), ".bsp", scan), std::nullopt);
  // Counted on the vector, not through Sorted: names left over from the first scan would make four
  // here, and a set would hide them.
  EXPECT_EQ(scan.matches.size(), 2u);
}

TEST_F(WindowsFileSystemTest, ScanOfFoldersHiddenAndSystemFilesHoldsNoFiles) {
  folder_.Write("maps\\hidden.bsp", "BSP");
  folder_.Write("maps\\system.txt", "");
  // Neither a folder with the suffix nor files with a hidden or system mark may make the folder
  // count as holding files.
  std::filesystem::create_directory(Native("maps\\sub.bsp"));
  SetAttributes(Native("maps\\hidden.bsp"), FILE_ATTRIBUTE_HIDDEN);
  SetAttributes(Native("maps\\system.txt"), FILE_ATTRIBUTE_SYSTEM);

  FolderScan scan;
  EXPECT_EQ(ScanFolder(Text("maps") + "\\", ".bsp", scan), std::nullopt);
  EXPECT_FALSE(scan.holdsFiles);
  EXPECT_TRUE(scan.matches.empty());
}

TEST_F(WindowsFileSystemTest, ScanOfAFolderThatIsNotThereIsEmptyWithoutError) {
  folder_.Write("file.txt", "");
  // Four ways for a folder not to be there: nothing has the name, a file has it, the name holds a
  // character that Windows forbids, or it holds an undecodable byte.
  for (const std::string& folder : {Text("missing") + "\\", Text("file.txt") + "\\",
                                    Text("a<b") + "\\", Text("") + "\xED\xB2\xA4\\"}) {
    FolderScan scan;
    // Set beforehand to show that the scan clears it, even when there is nothing to read.
    scan.holdsFiles = true;
    EXPECT_EQ(ScanFolder(folder, ".bsp", scan), std::nullopt) << folder;
    EXPECT_FALSE(scan.holdsFiles) << folder;
  }
}

TEST_F(WindowsFileSystemTest, ScanGivesChineseNamesAsUtf8) {
  const std::string maps = std::string(kChineseFolder) + "\\cstrike\\maps\\";
  folder_.Write(maps + "地圖.bsp", "BSP");
  folder_.Write(maps + "de_dust.bsp", "BSP");
  FolderScan scan;
  EXPECT_EQ(ScanFolder(Text(maps), ".bsp", scan), std::nullopt);
  EXPECT_EQ(Sorted(scan.matches), (std::set<std::string>{"de_dust.bsp", "地圖.bsp"}));
}

TEST_F(WindowsFileSystemTest, ReadWholeFileGivesTheBytesUnchanged) {
  // The 26 bytes are 9 for the first line, 10 for the second, 2 that are not valid UTF-8, the NUL,
  // and 4 for the end. The mixed line ends and the lone \r would show a read in text mode, which
  // turns \r\n into \n.
  const std::string bytes("de_dust\r\nas_oilrig\n\xA5\xBC\0end\r", 26);
  folder_.Write(std::string(kChineseFolder) + "\\mapcycle.txt", bytes);
  std::string read;
  EXPECT_EQ(ReadWholeFile(Text(kChineseFolder) + "\\mapcycle.txt", read), std::nullopt);
  EXPECT_EQ(read, bytes);
}

TEST_F(WindowsFileSystemTest, ReadWholeFileTellsTheSystemsError) {
  // Filled beforehand, so that the empty check below shows that a failed read clears it.
  std::string read = "old";
  const std::optional<IoError> error = ReadWholeFile(Text("missing.txt"), read);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->step, IoStep::Open);
  EXPECT_EQ(error->code, ERROR_FILE_NOT_FOUND);
  EXPECT_TRUE(read.empty());

  std::filesystem::create_directory(Native("folder"));
  EXPECT_TRUE(ReadWholeFile(Text("folder"), read));
}

TEST_F(WindowsFileSystemTest, ReplaceFileCreatesAndReplacesLeavingNoOtherFile) {
  const std::string target = Text(kChineseFolder) + "\\設定.ini";
  // The folder has to be there first, since ReplaceWholeFile does not make it.
  std::filesystem::create_directory(Native(kChineseFolder));
  EXPECT_EQ(ReplaceWholeFile(target, "first\r\n"), std::nullopt);
  EXPECT_EQ(folder_.Read(std::string(kChineseFolder) + "\\設定.ini"), "first\r\n");
  EXPECT_EQ(ReplaceWholeFile(target, "second"), std::nullopt);
  EXPECT_EQ(folder_.Read(std::string(kChineseFolder) + "\\設定.ini"), "second");
  // No bytes at all is a content like any other: the file stays and becomes empty.
  EXPECT_EQ(ReplaceWholeFile(target, ""), std::nullopt);
  EXPECT_EQ(folder_.Read(std::string(kChineseFolder) + "\\設定.ini"), "");
  EXPECT_EQ(NamesIn(Native(kChineseFolder)), (std::set<std::string>{"設定.ini"}));
}

TEST_F(WindowsFileSystemTest, ReplaceFileKeepsAFileHiddenOrSystem) {
  for (const DWORD marks : {DWORD{FILE_ATTRIBUTE_HIDDEN}, DWORD{FILE_ATTRIBUTE_SYSTEM},
                            DWORD{FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM}}) {
    // The trace shows the marks as a number: 2 for hidden, 4 for system, 6 for both.
    SCOPED_TRACE(marks);
    folder_.Write("mapcycle.txt", "old");
    SetAttributes(Native("mapcycle.txt"), marks);
    EXPECT_EQ(ReplaceWholeFile(Text("mapcycle.txt"), "new"), std::nullopt);
    EXPECT_EQ(folder_.Read("mapcycle.txt"), "new");
    const DWORD attributes = GetFileAttributesW(Native("mapcycle.txt").c_str());
    // The mask leaves out other attributes, such as the archive mark that Windows sets on written
    // files.
    EXPECT_EQ(attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM), marks);
    // The next round writes the same name, and Windows can refuse to create a file anew over one
    // that is hidden or system.
    SetAttributes(Native("mapcycle.txt"), FILE_ATTRIBUTE_NORMAL);
  }
}

// When the replacing fails, the old file stays as it was and the new bytes leave no file behind.
// (Wine's ReplaceFileW itself leaves an empty "rf*.tmp" after a failure; that one is not ours.)
TEST_F(WindowsFileSystemTest, FailedReplaceKeepsTheOldFileWhole) {
  folder_.Write("held.ini", "old held");
  folder_.Write("readonly.ini", "old read-only");
  SetAttributes(Native("readonly.ini"), FILE_ATTRIBUTE_READONLY);
  std::filesystem::create_directory(Native("folder.ini"));

  {
    // The inner block lets go of the file before its content and neighbours are checked below.
    HeldOpen held(Native("held.ini"));
    ASSERT_TRUE(held.Valid());
    const std::optional<IoError> error = ReplaceWholeFile(Text("held.ini"), "new");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->step, IoStep::Replace);
    EXPECT_NE(error->code, 0);
  }
  const std::optional<IoError> readOnly = ReplaceWholeFile(Text("readonly.ini"), "new");
  ASSERT_TRUE(readOnly);
  // A read-only target is refused at an earlier step than a held one: Create, not Replace.
  EXPECT_EQ(readOnly->step, IoStep::Create);
  EXPECT_EQ(readOnly->code, ERROR_ACCESS_DENIED);
  const std::optional<IoError> folder = ReplaceWholeFile(Text("folder.ini"), "new");
  ASSERT_TRUE(folder);
  EXPECT_EQ(folder->code, ERROR_ACCESS_DENIED);

  EXPECT_EQ(folder_.Read("held.ini"), "old held");
  EXPECT_EQ(folder_.Read("readonly.ini"), "old read-only");
  EXPECT_TRUE(std::filesystem::is_empty(Native("folder.ini")));
  for (const char* name : {"held.ini", "readonly.ini", "folder.ini"}) {
    // Looks only at names that begin with the target's own, where a helper file made beside it
    // would show. The "rf*.tmp" of Wine begins with none of the three and does not disturb the
    // check.
    EXPECT_EQ(NamesIn(folder_.Path(), name), std::set<std::string>{name});
  }
  SetAttributes(Native("readonly.ini"), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(WindowsFileSystemTest, ReplaceFileInAMissingFolderFailsAtCreation) {
  const std::optional<IoError> error = ReplaceWholeFile(Text("missing\\QORTEN.ini"), "x");
  ASSERT_TRUE(error);
  EXPECT_EQ(error->step, IoStep::Create);
  // Windows tells a missing folder on the way (path not found) from a missing file in an existing
  // folder (file not found, as in the read test above).
  EXPECT_EQ(error->code, ERROR_PATH_NOT_FOUND);
  EXPECT_TRUE(std::filesystem::is_empty(folder_.Path()));
}

}  // namespace
}  // namespace marquell::platform
