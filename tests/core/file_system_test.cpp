/*
 * Tries the file layer on real files, mostly in a TempFolder that the test makes for itself. The
 * calls that can fail give back an optional error, so ASSERT_FALSE around one means that it
 * succeeded, and ASSERT_TRUE that there is an error whose step and code can be looked at. Tests
 * that need POSIX permissions, a removed current folder or names hidden by a leading dot are left
 * out on Windows.
 */
#include "core/platform/file_system.h"

#include "temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>
#ifndef _WIN32
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace marquell::platform {
namespace {

using marquell::testing::TempFolder;

std::string PathOf(const std::filesystem::path& path) { return path.string(); }

TEST(FileSystemTest, FileExistsWantsAFileOfThatExactName) {
  TempFolder folder;
  const auto file = folder.Write("cstrike/mapcycle.txt", "de_dust\r\n");
  EXPECT_TRUE(FileExists(PathOf(file)));
  EXPECT_FALSE(FileExists(PathOf(folder.Path() / "cstrike")));
  EXPECT_FALSE(FileExists(PathOf(folder.Path() / "cstrike" / "missing.txt")));
  // The name goes on after a NUL byte. Handed to the system as a C string it would end at
  // mapcycle.txt, which exists, and the answer would wrongly be true.
  EXPECT_FALSE(FileExists(PathOf(file) + std::string(1, '\0') + "x"));
}

TEST(FileSystemTest, KnownMissingOnlyWhereNothingHasTheName) {
  TempFolder folder;
  folder.Write("a.txt", "x");
  std::filesystem::create_directories(folder.Path() / "sub");
  struct Case {
    std::string name;
    bool missing;
  };
  // The last two have no folder to look in: "none" does not exist and "a.txt" is a file. POSIX
  // reports these with different errors, ENOENT and ENOTDIR, and both prove that nothing has the
  // name.
  const Case cases[] = {{"a.txt", false},
                        {"sub", false},
                        {"b.txt", true},
                        {"none/b.txt", true},
                        {"a.txt/b.txt", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(KnownMissing((folder.Path() / c.name).string()), c.missing);
  }
}

#ifndef _WIN32
// A user who may not look into the folder cannot know what it holds: the file is not missing.
TEST(FileSystemTest, ANameInAFolderClosedToTheUserIsNotKnownMissing) {
  TempFolder folder;
  std::filesystem::create_directories(folder.Path() / "closed");
  folder.Write("closed/QORTEN.ini", "x");
  ASSERT_EQ(::chmod((folder.Path() / "closed").c_str(), 0), 0);
  const std::string inside = (folder.Path() / "closed" / "QORTEN.ini").string();
  // Begins as the answer that fails the test, so that it passes only if KnownMissing really said
  // no.
  bool missing = true;
  if (::geteuid() != 0) {
    missing = KnownMissing(inside);
  } else {
    // Root looks into any folder: another user asks.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The groups must be given up before the user: once setresuid has taken root's rights away,
      // the process may no longer change them. The child ends with _exit, so that no destructor or
      // test cleanup of the parent runs twice, and its exit code carries the answer: 2 if the user
      // could not be changed, 1 for missing, 0 for not missing.
      const bool other = ::setresgid(65534, 65534, 65534) == 0 && ::setgroups(0, nullptr) == 0 &&
                         ::setresuid(65534, 65534, 65534) == 0;
      ::_exit(!other ? 2 : KnownMissing(inside) ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 2);
    missing = WEXITSTATUS(status) == 1;
  }
  ::chmod((folder.Path() / "closed").c_str(), 0700);
  // Checked only after the mode is 0700 again, so that an ordinary user can empty and remove the
  // folder whatever the result.
  EXPECT_FALSE(missing);
}
#endif

TEST(FileSystemTest, ScanFolderListsVisibleFilesWithTheSuffixInAnyCase) {
  TempFolder folder;
  for (const char* name :
       {"de_dust.bsp", "as_oilrig.bsp", "readme.txt", "Cs_Office.BSP", "de_dust.bsp.txt"}) {
    folder.Write(std::string("maps/") + name, "x");
  }
  // A folder whose name ends in the suffix must not be taken for a map.
  std::filesystem::create_directories(folder.Path() / "maps" / "folder.bsp");
  FolderScan scan;
  ASSERT_FALSE(ScanFolder(PathOf(folder.Path() / "maps"), ".bsp", scan));
  EXPECT_TRUE(scan.holdsFiles);
  // A folder is read in no fixed order, so the names are sorted first. The sort goes by bytes,
  // which puts the capital C before the small letters.
  std::sort(scan.matches.begin(), scan.matches.end());
  EXPECT_EQ(scan.matches,
            (std::vector<std::string>{"Cs_Office.BSP", "as_oilrig.bsp", "de_dust.bsp"}));
}

TEST(FileSystemTest, ScanFolderListsTheVisibleFoldersInside) {
  TempFolder folder;
  folder.Write("hl/readme.txt", "x");
  // The names are UTF-8, and going through u8string makes the path read them so on Windows too,
  // where plain char text is taken to be in the ANSI code page. Each folder gets a "sub" inside,
  // which must not be listed: the scan goes one level deep.
  for (const char* name : {"cstrike", "valve", "folder.bsp", "半條命"}) {
    std::filesystem::create_directories(
        folder.Path() / "hl" /
        std::filesystem::path(std::u8string(name, name + std::strlen(name))) / "sub");
  }
  FolderScan scan;
  ASSERT_FALSE(ScanFolder(PathOf(folder.Path() / "hl"), ".bsp", scan));
  EXPECT_TRUE(scan.exists);
  EXPECT_TRUE(scan.matches.empty());
  std::sort(scan.folders.begin(), scan.folders.end());
  EXPECT_EQ(scan.folders, (std::vector<std::string>{"cstrike", "folder.bsp", "valve", "半條命"}));
}

TEST(FileSystemTest, CurrentFolderIsTheProcesssOwn) {
  const std::string current = CurrentFolder();
  EXPECT_EQ(std::filesystem::path(std::u8string(current.begin(), current.end())),
            std::filesystem::current_path());
}

TEST(FileSystemTest, ScanFolderOfFoldersOnlyOrOfNothingHoldsNoFiles) {
  TempFolder folder;
  std::filesystem::create_directories(folder.Path() / "maps" / "sub");
  FolderScan scan;
  ASSERT_FALSE(ScanFolder(PathOf(folder.Path() / "maps"), ".bsp", scan));
  EXPECT_FALSE(scan.holdsFiles);
  EXPECT_TRUE(scan.exists);
  // The same scan object is used again, so exists, still true from the first call, must be set
  // back. A missing folder is no error, only an empty result.
  ASSERT_FALSE(ScanFolder(PathOf(folder.Path() / "missing"), ".bsp", scan));
  EXPECT_FALSE(scan.exists);
  EXPECT_FALSE(scan.holdsFiles);
  EXPECT_TRUE(scan.matches.empty());
  EXPECT_TRUE(scan.folders.empty());
}

#ifndef _WIN32
// A window left open while its start folder is removed (a build folder made afresh) has no
// current folder: the folder dialog then opens at the root, not at a "." that leads nowhere.
TEST(FileSystemTest, CurrentFolderThatWasRemovedIsTheRoot) {
  // The current folder belongs to the whole process, so it is put back for the tests that follow.
  // The check below is an EXPECT for that reason: an ASSERT would return before the restoring
  // line.
  const std::filesystem::path before = std::filesystem::current_path();
  {
    TempFolder folder;
    const auto gone = folder.Path() / "gone";
    std::filesystem::create_directory(gone);
    std::filesystem::current_path(gone);
    std::filesystem::remove(gone);
    EXPECT_EQ(CurrentFolder(), "/");
  }
  std::filesystem::current_path(before);
}

// Hidden folders are listed, since Steam installs the game under ~/.local/share: the install
// folder dialog, which has no field to type a path in, must reach it.
TEST(FileSystemTest, HiddenFilesDoNotCountButHiddenFoldersAreListed) {
  TempFolder folder;
  const auto hidden = folder.Write("maps/.de_dust.bsp", "x");
  std::filesystem::create_directories(folder.Path() / "maps" / ".local");
  // The link leads back to the folder above "maps". It is listed as a folder because its target is
  // one.
  std::filesystem::create_directory_symlink(folder.Path(), folder.Path() / "maps" / "linked");
  FolderScan scan;
  ASSERT_FALSE(ScanFolder(PathOf(folder.Path() / "maps"), ".bsp", scan));
  EXPECT_FALSE(scan.holdsFiles);
  std::sort(scan.folders.begin(), scan.folders.end());
  EXPECT_EQ(scan.folders, (std::vector<std::string>{".local", "linked"}));
  EXPECT_TRUE(scan.matches.empty());
  EXPECT_TRUE(FileExists(PathOf(hidden)));
}
#endif

TEST(FileSystemTest, ReadWholeFileGivesTheBytesOrTheError) {
  TempFolder folder;
  // The length is given because the text holds a NUL, at which the constructor would otherwise
  // stop after "a".
  const std::string bytes("a\0b\r\nc", 6);
  const auto file = folder.Write("f.txt", bytes);
  std::string read;
  ASSERT_FALSE(ReadWholeFile(PathOf(file), read));
  EXPECT_EQ(read, bytes);

  const auto missing = ReadWholeFile(PathOf(folder.Path() / "missing.txt"), read);
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->step, IoStep::Open);
  // Only the failure is checked, not its step: Linux lets a folder be opened for reading and
  // refuses the read, while Windows can refuse the opening.
  EXPECT_TRUE(ReadWholeFile(PathOf(folder.Path()), read));
}

// A file of more bytes than the lists hold (sparse, so it takes no room on the disk) is told too
// large before any memory is taken for it, which for a mistaken path to a disk image would end
// the program.
TEST(FileSystemTest, ReadWholeFileRefusesAFileLargerThanTheListsHold) {
  TempFolder folder;
  const auto file = folder.Write("mapcycle.txt", "de_dust\r\n");
  std::filesystem::resize_file(file, kMostBytesRead + 1);
  // Text from an earlier read must be gone after a failure, or a caller could take it for the
  // file's content.
  std::string read = "left over";
  const auto error = ReadWholeFile(PathOf(file), read);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->step, IoStep::Read);
  EXPECT_EQ(CauseOf(error->code), IoCause::TooLarge);
  EXPECT_TRUE(read.empty());
}

TEST(FileSystemTest, ReplaceFileCreatesAndReplacesWhole) {
  TempFolder folder;
  const std::string path = PathOf(folder.Path() / "QORTEN.ini");
  ASSERT_FALSE(ReplaceWholeFile(path, "long old content\r\n"));
  // The second content is shorter, 5 bytes after 18. Writing over the old file without cutting it
  // would leave 13 old bytes at the end.
  ASSERT_FALSE(ReplaceWholeFile(path, "new\r\n"));
  EXPECT_EQ(folder.Read("QORTEN.ini"), "new\r\n");
  // One entry in the folder means that no helper file was left beside the target.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                          std::filesystem::directory_iterator()),
            1);
}

TEST(FileSystemTest, MakeFoldersForMakesTheMissingFoldersOnly) {
  TempFolder folder;
  const auto plain = folder.Write("plain", "a file");
  const auto old = folder.Write("old/keep.txt", "kept");
  // The last part of the path is the file's own name: the folders before it are made, the file is
  // not.
  EXPECT_FALSE(MakeFoldersFor(PathOf(folder.Path() / "old" / "new" / "deeper" / "file.txt")));
  EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "old" / "new" / "deeper"));
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "old" / "new" / "deeper" / "file.txt"));
  EXPECT_EQ(folder.Read("old/keep.txt"), "kept");
  EXPECT_FALSE(MakeFoldersFor(PathOf(old)));

  // "plain" is a file, so no folder can be made inside it. The call must report that and leave the
  // file alone.
  const auto throughFile = MakeFoldersFor(PathOf(plain / "sub" / "file.txt"));
  ASSERT_TRUE(throughFile);
  EXPECT_EQ(throughFile->step, IoStep::Create);
  EXPECT_EQ(folder.Read("plain"), "a file");
}

// ReplaceWholeFile makes no folders; where one may be missing, MakeFoldersFor has to come first.
TEST(FileSystemTest, ReplaceFileInAMissingFolderFailsAndLeavesNothing) {
  TempFolder folder;
  EXPECT_TRUE(ReplaceWholeFile(PathOf(folder.Path() / "gone" / "mapcycle.txt"), "x"));
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "gone"));
}

}  // namespace
}  // namespace marquell::platform
