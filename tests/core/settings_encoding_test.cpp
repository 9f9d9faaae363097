// The settings file under code pages that cannot hold every record: natively in a Latin-1 and
// a Big5 locale, under Wine in code pages 950 and 1252.
#include "temp_folder.h"

#include "core/platform/code_page.h"
#include "core/settings_file.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>

namespace marquell {
namespace {

using testing::TempFolder;

constexpr std::string_view kMark = "\xEF\xBB\xBF";

// Eleven records in plain ASCII, which every code page holds.
std::array<std::string, kSettingsRecordCount> AsciiRecords() {
  std::array<std::string, kSettingsRecordCount> records;
  records[0] = "HLpath=/srv/hl/";
  for (std::size_t i = 1; i < records.size(); ++i) records[i] = "slot" + std::to_string(i) + ",x";
  return records;
}

std::string FileBytes(std::string_view mark,
                      const std::array<std::string, kSettingsRecordCount>& records) {
  std::string bytes(mark);
  for (const std::string& record : records) bytes += record + "\r\n";
  return bytes;
}

class SettingsEncodingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (platform::CodePage::System().Encode("😀")) {
      GTEST_SKIP() << "the code page " << platform::CodePage::System().Name()
                   << " holds every text";
    }
    settings_.SettingsPath = (folder_.Path() / "QORTEN.ini").string();
  }

  Settings ReadBack() const {
    Settings read{settings_.SettingsPath, {}};
    EXPECT_FALSE(ReadSettings(read));
    return read;
  }

  TempFolder folder_;
  Settings settings_;
};

// "😀" is in no 8-bit code page; "，" and the defaults are not in 1252 or Latin-1, "café" is not
// in Big5. Each goes into a file in UTF-8 where the code page lacks it, and keeps the other
// records unchanged beside it.
TEST_F(SettingsEncodingTest, ARecordTheCodePageLacksPutsTheFileInUtf8) {
  const char* const records[] = {"地圖😀,de_dust", "週末，假日,de_dust", "café,de_dust",
                                 "未定義2,(無內容)"};
  for (const char* record : records) {
    SCOPED_TRACE(record);
    settings_.SettingsLines = AsciiRecords();
    settings_.fileInUtf8 = false;
    settings_.SettingsLines[2] = record;
    ASSERT_FALSE(WriteSettings(settings_));

    const bool fits = platform::CodePage::System().Encode(record).has_value();
    const std::string bytes = folder_.Read("QORTEN.ini");
    EXPECT_EQ(bytes.starts_with(kMark), !fits);
    if (!fits) {
      EXPECT_EQ(bytes, FileBytes(kMark, settings_.SettingsLines));
    }
    EXPECT_EQ(settings_.fileInUtf8, !fits);
    const Settings read = ReadBack();
    EXPECT_EQ(read.SettingsLines, settings_.SettingsLines);
    EXPECT_EQ(read.fileInUtf8, !fits);
  }
}

TEST_F(SettingsEncodingTest, AFileThatBeginsWithAMarkIsReadInUtf8) {
  auto records = AsciiRecords();
  records[0] = "HLpath=C:\\Games\\Half-Life\\";
  records[1] = "週末，假日,de_dust,cs_office";
  records[2] = "café😀,de_dust";
  folder_.Write("QORTEN.ini", FileBytes(kMark, records));

  const Settings read = ReadBack();
  EXPECT_EQ(read.SettingsLines, records);
  EXPECT_TRUE(read.fileInUtf8);
}

// Turning it back into the code page would leave it unreadable on the system that wrote it.
TEST_F(SettingsEncodingTest, AFileInUtf8StaysInUtf8WhenEveryRecordFits) {
  folder_.Write("QORTEN.ini", FileBytes(kMark, AsciiRecords()));
  ASSERT_FALSE(ReadSettings(settings_));
  settings_.SettingsLines[0] = "HLpath=/opt/hl/";
  ASSERT_FALSE(WriteSettings(settings_));
  EXPECT_EQ(folder_.Read("QORTEN.ini"), FileBytes(kMark, settings_.SettingsLines));
}

TEST_F(SettingsEncodingTest, AFileInTheCodePageStaysInItWhileEveryRecordFits) {
  folder_.Write("QORTEN.ini", FileBytes("", AsciiRecords()));
  ASSERT_FALSE(ReadSettings(settings_));
  EXPECT_FALSE(settings_.fileInUtf8);
  settings_.SettingsLines[4] = "slot4,de_dust";
  ASSERT_FALSE(WriteSettings(settings_));
  EXPECT_EQ(folder_.Read("QORTEN.ini"), FileBytes("", settings_.SettingsLines));
}

// Bytes that are not UTF-8 in a file behind a mark come back as they were.
TEST_F(SettingsEncodingTest, BytesThatDoNotDecodeInAFileInUtf8WriteBackUnchanged) {
  std::string bytes(kMark);
  bytes += "HLpath=/hl/\xFF\xFE\r\n\xC3(x,y\r\n";
  for (int slot = 2; slot <= 10; ++slot) bytes += "s" + std::to_string(slot) + ",m\r\n";
  folder_.Write("QORTEN.ini", bytes);
  ASSERT_FALSE(ReadSettings(settings_));
  ASSERT_FALSE(WriteSettings(settings_));
  EXPECT_EQ(folder_.Read("QORTEN.ini"), bytes);
}

TEST_F(SettingsEncodingTest, ALineBreakInARecordIsStillRefused) {
  settings_.SettingsLines = AsciiRecords();
  settings_.SettingsLines[3] = "兩\n行,de_dust";
  const auto problem = WriteSettings(settings_);
  ASSERT_TRUE(problem);
  EXPECT_EQ(problem->kind, ProblemKind::SettingsLineBreak);
  EXPECT_EQ(problem->detail, "兩\n行,de_dust");
  EXPECT_FALSE(std::filesystem::exists(settings_.SettingsPath));
}

}  // namespace
}  // namespace marquell
