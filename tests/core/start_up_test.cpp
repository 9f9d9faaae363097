/*
 * Checks what StartUp makes of the settings file beside the program: whether the editor opens,
 * which message it gives when it stays hidden, and whether the file is written. The fixture holds
 * a program folder, an install folder and an EditorState, and Start() runs the start on them.
 * Tests prepare the folders first, as StartUp reads them at once. Some go on to
 * ChangeInstallPathAndReload, which judges a new path by the same map cycle file. A rejected path
 * shows in the editor's state and message.
 */
#include "core/start_up.h"

#include "code_page_text.h"
#include "temp_folder.h"

#include "core/editor_state.h"
#include "core/install_path.h"
#include "core/settings_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace marquell {
namespace {

using marquell::testing::InSystemCodePage;
using marquell::testing::kNoChinese;
using marquell::testing::MakeInstall;
using marquell::testing::SystemCodePageHoldsChinese;
using marquell::testing::TempFolder;

// A settings file with one line more than the eleven records: a write by the tool drops it, so
// its presence proves that nothing was written.
std::string SettingsWithTail(const std::string& record0) {
  std::string bytes = record0 + "\r\n";
  for (int slot = 1; slot <= 10; ++slot) bytes += DefaultSlotRecord(slot) + "\r\n";
  // The reader ignores this twelfth line, so it changes nothing in the state after a start.
  return bytes + "tail\r\n";
}

// Each test gets fresh folders and a fresh editor. The install folder is empty until MakeInstall
// fills it, so by itself it counts as a path without a map cycle file.
class StartUpTest : public ::testing::Test {
 protected:
  TempFolder program;
  TempFolder install;
  EditorState editor;

  Problems Start() { return StartUp(editor, BuildSettingsPath(program.Path().string())); }
};

TEST_F(StartUpTest, FirstStartCreatesTheDefaultFileAndAsksForAPath) {
  if (!SystemCodePageHoldsChinese()) GTEST_SKIP() << kNoChinese;
  EXPECT_TRUE(Start().empty());
  // Spelled out in full instead of taken from DefaultSlotRecord, so that a change to the default
  // text shows up here.
  std::string expected = "HLpath=(尚未指定)\r\n";
  for (int slot = 1; slot <= 10; ++slot) {
    expected += "未定義" + std::to_string(slot) + ",(無內容)\r\n";
  }
  EXPECT_EQ(program.Read("QORTEN.ini"), InSystemCodePage(expected));
  EXPECT_EQ(editor.InstallPath(), "(尚未指定)");
  EXPECT_EQ(editor.EditorHiddenReason(), "請指定Half-Life安裝路徑");
  EXPECT_FALSE(editor.EditorShown());
}

TEST_F(StartUpTest, StoredPlaceholderShowsNoPathAndWritesNothing) {
  if (!SystemCodePageHoldsChinese()) GTEST_SKIP() << kNoChinese;
  const std::string stored = InSystemCodePage(SettingsWithTail("HLpath=(尚未指定)"));
  program.Write("QORTEN.ini", stored);
  Start();
  EXPECT_EQ(editor.EditorHiddenReason(), "請指定Half-Life安裝路徑");
  EXPECT_FALSE(editor.EditorShown());
  EXPECT_EQ(program.Read("QORTEN.ini"), stored);
}

TEST_F(StartUpTest, UsableStoredPathOpensTheEditorAndRewritesTheFile) {
  MakeInstall(install, "de_dust\r\ncs_office\r\n", {"de_dust.bsp"});
  // The first seven characters are dropped unread, and the rewrite puts the key back.
  program.Write("QORTEN.ini", SettingsWithTail("XXpath=" + install.WithSeparator()));
  EXPECT_TRUE(Start().empty());
  EXPECT_EQ(editor.InstallPath(), install.WithSeparator());
  EXPECT_TRUE(editor.EditorShown());
  // One map file gives one available map, while the rotation's two entries come from the map cycle
  // text. cs_office stays in the rotation though it has no map file.
  EXPECT_EQ(editor.availableMaps.ListCount(), 1);
  EXPECT_EQ(editor.rotation.ListCount(), 2);
  // Ends after slot 10: the missing tail shows that the file was written, as the corrected key
  // does.
  std::string expected = "HLpath=" + install.WithSeparator() + "\r\n";
  for (int slot = 1; slot <= 10; ++slot) expected += DefaultSlotRecord(slot) + "\r\n";
  EXPECT_EQ(program.Read("QORTEN.ini"), expected);
}

TEST_F(StartUpTest, UsableStoredPathThatTheFileHoldsAsWrittenLeavesTheFileAlone) {
  MakeInstall(install, "de_dust\r\n", {"de_dust.bsp"});
  std::string stored = "HLpath=" + install.WithSeparator() + "\r\n";
  // ASCII slots are the same bytes in the code page as in memory, so the file already equals what
  // a write would make and no write is due.
  for (int slot = 1; slot <= 10; ++slot) stored += "slot" + std::to_string(slot) + ",de_dust\r\n";
  const auto file = program.Write("QORTEN.ini", stored);
  const auto longAgo = std::filesystem::last_write_time(file) - std::chrono::hours(24 * 400);
  std::filesystem::last_write_time(file, longAgo);
  EXPECT_TRUE(Start().empty());
  EXPECT_TRUE(editor.EditorShown());
  EXPECT_EQ(editor.rotation.ListCount(), 1);
  EXPECT_EQ(editor.settings.SettingsLines[0], "HLpath=" + install.WithSeparator());
  EXPECT_EQ(program.Read("QORTEN.ini"), stored);
  EXPECT_EQ(std::filesystem::last_write_time(file), longAgo);
}

// Each case has one cause for the rejection. The path is joined to what follows as it stands, so
// without a closing separator "/x/hl" would lead to "/x/hlcstrike" and miss the map cycle file
// that is there.
struct RejectedPath {
  const char* name;
  bool trailingSeparator;
  bool mapCycleThere;
};

// StartUpTest already is a testing::Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class RejectedPathTest : public StartUpTest, public ::testing::WithParamInterface<RejectedPath> {};

TEST_P(RejectedPathTest, HidesTheEditorAndKeepsTheFile) {
  if (GetParam().mapCycleThere) MakeInstall(install, "de_dust\r\n");
  const std::string path =
      GetParam().trailingSeparator ? install.WithSeparator() : install.Path().string();
  program.Write("QORTEN.ini", SettingsWithTail("HLpath=" + path));
  Start();
  EXPECT_EQ(editor.InstallPath(), path);
  EXPECT_EQ(editor.EditorHiddenReason(), "路徑錯誤,找不到地圖順序檔 MapCycle.txt");
  EXPECT_FALSE(editor.EditorShown());
  EXPECT_EQ(program.Read("QORTEN.ini"), SettingsWithTail("HLpath=" + path));
}

INSTANTIATE_TEST_SUITE_P(Paths, RejectedPathTest,
                         ::testing::Values(RejectedPath{"NoTrailingSeparator", false, true},
                                           RejectedPath{"NoMapCycle", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartUpTest, AcceptedAfterRejectedKeepsTheOldMessageUnderTheEditor) {
  if (!SystemCodePageHoldsChinese()) GTEST_SKIP() << kNoChinese;
  Start();
  // The install folder is still empty. The rejection is no Problem, as nothing failed: it shows
  // only in the reason and in the hidden editor.
  EXPECT_TRUE(editor.ChangeInstallPathAndReload(install.WithSeparator()).empty());
  EXPECT_EQ(editor.EditorHiddenReason(), "路徑錯誤,找不到地圖順序檔 MapCycle.txt");
  EXPECT_FALSE(editor.EditorShown());

  MakeInstall(install, "de_dust\r\n");
  EXPECT_TRUE(editor.ChangeInstallPathAndReload(install.WithSeparator()).empty());
  EXPECT_TRUE(editor.EditorShown());
  // Accepting a path does not clear the reason, so the text has a meaning only while EditorShown()
  // is false.
  EXPECT_EQ(editor.EditorHiddenReason(), "路徑錯誤,找不到地圖順序檔 MapCycle.txt");
  EXPECT_EQ(editor.settings.SettingsLines[0], "HLpath=" + install.WithSeparator());
}

TEST_F(StartUpTest, RejectedFolderWhileEditingKeepsTheAcceptedPathStored) {
  if (!SystemCodePageHoldsChinese()) GTEST_SKIP() << kNoChinese;
  MakeInstall(install, "de_dust\r\n");
  Start();
  editor.ChangeInstallPathAndReload(install.WithSeparator());
  const std::string stored = program.Read("QORTEN.ini");

  TempFolder other;
  editor.ChangeInstallPathAndReload(other.WithSeparator());
  EXPECT_FALSE(editor.EditorShown());
  // The path shown and the path stored part here: the editor holds the rejected folder, while
  // record 0 and the file keep the last accepted one for the next start.
  EXPECT_EQ(editor.InstallPath(), other.WithSeparator());
  EXPECT_EQ(editor.settings.SettingsLines[0], "HLpath=" + install.WithSeparator());
  EXPECT_EQ(program.Read("QORTEN.ini"), stored);
}

TEST_F(StartUpTest, PlaceholderIsNeverLookedUpAsAFolder) {
  std::filesystem::create_directories(program.Path() / "run");
  // The current folder belongs to the whole process, so it is put back before the checks and
  // before the temporary folders go.
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(program.Path() / "run");
  // A bait: the placeholder joined to the rest of the path gives just this relative name, so a
  // lookup would find the file and open the editor.
  program.Write("run/(尚未指定)cstrike/mapcycle.txt", "de_dust\r\n");
  Start();
  std::filesystem::current_path(previous);
  EXPECT_FALSE(editor.EditorShown());
  EXPECT_EQ(editor.EditorHiddenReason(), "請指定Half-Life安裝路徑");
}

TEST_F(StartUpTest, AnEmptyStoredPathIsNoFolderChosen) {
  std::filesystem::create_directories(program.Path() / "run");
  program.Write("run/cstrike/mapcycle.txt", "de_dust\r\n");
  // "HLpath=" has nothing behind its seven characters, and "HLp" has fewer than seven to drop.
  // Both must give an empty path, which would otherwise find the relative cstrike/mapcycle.txt
  // made above.
  for (const char* record : {"HLpath=", "HLp"}) {
    SCOPED_TRACE(record);
    program.Write("QORTEN.ini", SettingsWithTail(record));
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(program.Path() / "run");
    Start();
    std::filesystem::current_path(previous);
    EXPECT_FALSE(editor.EditorShown());
    EXPECT_EQ(editor.EditorHiddenReason(), "請指定Half-Life安裝路徑");
  }
}

struct BadSettings {
  const char* name;
  std::string bytes;
};

class BadSettingsTest : public StartUpTest, public ::testing::WithParamInterface<BadSettings> {};

TEST_P(BadSettingsTest, StartsInASensibleState) {
  program.Write("QORTEN.ini", GetParam().bytes);
  Start();
  EXPECT_FALSE(editor.EditorShown());
  EXPECT_FALSE(editor.EditorHiddenReason().empty());
  EXPECT_EQ(editor.rotation.ListCount(), 0);
}

// The length 11 is given because the bytes begin with a zero, at which a plain C string would end.
// The CR in them closes record 0 after four bytes, too few to hold a path. The long line is 4 <<
// 20, or 4194304, characters behind the key.
INSTANTIATE_TEST_SUITE_P(
    Files, BadSettingsTest,
    ::testing::Values(BadSettings{"Empty", ""}, BadSettings{"ShortRecord0", "HLp\r\n"},
                      BadSettings{"Binary", std::string("\0\xFF\x01\xFE\r\x80\n\xED\xA0\x80", 11)},
                      BadSettings{"MegabyteLine", "HLpath=" + std::string(4 << 20, 'x')}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartUpTest, UnreadableSettingsStartWithoutAPathAndSayWhy) {
  if (!SystemCodePageHoldsChinese()) GTEST_SKIP() << kNoChinese;
  // The folder x inside keeps QORTEN.ini from being empty, so a plain remove cannot clear it out
  // of the way.
  std::filesystem::create_directories(program.Path() / "QORTEN.ini" / "x");
  // A folder of the settings file's name is no settings file: this is a first start, and the
  // file cannot be created.
  const Problems problems = Start();
  // Exactly one problem, that of the failed write: the start does not tell a reading error as
  // well. The size is asserted first because the next line indexes the list.
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].kind, ProblemKind::SettingsUnwritable);
  EXPECT_EQ(editor.EditorHiddenReason(), "請指定Half-Life安裝路徑");
  EXPECT_TRUE(std::filesystem::is_directory(program.Path() / "QORTEN.ini"));
}

}  // namespace
}  // namespace marquell
