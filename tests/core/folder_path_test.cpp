/*
 * Checks the functions that split, join and tidy folder paths, using path strings alone: no test
 * creates a folder. Each test takes its paths from a Windows or a POSIX branch, because roots and
 * separators differ between the two. Names with Chinese characters run through the cases so that
 * multi-byte text has to come out whole.
 */
#include "core/folder_path.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace marquell {
namespace {

struct CleanCase {
  std::string path;
  std::string clean;
};

// A ".." cancels the name before it and is dropped at a root: in /home/admin/../../../hl two steps
// use up both names, the third has nowhere to go, and /hl remains. A relative path keeps the
// surplus step, so games/../../hl becomes ../hl.
TEST(FolderPathTest, CleanPathHasOneSeparatorBetweenNamesAndNoSteps) {
  const CleanCase cases[] = {
#ifdef _WIN32
      {"C:\\Games\\Half-Life\\", "C:\\Games\\Half-Life"},
      {"C:/Games//Half-Life/.", "C:\\Games\\Half-Life"},
      {"C:\\Games\\..\\..\\Half-Life", "C:\\Half-Life"},
      {"c:", "c:\\"},
      {"C:\\", "C:\\"},
      {"\\\\server\\share", "\\\\server\\share\\"},
      {"\\\\server\\share\\hl\\..\\..", "\\\\server\\share\\"},
      {"Games\\..\\..\\hl", "..\\hl"},
#else
      {"/home/admin/Half-Life/", "/home/admin/Half-Life"},
      {"//home//admin/./半條命//", "/home/admin/半條命"},
      {"/home/admin/../../../hl", "/hl"},
      {"/", "/"},
      {"/..", "/"},
      {"games/../../hl", "../hl"},
      {"games/..", "."},
      {"C:\\Games", "C:\\Games"},
#endif
  };
  for (const CleanCase& c : cases) {
    EXPECT_EQ(CleanFolderPath(c.path), c.clean) << c.path;
  }
}

TEST(FolderPathTest, FoldersDownToRunFromTheRootToThePath) {
#ifdef _WIN32
  EXPECT_EQ(FoldersDownTo("C:\\Games\\半條命"),
            (std::vector<std::string>{"C:\\", "C:\\Games", "C:\\Games\\半條命"}));
  EXPECT_EQ(FoldersDownTo("\\\\server\\share\\hl"),
            (std::vector<std::string>{"\\\\server\\share\\", "\\\\server\\share\\hl"}));
  EXPECT_EQ(FoldersDownTo("D:\\"), std::vector<std::string>{"D:\\"});
#else
  EXPECT_EQ(FoldersDownTo("/home/admin/半條命"),
            (std::vector<std::string>{"/", "/home", "/home/admin", "/home/admin/半條命"}));
  EXPECT_EQ(FoldersDownTo("/"), std::vector<std::string>{"/"});
#endif
}

TEST(FolderPathTest, NamesAndSubfolders) {
#ifdef _WIN32
  const std::string root = "C:\\";
  const std::string games = "C:\\Games";
#else
  const std::string root = "/";
  const std::string games = "/Games";
#endif
  // A root has no last name, so the whole root comes back.
  EXPECT_EQ(FolderName(root), root);
  EXPECT_EQ(FolderName(games), "Games");
  EXPECT_EQ(SubfolderPath(root, "Games"), games);
  EXPECT_EQ(FolderName(SubfolderPath(games, "半條命")), "半條命");
  // Index 0 is the root, so index 1 must be the folder that the subfolder was joined to.
  EXPECT_EQ(FoldersDownTo(SubfolderPath(games, "半條命")).at(1), games);
  EXPECT_TRUE(IsAbsoluteFolderPath(games));
  EXPECT_FALSE(IsAbsoluteFolderPath("Games"));
}

struct SeparatorAtEndCase {
  std::string path;
  std::string withSeparator;
};

TEST(FolderPathTest, SeparatorAtEndIsAddedOnlyWhereMissing) {
  const SeparatorAtEndCase cases[] = {
#ifdef _WIN32
      {"C:\\Games\\Half-Life", "C:\\Games\\Half-Life\\"},
      {"C:\\Games\\Half-Life\\", "C:\\Games\\Half-Life\\"},
      {"C:/Games/Half-Life/", "C:/Games/Half-Life/"},
      {"C:", "C:\\"},
      {"", "\\"},
#else
      {"/home/admin/半條命", "/home/admin/半條命/"},
      {"/home/admin/Half-Life/", "/home/admin/Half-Life/"},
      {"/", "/"},
      {"C:\\Games\\", "C:\\Games\\/"},
      {"", "/"},
#endif
  };
  for (const SeparatorAtEndCase& c : cases) {
    EXPECT_EQ(WithSeparatorAtEnd(c.path), c.withSeparator) << c.path;
  }
}

}  // namespace
}  // namespace marquell
