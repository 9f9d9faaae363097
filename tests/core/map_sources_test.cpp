#include "core/map_sources.h"

#include "temp_folder.h"

#include "core/form1_state.h"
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

std::vector<std::string> Split(std::string_view names) {
  std::vector<std::string> result;
  std::size_t start = 0;
  for (std::size_t comma; (comma = names.find(',', start)) != std::string_view::npos;
       start = comma + 1) {
    result.emplace_back(names.substr(start, comma - start));
  }
  result.emplace_back(names.substr(start));
  return result;
}

class MapSourcesTest : public ::testing::Test {
 protected:
  TempFolder install;
  TempFolder program;
  Form1State form;

  void Open(std::initializer_list<std::string_view> mapFiles) {
    MakeInstall(install, "de_dust\r\n", mapFiles);
    form.settings.SettingsPath = (program.Path() / "QORTEN.ini").string();
    form.SetLabel1(install.WithSeparator());
  }
};

TEST_F(MapSourcesTest, FolderScanListsBspFilesAscendingWithoutTheirExtension) {
  Open({"de_dust.bsp", "as_oilrig.bsp", "readme.txt", "Cs_Office.BSP"});
  EXPECT_EQ(TextsOf(form.List1), (std::vector<std::string>{"as_oilrig", "Cs_Office", "de_dust"}));
  EXPECT_EQ(form.Label2(), "可用的地圖:  (共3個項目)");
}

// Names that share their first eight letters: past them the whole names decide.
TEST_F(MapSourcesTest, FolderScanOrdersNamesThatShareTheirFirstLettersByTheWholeName) {
  Open({"de_dust2x.bsp", "DE_DUST2.bsp", "de_dust2_long.bsp", "de_dust.bsp", "De_Dust2_B.bsp"});
  EXPECT_EQ(TextsOf(form.List1), (std::vector<std::string>{"de_dust", "DE_DUST2", "De_Dust2_B",
                                                           "de_dust2_long", "de_dust2x"}));
}

#ifndef _WIN32
// Names equal but for letter case, which only a file system that tells case apart can hold:
// the bytes decide between them.
TEST_F(MapSourcesTest, FolderScanOrdersNamesEqualButForCaseByTheirBytes) {
  Open({"de_dust2.bsp", "De_Dust2.bsp", "DE_DUST2.bsp"});
  EXPECT_EQ(TextsOf(form.List1), (std::vector<std::string>{"DE_DUST2", "De_Dust2", "de_dust2"}));
}
#endif

TEST_F(MapSourcesTest, FolderWithoutMapsGivesTheNoMapsRow) {
  for (auto files : {std::initializer_list<std::string_view>{},
                     std::initializer_list<std::string_view>{"readme.txt"}}) {
    TempFolder other;
    MakeInstall(other, "de_dust\r\n", files);
    form.SetLabel1(other.WithSeparator());
    EXPECT_EQ(TextsOf(form.List1), (std::vector<std::string>{"(找不到任何地圖檔)"}));
    EXPECT_EQ(form.Label2(), "可用的地圖:  (共0個項目)");
  }
}

TEST_F(MapSourcesTest, ChangingToAFolderWithoutMapsDropsTheEarlierMaps) {
  Open({"de_dust.bsp"});
  TempFolder other;
  MakeInstall(other, "cs_italy\r\n");
  std::filesystem::remove(other.Path() / "cstrike" / "maps");
  form.SetLabel1(other.WithSeparator());
  EXPECT_EQ(TextsOf(form.List1), (std::vector<std::string>{"(找不到任何地圖檔)"}));
}

TEST_F(MapSourcesTest, OnlineListWithNoMapGivesTwentyWarningsThenTwentyNames) {
  Open({});
  ShowOfficialMaps(form, OfficialEdition::Online);
  const std::vector<std::string> names = Split(OfficialMapNames(OfficialEdition::Online));
  ASSERT_EQ(names.size(), 20u);
  std::vector<std::string> expected;
  for (const auto& name : names) expected.push_back("(找不到) -> " + name);
  expected.insert(expected.end(), names.begin(), names.end());
  EXPECT_EQ(TextsOf(form.List1), expected);
  EXPECT_EQ(form.Label2(), "可用的地圖:  (共20個項目)");
}

TEST_F(MapSourcesTest, RetailListMarksOnlyTheMissingMaps) {
  Open({"de_dust.bsp", "cs_italy.bsp", "de_aztec.bsp", "de_cbble.bsp", "de_prodigy.bsp",
        "de_train.bsp", "cs_747.bsp", "cs_assault.bsp", "cs_backalley.bsp", "cs_militia.bsp",
        "cs_office.bsp"});
  ShowOfficialMaps(form, OfficialEdition::Retail);
  std::vector<std::string> expected{"(找不到) -> as_oilrig", "(找不到) -> cs_siege"};
  for (const auto& name : Split(OfficialMapNames(OfficialEdition::Retail))) {
    expected.push_back(name);
  }
  EXPECT_EQ(TextsOf(form.List1), expected);
  EXPECT_EQ(form.Label2(), "可用的地圖:  (共13個項目)");
}

// The game server finds a map file with letter case ignored on every system, so the official
// lists must find it the same way; hidden files and folders are no maps.
TEST_F(MapSourcesTest, RetailListFindsMapFilesWhateverTheirLetterCase) {
  Open({"Cs_Office.BSP", "DE_DUST.bsp", "de_Aztec.Bsp", "cs_italy.bsp", ".de_cbble.bsp",
        "as_oilrig.txt"});
  std::filesystem::create_directory(install.Path() / "cstrike" / "maps" / "cs_siege.bsp");
  ShowOfficialMaps(form, OfficialEdition::Retail);
  std::vector<std::string> expected;
  for (const auto& name : Split(OfficialMapNames(OfficialEdition::Retail))) {
    if (name != "cs_office" && name != "de_dust" && name != "de_aztec" && name != "cs_italy") {
      expected.push_back("(找不到) -> " + name);
    }
  }
  for (const auto& name : Split(OfficialMapNames(OfficialEdition::Retail))) {
    expected.push_back(name);
  }
  EXPECT_EQ(TextsOf(form.List1), expected);
}

TEST_F(MapSourcesTest, OnlineListWithEveryMapInstalledHoldsTheNamesAlone) {
  Open({});
  const auto names = Split(OfficialMapNames(OfficialEdition::Online));
  for (const auto& name : names) install.Write("cstrike/maps/" + name + ".bsp", "x");
  ShowOfficialMaps(form, OfficialEdition::Online);
  EXPECT_EQ(TextsOf(form.List1), names);
}

TEST_F(MapSourcesTest, SwitchingSourcesLeavesTheRotationAlone) {
  Open({"de_dust.bsp"});
  form.List2.Selected(0, true);
  ShowOfficialMaps(form, OfficialEdition::Online);
  ListFolderMaps(form);
  EXPECT_EQ(TextsOf(form.List2), (std::vector<std::string>{"de_dust"}));
  EXPECT_TRUE(form.List2.Selected(0));
}

TEST_F(MapSourcesTest, FolderOfMoreMapsThanTheListHoldsIsTold) {
  if (testing::RunsUnderWine()) GTEST_SKIP() << "making 32769 files takes Wine minutes";
  Open({});
  const auto maps = install.Path() / "cstrike" / "maps";
  for (int i = 0; i < MapList::kMaxCount + 2; ++i) {
    std::ofstream(maps / ("m" + std::to_string(100000 + i) + ".bsp"));
  }
  const Problems problems = ListFolderMaps(form);
  EXPECT_EQ(form.List1.ListCount(), MapList::kMaxCount);
  EXPECT_EQ(form.List1.ItemAt(0), "m100000");
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].kind, ProblemKind::MapsFolderTooLarge);
  EXPECT_EQ(problems[0].detail, "2");
}

}  // namespace
}  // namespace marquell
