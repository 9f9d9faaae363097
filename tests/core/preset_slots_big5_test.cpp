// Runs under the Traditional Chinese Big5 locale, whose code page the settings file is written in.
#include "temp_folder.h"

#include "core/map_list.h"
#include "core/platform/code_page.h"
#include "core/preset_slots.h"
#include "core/settings_file.h"

#include <gtest/gtest.h>

#include <string>

namespace marquell {
namespace {

class PresetSlotsBig5Test : public ::testing::Test {
 protected:
  PresetSlotsBig5Test() {
    settings_.SettingsPath = (folder_.Path() / "QORTEN.ini").string();
    settings_.SettingsLines = DefaultSettingsLines();
  }

  testing::TempFolder folder_;
  Settings settings_;
};

TEST_F(PresetSlotsBig5Test, NameIsStoredInTheCodePage) {
  ASSERT_EQ(platform::CodePage::System().Name(), "BIG5");
  MapList rotation(MapList::Sorting::Sorted);
  rotation.SetAt(0, "de_dust");
  ASSERT_FALSE(SaveSlot(settings_, 2, "地圖€", rotation).problem);
  const std::string bytes = folder_.Read("QORTEN.ini");
  EXPECT_NE(bytes.find("\r\n\xa6\x61\xb9\xcf\xa3\xe1,de_dust\r\n"), std::string::npos);
}

TEST_F(PresetSlotsBig5Test, TextTheCodePageLacksIsRefusedNotAltered) {
  ASSERT_EQ(platform::CodePage::System().Name(), "BIG5");
  settings_.SettingsLines[2] = "舊的,cs_italy";
  ASSERT_FALSE(WriteSettings(settings_));
  const Settings before = settings_;
  const std::string bytesBefore = folder_.Read("QORTEN.ini");
  const std::pair<std::string, std::string> cases[] = {
      {"地圖😀", "de_dust"}, {"café", "de_dust"}, {"名稱", "de_café"}};
  for (const auto& [name, map] : cases) {
    SCOPED_TRACE(name + " " + map);
    MapList rotation(MapList::Sorting::Sorted);
    rotation.SetAt(0, map);
    const SaveSlotResult result = SaveSlot(settings_, 2, name, rotation);
    ASSERT_TRUE(result.problem);
    EXPECT_EQ(result.problem->kind, ProblemKind::SettingsNotEncodable);
    EXPECT_EQ(settings_.SettingsLines, before.SettingsLines);
    EXPECT_EQ(folder_.Read("QORTEN.ini"), bytesBefore);
  }
}

}  // namespace
}  // namespace marquell
