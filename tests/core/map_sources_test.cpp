/*
 * Checks how the available maps are listed, either from the map files in the install's folder or
 * from a fixed list of official names, and how the set of installed maps is kept beside that list.
 * Open builds a temporary install and loads the editor from it. Tests then change files on disk
 * and call ListFolderMaps or ShowOfficialMaps, both of which look at the folder again, and read
 * the outcome from the rows, the caption and InstalledMaps.
 */
#include "core/map_sources.h"

#include "temp_folder.h"

#include "core/editor_state.h"
#include "core/list_rows.h"
#include "core/map_list.h"
#include "core/summaries.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace marquell {
namespace {

using marquell::testing::MakeInstall;
using marquell::testing::TempFolder;
using marquell::testing::TextsOf;

// The official maps of the network edition and of the retail edition, in sorted order.
const std::vector<std::string> kOnlineMaps = {
    "as_highrise", "as_oilrig",    "as_tundra",  "cs_747",   "cs_arabstreets",
    "cs_assault",  "cs_backalley", "cs_estate",  "cs_italy", "cs_militia",
    "cs_office",   "cs_siege",     "de_aztec",   "de_cbble", "de_dust",
    "de_foption",  "de_nuke",      "de_prodigy", "de_train", "de_vegas"};
const std::vector<std::string> kRetailMaps = {
    "as_oilrig", "cs_747",   "cs_assault", "cs_backalley", "cs_italy",   "cs_militia", "cs_office",
    "cs_siege",  "de_aztec", "de_cbble",   "de_dust",      "de_prodigy", "de_train"};

// The editor is declared after both folders, so it is destroyed before them. Settings get a folder
// of their own, apart from the install.
class MapSourcesTest : public ::testing::Test {
 protected:
  TempFolder install;
  TempFolder program;
  EditorState editor;

  // The settings path must be set before the install path changes, so that the editor already
  // points into the temporary program folder when it reloads. The rotation is one entry, de_dust,
  // whatever map files are given.
  void Open(std::initializer_list<std::string_view> mapFiles) {
    MakeInstall(install, "de_dust\r\n", mapFiles);
    editor.settings.SettingsPath = (program.Path() / "QORTEN.ini").string();
    editor.ChangeInstallPathAndReload(install.WithSeparator());
  }
};

TEST_F(MapSourcesTest, FolderScanListsBspFilesAscendingWithoutTheirExtension) {
  Open({"de_dust.bsp", "as_oilrig.bsp", "readme.txt", "Cs_Office.BSP"});
  // The order ignores letter case: by bytes alone, the capital C of Cs_Office would come before
  // as_oilrig. The names keep the spelling of their files.
  EXPECT_EQ(TextsOf(editor.availableMaps),
            (std::vector<std::string>{"as_oilrig", "Cs_Office", "de_dust"}));
  EXPECT_EQ(editor.AvailableMapsCaption(), "可用的地圖:  (共3個項目)");
}

// Names that share their first eight letters: past them the whole names decide.
TEST_F(MapSourcesTest, FolderScanOrdersNamesThatShareTheirFirstLettersByTheWholeName) {
  Open({"de_dust2x.bsp", "DE_DUST2.bsp", "de_dust2_long.bsp", "de_dust.bsp", "De_Dust2_B.bsp"});
  // The order shows that case is ignored by comparing lower-case letters: "_" (0x5F) comes before
  // "x" (0x78), so de_dust2x is last. Compared as capitals, "X" (0x58) would put it ahead of both
  // names with "_".
  EXPECT_EQ(TextsOf(editor.availableMaps),
            (std::vector<std::string>{"de_dust", "DE_DUST2", "De_Dust2_B", "de_dust2_long",
                                      "de_dust2x"}));
}

#ifndef _WIN32
// Names equal but for letter case, which only a file system that tells case apart can hold:
// the bytes decide between them.
TEST_F(MapSourcesTest, FolderScanOrdersNamesEqualButForCaseByTheirBytes) {
  Open({"de_dust2.bsp", "De_Dust2.bsp", "DE_DUST2.bsp"});
  // The first differing byte decides: "E" (0x45) comes before "e" (0x65), then "D" (0x44) before
  // "d" (0x64).
  EXPECT_EQ(TextsOf(editor.availableMaps),
            (std::vector<std::string>{"DE_DUST2", "De_Dust2", "de_dust2"}));
}
#endif

TEST_F(MapSourcesTest, FolderWithoutMapsGivesTheNoMapsRow) {
  for (auto files : {std::initializer_list<std::string_view>{},
                     std::initializer_list<std::string_view>{"readme.txt"}}) {
    TempFolder other;
    MakeInstall(other, "de_dust\r\n", files);
    editor.ChangeInstallPathAndReload(other.WithSeparator());
    // The list holds one row here, but it is a message and no map, so the caption must count 0
    // rather than the list's length.
    EXPECT_EQ(TextsOf(editor.availableMaps), (std::vector<std::string>{"(找不到任何地圖檔)"}));
    EXPECT_EQ(editor.AvailableMapsCaption(), "可用的地圖:  (共0個項目)");
  }
}

TEST_F(MapSourcesTest, ChangingToAFolderWithoutMapsDropsTheEarlierMaps) {
  Open({"de_dust.bsp"});
  TempFolder other;
  MakeInstall(other, "cs_italy\r\n");
  // This remove deletes a directory only when it is empty, which holds because no map files were
  // given. A missing maps folder must give the same row as an empty one.
  std::filesystem::remove(other.Path() / "cstrike" / "maps");
  editor.ChangeInstallPathAndReload(other.WithSeparator());
  EXPECT_EQ(TextsOf(editor.availableMaps), (std::vector<std::string>{"(找不到任何地圖檔)"}));
}

TEST_F(MapSourcesTest, BothSourcesGiveTheInstalledMapsOfTheFolder) {
  // Only the last extension counts, so de_aztec.bsp.txt is no map.
  Open({"de_dust.bsp", "Cs_Office.BSP", "readme.txt", "de_aztec.bsp.txt"});
  EXPECT_TRUE(editor.InstalledMaps().Holds("DE_DUST"));
  EXPECT_TRUE(editor.InstalledMaps().Holds("cs_office"));
  EXPECT_FALSE(editor.InstalledMaps().Holds("readme"));
  EXPECT_FALSE(editor.InstalledMaps().Holds("de_aztec"));

  // Written after the load, so the set can hold this map only if showing the official list scans
  // the folder again.
  install.Write("cstrike/maps/de_nuke.bsp", "x");
  ShowOfficialMaps(editor, OfficialEdition::Online);
  EXPECT_TRUE(editor.InstalledMaps().Holds("de_nuke"));
  install.Write("cstrike/maps/De_Train.BSP", "x");
  ListFolderMaps(editor);
  EXPECT_TRUE(editor.InstalledMaps().Holds("de_train"));

  TempFolder other;
  MakeInstall(other, "de_dust\r\n");
  editor.ChangeInstallPathAndReload(other.WithSeparator());
  // The new install's rotation names de_dust, but its folder has no such file: the set follows the
  // files, not the rotation.
  EXPECT_FALSE(editor.InstalledMaps().Holds("de_dust"));
}

TEST_F(MapSourcesTest, InstalledMapsAreToldOnlyWhenTheFolderHoldsOtherMaps) {
  Open({"de_dust.bsp", "cs_office.bsp"});
  int told = 0;
  // Set after Open, so the first load is not counted. The comparison adds 1 for the InstalledMaps
  // field and 0 for others.
  editor.SetObserver([&told](EditorField field) { told += field == EditorField::InstalledMaps; });
  ListFolderMaps(editor);
  // This replaces the rows of the list, but the folder still holds the same two maps, so nothing
  // is told about the installed ones.
  ShowOfficialMaps(editor, OfficialEdition::Retail);
  EXPECT_EQ(told, 0);

  install.Write("cstrike/maps/de_nuke.bsp", "x");
  ShowOfficialMaps(editor, OfficialEdition::Online);
  EXPECT_EQ(told, 1);
  EXPECT_TRUE(editor.InstalledMaps().Holds("de_nuke"));
  std::filesystem::remove(install.Path() / "cstrike/maps/de_nuke.bsp");
  ListFolderMaps(editor);
  EXPECT_EQ(told, 2);
  EXPECT_FALSE(editor.InstalledMaps().Holds("de_nuke"));
}

TEST_F(MapSourcesTest, OnlineListWithNoMapGivesTwentyWarningsThenTwentyNames) {
  Open({});
  ShowOfficialMaps(editor, OfficialEdition::Online);
  std::vector<std::string> expected;
  // The warnings come first as a block, then the full list, missing maps included. That makes 40
  // rows, of which the caption counts only the 20 names.
  for (const auto& name : kOnlineMaps) expected.push_back("(找不到) -> " + name);
  expected.insert(expected.end(), kOnlineMaps.begin(), kOnlineMaps.end());
  EXPECT_EQ(TextsOf(editor.availableMaps), expected);
  EXPECT_EQ(editor.AvailableMapsCaption(), "可用的地圖:  (共20個項目)");
}

TEST_F(MapSourcesTest, RetailListMarksOnlyTheMissingMaps) {
  Open({"de_dust.bsp", "cs_italy.bsp", "de_aztec.bsp", "de_cbble.bsp", "de_prodigy.bsp",
        "de_train.bsp", "cs_747.bsp", "cs_assault.bsp", "cs_backalley.bsp", "cs_militia.bsp",
        "cs_office.bsp"});
  ShowOfficialMaps(editor, OfficialEdition::Retail);
  // Eleven of the thirteen retail maps are installed, so two warnings stand before the thirteen
  // names.
  std::vector<std::string> expected{"(找不到) -> as_oilrig", "(找不到) -> cs_siege"};
  expected.insert(expected.end(), kRetailMaps.begin(), kRetailMaps.end());
  EXPECT_EQ(TextsOf(editor.availableMaps), expected);
  EXPECT_EQ(editor.AvailableMapsCaption(), "可用的地圖:  (共13個項目)");
}

// The game server finds a map file with letter case ignored on every system, so the official
// lists must find it the same way; hidden files and folders are no maps.
TEST_F(MapSourcesTest, RetailListFindsMapFilesWhateverTheirLetterCase) {
  Open({"Cs_Office.BSP", "DE_DUST.bsp", "de_Aztec.Bsp", "cs_italy.bsp", ".de_cbble.bsp",
        "as_oilrig.txt"});
  // A folder named like a map file must not count, so cs_siege stays missing, as do de_cbble
  // (hidden file) and as_oilrig (wrong extension).
  std::filesystem::create_directory(install.Path() / "cstrike" / "maps" / "cs_siege.bsp");
  ShowOfficialMaps(editor, OfficialEdition::Retail);
  std::vector<std::string> expected;
  for (const auto& name : kRetailMaps) {
    if (name != "cs_office" && name != "de_dust" && name != "de_aztec" && name != "cs_italy") {
      expected.push_back("(找不到) -> " + name);
    }
  }
  // The names come in the official list's own spelling, cs_office and not the file's Cs_Office.
  expected.insert(expected.end(), kRetailMaps.begin(), kRetailMaps.end());
  EXPECT_EQ(TextsOf(editor.availableMaps), expected);
}

TEST_F(MapSourcesTest, OnlineListWithEveryMapInstalledHoldsTheNamesAlone) {
  Open({});
  for (const auto& name : kOnlineMaps) install.Write("cstrike/maps/" + name + ".bsp", "x");
  ShowOfficialMaps(editor, OfficialEdition::Online);
  EXPECT_EQ(TextsOf(editor.availableMaps), kOnlineMaps);
}

TEST_F(MapSourcesTest, SwitchingSourcesLeavesTheRotationAlone) {
  Open({"de_dust.bsp"});
  // The flag reveals a reload: reading the rotation again would give the same text but leave
  // nothing selected.
  editor.rotation.Selected(0, true);
  ShowOfficialMaps(editor, OfficialEdition::Online);
  ListFolderMaps(editor);
  EXPECT_EQ(TextsOf(editor.rotation), (std::vector<std::string>{"de_dust"}));
  EXPECT_TRUE(editor.rotation.Selected(0));
}

TEST_F(MapSourcesTest, FolderOfMoreMapsThanTheListHoldsIsTold) {
  if (testing::RunsUnderWine()) GTEST_SKIP() << "making 32769 files takes Wine minutes";
  Open({});
  const auto maps = install.Path() / "cstrike" / "maps";
  for (int i = 0; i < MapList::kMaxCount + 2; ++i) {
    // The number starts at 100000 so that all names have equal length and their text order is the
    // number order; otherwise m10 would sort before m9.
    std::ofstream(maps / ("m" + std::to_string(100000 + i) + ".bsp"));
  }
  const Problems problems = ListFolderMaps(editor);
  EXPECT_EQ(editor.availableMaps.ListCount(), MapList::kMaxCount);
  EXPECT_EQ(editor.availableMaps.ItemAt(0), "m100000");
  // The last file is past the list's bound, yet the installed set still holds it: the bound cuts
  // only the rows shown.
  EXPECT_TRUE(editor.InstalledMaps().Holds("m" + std::to_string(100000 + MapList::kMaxCount + 1)));
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].kind, ProblemKind::MapsFolderTooLarge);
  // The detail is the number of maps left out, here the two beyond kMaxCount.
  EXPECT_EQ(problems[0].detail, "2");
}

}  // namespace
}  // namespace marquell
