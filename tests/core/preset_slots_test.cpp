#include "core/preset_slots.h"

#include "code_page_text.h"
#include "list_rows.h"
#include "temp_folder.h"

#include "core/map_list.h"
#include "core/platform/code_page.h"
#include "core/settings_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace marquell {
namespace {

using testing::Fill;
using testing::InSystemCodePage;
using testing::TextsOf;

using Texts = std::vector<std::string>;

// Gives the whole file for the given lines. The last line gets its CR LF too, so a comparison with
// FileBytes also catches a missing or doubled line end at the end of the file.
std::string FileOf(const Texts& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

// The settings start with the default lines in memory only. No QORTEN.ini is written here, so a
// test has to write or save one before it compares bytes.
class PresetSlotsTest : public ::testing::Test {
 protected:
  PresetSlotsTest() {
    settings_.SettingsPath = (folder_.Path() / "QORTEN.ini").string();
    settings_.SettingsLines = DefaultSettingsLines();
  }

  std::string FileBytes() const { return folder_.Read("QORTEN.ini"); }

  testing::TempFolder folder_;
  Settings settings_;
};

// The first comma ends the name, and each later one starts another field, even an empty one:
// "x,a,,b" gives the name "x" and the fields "a", "" and "b". A slot is empty only when the mark
// is its single field, so "x,(無內容)," with its second, empty field is not, and neither is a record
// without a comma.
TEST(PresetRecordTest, NamePreviewEmptinessAndLoadingFollowTheFields) {
  struct Case {
    std::string record;
    std::string name;
    std::string preview;
    Texts loaded;
    bool empty;
  };
  const Case cases[] = {
      {DefaultSlotRecord(1), "未定義1", "(無內容)\r\n", {"(無內容)"}, true},
      {"自訂,(無內容)", "自訂", "(無內容)\r\n", {"(無內容)"}, true},
      {",(無內容)", "", "(無內容)\r\n", {"(無內容)"}, true},
      {"未定義2,de_dust", "未定義2", "de_dust\r\n", {"de_dust"}, false},
      {"未定義2,(無內容),de_dust",
       "未定義2",
       "(無內容)\r\nde_dust\r\n",
       {"(無內容)", "de_dust"},
       false},
      {"x,(無內容),", "x", "(無內容)\r\n\r\n", {"(無內容)", ""}, false},
      {"x,(无內容)", "x", "(无內容)\r\n", {"(无內容)"}, false},
      {"x,a,,b", "x", "a\r\n\r\nb\r\n", {"a", "", "b"}, false},
      {"x,a,", "x", "a\r\n\r\n", {"a", ""}, false},
      {"x,", "x", "\r\n", {""}, false},
      {"x，y,a", "x，y", "a\r\n", {"a"}, false},
      // Hand-edited records without any ",": listed whole, with no maps.
      {"手改的名稱", "手改的名稱", "", {}, false},
      {"", "", "", {}, false},
  };
  // The lines are set directly and nothing is read or written, hence the path "unused". Slot 4
  // stands for any slot: the record under test need not carry the slot's own number in its name.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    Settings settings{"unused", DefaultSettingsLines()};
    settings.SettingsLines[4] = c.record;
    EXPECT_EQ(SlotName(settings, 4), c.name);
    EXPECT_EQ(SlotPreview(settings, 4), c.preview);
    EXPECT_EQ(SlotIsEmpty(settings, 4), c.empty);
    // An empty slot loads its mark, and an empty field its empty line: neither is a map.
    const auto names = std::count_if(c.loaded.begin(), c.loaded.end(),
                                     [](const std::string& text) { return !text.empty(); });
    // Expected counts differ from the number of loaded lines: "x,a,,b" loads three lines but
    // counts 2, and "x," loads one line and counts 0 though the slot is not empty. Beside another
    // field the mark counts as a map, so "未定義2,(無內容),de_dust" counts 2.
    EXPECT_EQ(SlotMapCount(settings, 4), c.empty ? 0 : static_cast<int>(names));

    // The list starts with two entries, one of them selected, to show that loading replaces both
    // content and selection. For a record without maps the list must end up empty and not keep its
    // old entries.
    MapList rotation(MapList::Sorting::Sorted);
    Fill(rotation, {"old_map", "other_map"});
    rotation.Selected(1, true);
    LoadSlot(settings, 4, rotation);
    EXPECT_EQ(TextsOf(rotation), c.loaded);
    EXPECT_EQ(rotation.SelCount(), 0);
  }
}

// A hand-edited slot may hold more maps than a list can; loading it whole or not at all.
TEST(PresetRecordTest, ASlotOfMoreMapsThanTheListHoldsIsNotLoaded) {
  // The two sides of the limit: 32767 maps still load, 32768 do not.
  for (const int maps : {MapList::kMaxCount, MapList::kMaxCount + 1}) {
    SCOPED_TRACE(maps);
    Settings settings{"QORTEN.ini", DefaultSettingsLines()};
    std::string record = "long";
    // Entries are numbered from 0, so the last one of a full list is "m32766".
    for (int i = 0; i < maps; ++i) record += ",m" + std::to_string(i);
    settings.SettingsLines[2] = record;
    MapList rotation(MapList::Sorting::Sorted);
    Fill(rotation, {"old_map"});

    const std::optional<Problem> problem = LoadSlot(settings, 2, rotation);

    if (maps == MapList::kMaxCount) {
      EXPECT_FALSE(problem);
      ASSERT_EQ(rotation.ListCount(), MapList::kMaxCount);
      EXPECT_EQ(rotation.ItemAt(0), "m0");
      EXPECT_EQ(rotation.ItemAt(MapList::kMaxCount - 1), "m32766");
    } else {
      ASSERT_TRUE(problem);
      // The detail is the number of maps in the record, not the limit.
      EXPECT_EQ(problem->kind, ProblemKind::PresetTooLong);
      EXPECT_EQ(problem->detail, "32768");
      EXPECT_EQ(TextsOf(rotation), Texts{"old_map"});
    }
  }
}

// A settings file written in Big5 and read in UTF-8: the maps of a slot, its empty mark among
// them, did not decode, and would go into the rotation as names that no server plays.
TEST(PresetRecordTest, ASlotWhoseMapsDidNotDecodeIsNotLoaded) {
  const platform::CodePage& codePage = platform::CodePage::System();
  if (codePage.Name() != "UTF-8") GTEST_SKIP() << "not a UTF-8 code set";
  // The literal is in two parts because a \x escape takes every hex digit that follows it:
  // unsplit, the "e" would become part of the escape.
  const std::string big5Empty =
      "(\xB5L\xA4\xBA\xAE"
      "e)";
  const std::string big5Name = "\xA4@";
  // What did not decode stands as the only map, after a good map, and in the name. The second case
  // shows that one bad entry refuses the whole slot, the good map before it included.
  for (const std::string& record :
       {"a," + big5Empty, "a,de_dust," + big5Empty, big5Name + ",de_dust"}) {
    SCOPED_TRACE(record);
    Settings settings{"QORTEN.ini", DefaultSettingsLines()};
    settings.SettingsLines[4] = codePage.Decode(record);
    MapList rotation(MapList::Sorting::Sorted);
    Fill(rotation, {"old_map"});

    const std::optional<Problem> problem = LoadSlot(settings, 4, rotation);

    // The branch is chosen by the bytes before decoding, as the decoded line need not start with
    // them.
    if (record.starts_with(big5Name)) {
      // A name that did not decode only shows wrongly; its maps load.
      EXPECT_FALSE(problem);
      EXPECT_EQ(TextsOf(rotation), Texts{"de_dust"});
      continue;
    }
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->kind, ProblemKind::PresetInAnotherCodeSet);
    // The detail names the code page that the text was read in, not the one it was written in.
    EXPECT_EQ(problem->detail, "UTF-8");
    EXPECT_EQ(TextsOf(rotation), Texts{"old_map"});
  }
}

// A rotation file of another code set: what did not decode is no map name that a slot could
// hold, and its loading would refuse it.
TEST(PresetRecordTest, AnEntryThatDidNotDecodeIsNotSaved) {
  const platform::CodePage& codePage = platform::CodePage::System();
  if (codePage.Name() != "UTF-8") GTEST_SKIP() << "not a UTF-8 code set";
  const std::string undecoded = "de_" + codePage.Decode("\xA4\xA4");
  // The path points into a folder that is not expected to exist: the entry has to be refused for
  // its text, before the state of the file can matter.
  Settings settings{"/no/such/folder/QORTEN.ini", DefaultSettingsLines()};
  MapList rotation(MapList::Sorting::Unsorted);
  Fill(rotation, {"de_dust", undecoded});
  const SaveSlotResult saved = SaveSlot(settings, 2, "name", rotation);
  ASSERT_TRUE(saved.problem);
  EXPECT_EQ(saved.problem->kind, ProblemKind::PresetEntryNotDecoded);
  // The detail is the entry as the list holds it, in decoded form.
  EXPECT_EQ(saved.problem->detail, undecoded);
  EXPECT_EQ(settings.SettingsLines, DefaultSettingsLines());
}

// A comma in a name would end it early when the record is split, and the rest would load as a map.
// Only the comma changes: spaces at either end stay, and a comma already full width is left alone.
TEST(PresetRecordTest, CleanPresetNameTurnsEveryCommaFullWidth) {
  const std::pair<std::string, std::string> cases[] = {
      {"de,cs", "de，cs"},  {",,", "，，"},           {",a,", "，a，"}, {"，", "，"},
      {"無逗號", "無逗號"}, {"  空白  ", "  空白  "}, {"", ""},
  };
  for (const auto& [typed, clean] : cases) EXPECT_EQ(CleanPresetName(typed), clean) << typed;
}

TEST_F(PresetSlotsTest, SavedRotationLoadsBackInItsOrderIntoASortedList) {
  if (!testing::SystemCodePageHoldsChinese()) GTEST_SKIP() << testing::kNoChinese;
  // The maps are deliberately out of alphabetical order, so that a sorted list which sorted them
  // on loading would fail the test.
  const Texts maps = {"de_dust2", "as_oilrig", "cs_italy", "地圖", "de_aztec", "cs_assault"};
  MapList rotation(MapList::Sorting::Sorted);
  Fill(rotation, maps);
  // A selection in the saved list must not come back with the slot.
  rotation.Selected(2, true);

  const SaveSlotResult result = SaveSlot(settings_, 3, "我的,輪替", rotation);
  ASSERT_FALSE(result.problem);
  EXPECT_EQ(result.preview,
            "de_dust2\r\nas_oilrig\r\ncs_italy\r\n地圖\r\nde_aztec\r\ncs_assault\r\n");

  // Starts without lines, so everything checked below comes from the file and not from the
  // settings that were saved.
  Settings reread{settings_.SettingsPath, {}};
  ASSERT_FALSE(ReadSettings(reread));
  EXPECT_EQ(reread.SettingsLines, settings_.SettingsLines);
  EXPECT_EQ(SlotName(reread, 3), "我的，輪替");
  EXPECT_EQ(SlotPreview(reread, 3), result.preview);

  MapList loaded(MapList::Sorting::Sorted);
  Fill(loaded, {"zz_gone"});
  LoadSlot(reread, 3, loaded);
  EXPECT_EQ(TextsOf(loaded), maps);
  EXPECT_EQ(loaded.SelCount(), 0);
}

// Every save and clear rewrites all eleven records: record 0 byte for byte (an undecodable byte
// included), the other slots as they were, and the changed slot as stored.
TEST_F(PresetSlotsTest, SaveAndClearChangeOnlyTheirOwnRecord) {
  if (!testing::SystemCodePageHoldsChinese()) GTEST_SKIP() << testing::kNoChinese;
  // The lines as bytes of the file: record 0 with a byte of no code page, the rest text.
  Texts lines = {"HLpath=D:\\Games\\Half-Life\xff\\", InSystemCodePage("第一,de_dust")};
  // Slots 2 to 10 complete the eleven lines. Each holds its own number, so records that changed
  // places would show.
  for (int slot = 2; slot <= 10; ++slot)
    lines.push_back(InSystemCodePage("舊" + std::to_string(slot) + ",cs_office"));
  folder_.Write("QORTEN.ini", FileOf(lines));
  ASSERT_FALSE(ReadSettings(settings_));

  MapList rotation(MapList::Sorting::Sorted);
  Fill(rotation, {"de_nuke", "as_oilrig"});

  ASSERT_FALSE(SaveSlot(settings_, 10, "十", rotation).problem);
  // The expected lines are changed one at a time and carried along, so each comparison also proves
  // that the earlier changes survived the later writes.
  lines[10] = InSystemCodePage("十,de_nuke,as_oilrig");
  EXPECT_EQ(FileBytes(), FileOf(lines));

  ASSERT_FALSE(SaveSlot(settings_, 1, "一", rotation).problem);
  lines[1] = InSystemCodePage("一,de_nuke,as_oilrig");
  EXPECT_EQ(FileBytes(), FileOf(lines));

  ASSERT_FALSE(ClearSlot(settings_, 3));
  lines[3] = InSystemCodePage("未定義3,(無內容)");
  EXPECT_EQ(FileBytes(), FileOf(lines));

  ASSERT_FALSE(ClearSlot(settings_, 10));
  lines[10] = InSystemCodePage("未定義10,(無內容)");
  EXPECT_EQ(FileBytes(), FileOf(lines));
  EXPECT_EQ(SlotName(settings_, 10), "未定義10");
  EXPECT_TRUE(SlotIsEmpty(settings_, 10));

  // Clearing an empty slot writes it all the same.
  std::filesystem::remove(settings_.SettingsPath);
  // Slot 3 was cleared above, so its record does not change here. With the file gone, the
  // comparison passes only if the call writes regardless and rebuilds all the lines from memory,
  // the undecodable byte of record 0 included.
  ASSERT_FALSE(ClearSlot(settings_, 3));
  EXPECT_EQ(FileBytes(), FileOf(lines));
}

TEST_F(PresetSlotsTest, RefusedSaveLeavesMemoryAndFileAsTheyWere) {
  if (!testing::SystemCodePageHoldsChinese()) GTEST_SKIP() << testing::kNoChinese;
  struct Case {
    const char* what;
    std::string name;
    Texts maps;
    ProblemKind kind;
    std::string detail;
  };
  const Case cases[] = {
      {"empty rotation", "名稱", {}, ProblemKind::RotationEmpty, ""},
      // The name alone is told, after the comma rule.
      {"LF in the name", "兩\n行", {"de_dust"}, ProblemKind::SettingsLineBreak, "兩\n行"},
      {"CR in the name", "a,\rb", {"de_dust"}, ProblemKind::SettingsLineBreak, "a，\rb"},
      {"CR LF in an entry",
       "名稱",
       {"de_dust", "de\r\nnuke"},
       ProblemKind::SettingsLineBreak,
       "de\r\nnuke"},
      // Stored, it would come back as the two maps "de_dust" and " cs_office".
      {"comma in an entry",
       "名稱",
       {"de_aztec", "de_dust, cs_office", "cs_italy"},
       ProblemKind::PresetEntryHoldsComma,
       "de_dust, cs_office"},
      {"comma alone", "名稱", {","}, ProblemKind::PresetEntryHoldsComma, ","},
  };
  // Slot 2 gets a record of its own and the file is written first, so that an overwritten slot or
  // a rewritten file would differ from what is noted here.
  settings_.SettingsLines[2] = "舊的,cs_italy";
  ASSERT_FALSE(WriteSettings(settings_));
  const Settings before = settings_;
  const std::string bytesBefore = FileBytes();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MapList rotation(MapList::Sorting::Sorted);
    Fill(rotation, c.maps);
    const SaveSlotResult result = SaveSlot(settings_, 2, c.name, rotation);
    ASSERT_TRUE(result.problem);
    EXPECT_EQ(result.problem->kind, c.kind);
    EXPECT_EQ(result.problem->detail, c.detail);
    // A refused save gives no preview, so a caller has to look at the problem before showing one.
    EXPECT_EQ(result.preview, "");
    EXPECT_EQ(settings_.SettingsLines, before.SettingsLines);
    EXPECT_EQ(FileBytes(), bytesBefore);
  }
}

// Memory may keep the new record only if the file took it, or the program would show a slot that
// is gone at the next start.
TEST_F(PresetSlotsTest, UnwritableFileLeavesMemoryAsItWas) {
  if (!testing::SystemCodePageHoldsChinese()) GTEST_SKIP() << testing::kNoChinese;
  folder_.Write("file", "a regular file");
  // Two places that cannot be written whatever the user's rights, root included: a path through a
  // regular file, and a folder standing where the file belongs.
  std::filesystem::create_directories(folder_.Path() / "folder" / "QORTEN.ini");
  const std::filesystem::path paths[] = {
      folder_.Path() / "file" / "QORTEN.ini",
      folder_.Path() / "folder" / "QORTEN.ini",
  };
  // The record differs both from the one to be saved and from a cleared slot. With the default
  // text in slot 5, a failed clear that changed memory all the same would go unseen.
  settings_.SettingsLines[5] = "舊的,cs_italy";
  MapList rotation(MapList::Sorting::Sorted);
  Fill(rotation, {"de_dust"});
  for (const std::filesystem::path& path : paths) {
    SCOPED_TRACE(path);
    settings_.SettingsPath = path.string();
    const Settings before = settings_;

    const SaveSlotResult saved = SaveSlot(settings_, 5, "新的", rotation);
    ASSERT_TRUE(saved.problem);
    EXPECT_EQ(saved.problem->kind, ProblemKind::SettingsUnwritable);
    EXPECT_EQ(settings_.SettingsLines, before.SettingsLines);

    const std::optional<Problem> cleared = ClearSlot(settings_, 5);
    ASSERT_TRUE(cleared);
    EXPECT_EQ(cleared->kind, ProblemKind::SettingsUnwritable);
    EXPECT_EQ(settings_.SettingsLines, before.SettingsLines);
  }
  // The failed writes must not have removed or replaced the folder that stands in the file's
  // place.
  EXPECT_TRUE(std::filesystem::is_directory(paths[1]));
}

}  // namespace
}  // namespace marquell
