// Runs under the Traditional Chinese Big5 locale, whose code page the settings file is written in.
#include "temp_folder.h"

#include "core/map_list.h"
#include "core/platform/code_page.h"
#include "core/preset_slots.h"
#include "core/settings_file.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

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

// Text that Big5 lacks cannot go into a Big5 file without being altered, so the file turns to
// UTF-8 behind a byte-order mark, and stays so.
TEST_F(PresetSlotsBig5Test, TextTheCodePageLacksTurnsTheFileToUtf8) {
  ASSERT_EQ(platform::CodePage::System().Name(), "BIG5");
  const std::pair<std::string, std::string> cases[] = {
      {"地圖😀", "de_dust"}, {"café", "de_dust"}, {"名稱", "de_café"}};
  for (const auto& [name, map] : cases) {
    SCOPED_TRACE(name + " " + map);
    settings_.SettingsLines = DefaultSettingsLines();
    settings_.fileInUtf8 = false;
    MapList rotation(MapList::Sorting::Sorted);
    rotation.SetAt(0, map);
    const SaveSlotResult result = SaveSlot(settings_, 2, name, rotation);
    ASSERT_FALSE(result.problem);
    const std::string bytes = folder_.Read("QORTEN.ini");
    EXPECT_TRUE(bytes.starts_with("\xEF\xBB\xBFHLpath=(尚未指定)\r\n"));
    EXPECT_NE(bytes.find("\r\n" + name + "," + map + "\r\n"), std::string::npos);

    // A later save of text that Big5 holds leaves the file in UTF-8.
    ASSERT_FALSE(ClearSlot(settings_, 2));
    EXPECT_EQ(folder_.Read("QORTEN.ini").substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_EQ(folder_.Read("QORTEN.ini").find(name), std::string::npos);
  }
}

}  // namespace
}  // namespace marquell
