// Runs in the Traditional Chinese Big5 locale (LC_ALL=zh_TW.BIG5): the files are Big5 bytes.
#include "temp_folder.h"

#include "core/editor_state.h"
#include "core/map_cycle.h"
#include "core/platform/code_page.h"
#include "core/platform/file_system.h"
#include "core/settings_file.h"
#include "core/start_up.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace marquell {
namespace {

using marquell::testing::MakeInstall;
using marquell::testing::TempFolder;

std::string Big5(std::string_view text) { return *platform::CodePage::Named("BIG5")->Encode(text); }

TEST(Big5LocaleTest, TheSystemCodePageIsBig5) {
  EXPECT_EQ(platform::CodePage::System().Name(), "BIG5");
}

// A folder that the tool itself named, in Big5 bytes: listed, and found again, as its text.
TEST(Big5LocaleTest, FolderNamesCrossTheFileSystemInBig5) {
  TempFolder folder;
  const std::filesystem::path onDisk = folder.Path() / Big5("半條命");
  std::filesystem::create_directories(onDisk / "cstrike");
  const std::string text = folder.Path().string() + "/半條命";

  platform::FolderScan scan;
  ASSERT_FALSE(platform::ScanFolder(folder.Path().string(), {}, scan));
  EXPECT_EQ(scan.folders, std::vector<std::string>{"半條命"});
  ASSERT_FALSE(platform::ScanFolder(text, {}, scan));
  EXPECT_TRUE(scan.exists);
  EXPECT_EQ(scan.folders, std::vector<std::string>{"cstrike"});

  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(onDisk);
  const std::string current = platform::CurrentFolder();
  std::filesystem::current_path(before);
  EXPECT_EQ(current, text);
}

TEST(Big5LocaleTest, FirstStartWritesTheDefaultRecordsAsBig5Bytes) {
  TempFolder program;
  EditorState editor;
  ASSERT_TRUE(StartUp(editor, BuildSettingsPath(program.Path().string())).empty());
  // 未定義 and (無內容) in Big5, written out byte by byte.
  const std::string slot1 =
      "\xA5\xBC\xA9\x77\xB8\x71"
      "1,(\xB5"
      "L\xA4\xBA\xAE"
      "e)\r\n";
  std::string expected = Big5("HLpath=(尚未指定)") + "\r\n";
  for (int slot = 1; slot <= 10; ++slot) {
    expected += Big5("未定義") + std::to_string(slot) + "," + Big5("(無內容)") + "\r\n";
  }
  EXPECT_EQ(program.Read("QORTEN.ini"), expected);
  EXPECT_EQ(expected.substr(expected.find("\r\n") + 2, slot1.size()), slot1);
}

// An editor started with a fresh settings file in the program folder, on an install whose
// rotation holds the bytes.
void Open(EditorState& editor, const TempFolder& program, const TempFolder& install,
          std::string_view mapCycle) {
  MakeInstall(install, mapCycle);
  StartUp(editor, BuildSettingsPath(program.Path().string()));
  editor.ChangeInstallPathAndReload(install.WithSeparator());
}

TEST(Big5LocaleTest, RotationInBig5ReadsAsTextAndWritesBackTheSameBytes) {
  TempFolder program;
  TempFolder install;
  EditorState editor;
  const std::string bytes = Big5("練習圖") + "\r\nde_dust\r\n";
  Open(editor, program, install, bytes);
  ASSERT_EQ(editor.rotation.ListCount(), 2);
  EXPECT_EQ(editor.rotation.ItemAt(0), "練習圖");
  ASSERT_FALSE(WriteMapCycle(editor));
  EXPECT_EQ(install.Read("cstrike/mapcycle.txt"), bytes);
}

// The file read is ASCII, and its bytes are saved as they lie; the texts put in since are not,
// and go out in Big5.
TEST(Big5LocaleTest, ChineseEntriesPutIntoAnAsciiRotationAreWrittenInBig5) {
  TempFolder program;
  TempFolder install;
  EditorState editor;
  Open(editor, program, install, "de_dust\r\ncs_italy\r\nde_aztec\r\n");
  ASSERT_TRUE(editor.rotation.SetAt(2, "練習圖"));
  ASSERT_TRUE(editor.rotation.SetAt(3, "地圖"));
  ASSERT_FALSE(WriteMapCycle(editor));
  EXPECT_EQ(install.Read("cstrike/mapcycle.txt"),
            "de_dust\r\ncs_italy\r\n" + Big5("練習圖") + "\r\n" + Big5("地圖") + "\r\n");
}

TEST(Big5LocaleTest, AnEntryBig5CannotHoldIsRefusedAndTheFileKept) {
  TempFolder program;
  TempFolder install;
  EditorState editor;
  Open(editor, program, install, "de_dust\r\n");
  editor.rotation.SetAt(1, "map😀");
  const auto problem = WriteMapCycle(editor);
  ASSERT_TRUE(problem);
  EXPECT_EQ(problem->kind, ProblemKind::MapCycleNotEncodable);
  EXPECT_EQ(problem->detail, "map😀");
  EXPECT_EQ(install.Read("cstrike/mapcycle.txt"), "de_dust\r\n");
}

// A settings file of a UTF-8 system, read here: its placeholder is still no path chosen, and a
// preset of Big5 text is not written beside its UTF-8 bytes, all of its presets ASCII as they are.
TEST(Big5LocaleTest, AUtf8SettingsFileTakesNoBig5TextBesideItsPlaceholder) {
  TempFolder folder;
  std::string bytes = "HLpath=(尚未指定)\r\n";
  for (int slot = 1; slot <= 10; ++slot) bytes += "p" + std::to_string(slot) + ",de_dust\r\n";
  folder.Write("QORTEN.ini", bytes);
  Settings settings{(folder.Path() / "QORTEN.ini").string(), DefaultSettingsLines()};
  ASSERT_FALSE(ReadSettings(settings));
  EXPECT_TRUE(IsNoInstallPathMark(StoredInstallPath(settings)));
  const std::optional<Problem> stored = StoreSettingsRecord(settings, 3, "競技,de_dust");
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->kind, ProblemKind::SettingsInAnotherCodeSet);
  EXPECT_EQ(folder.Read("QORTEN.ini"), bytes);
}

}  // namespace
}  // namespace marquell
