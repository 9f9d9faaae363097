/*
 * Runs the reading, writing and one-record storing of QORTEN.ini against real files in temporary
 * folders, and compares the bytes on disk as well as the records in memory. ReadSettings,
 * WriteSettings and StoreSettingsRecord return an empty optional on success, so EXPECT_FALSE on
 * such a call means that it worked. A store reads the file afresh and changes one record in it,
 * while a write puts out the records held in memory. FailingSteps makes a named file step fail, or
 * merely counts how often it is reached. Several tests skip themselves where the system's code
 * page does not suit their text.
 */
#include "core/settings_file.h"

#include "code_page_text.h"
#include "failing_steps.h"
#include "temp_folder.h"

#include "core/platform/code_page.h"
#include "core/platform/file_system.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

namespace marquell {
namespace {

using marquell::platform::FaultPoint;
using marquell::testing::FailingSteps;
using marquell::testing::InSystemCodePage;
using marquell::testing::kNoChinese;
using marquell::testing::SystemCodePageHoldsChinese;
using marquell::testing::TempFolder;

constexpr char kSep = std::filesystem::path::preferred_separator;

TEST(SettingsFileTest, PathGluesTheNameWithOneSeparator) {
  const std::string sep(1, kSep);
  EXPECT_EQ(BuildSettingsPath(sep + "opt" + sep + "marquell"),
            sep + "opt" + sep + "marquell" + sep + "QORTEN.ini");
  // The root folder already ends in its separator, so none is added: "/" gives "/QORTEN.ini" and
  // not "//QORTEN.ini".
  EXPECT_EQ(BuildSettingsPath(sep), sep + "QORTEN.ini");
}

TEST(SettingsFileTest, DefaultRecordsCarryTheSlotNumberInPlainDigits) {
  EXPECT_EQ(DefaultSlotRecord(1), "未定義1,(無內容)");
  EXPECT_EQ(DefaultSlotRecord(10), "未定義10,(無內容)");
  // Record 0 is the install path and slot n sits at index n, so no offset is needed between a
  // slot's number and its record.
  const auto lines = DefaultSettingsLines();
  EXPECT_EQ(lines[0], "HLpath=(尚未指定)");
  EXPECT_EQ(lines[7], "未定義7,(無內容)");
}

TEST(SettingsFileTest, WriteThenReadGivesTheElevenRecordsBack) {
  // The default records are Chinese text, which a code page without it could not take.
  if (!SystemCodePageHoldsChinese()) GTEST_SKIP() << kNoChinese;
  TempFolder folder;
  Settings settings{(folder.Path() / "QORTEN.ini").string(), DefaultSettingsLines()};
  settings.SettingsLines[0] = "HLpath=/srv/hl/";
  settings.SettingsLines[3] = "週末,de_dust,,cs_office,";
  ASSERT_FALSE(WriteSettings(settings));

  // Records are UTF-8 in memory and in the system's code page on disk. Each one is closed by CR
  // LF, the last included.
  std::string expected;
  for (const std::string& record : settings.SettingsLines) {
    expected += InSystemCodePage(record) + "\r\n";
  }
  EXPECT_EQ(folder.Read("QORTEN.ini"), expected);

  // Starts from empty records, so the comparison can hold only if the reading filled in all
  // eleven.
  Settings read{settings.SettingsPath, {}};
  ASSERT_FALSE(ReadSettings(read));
  EXPECT_EQ(read.SettingsLines, settings.SettingsLines);
}

// A file with fewer than eleven records, and what its first three read as.
struct ShortFile {
  const char* name;
  std::string bytes;
  std::array<const char*, 3> firstRecords;  // records 0 to 2 after reading
};

class SettingsReadTest : public ::testing::TestWithParam<ShortFile> {};

TEST_P(SettingsReadTest, MissingRecordsTakeTheirDefaults) {
  TempFolder folder;
  folder.Write("QORTEN.ini", GetParam().bytes);
  Settings settings{(folder.Path() / "QORTEN.ini").string(), {}};
  ASSERT_FALSE(ReadSettings(settings));
  for (std::size_t i = 0; i < 3; ++i)
    EXPECT_EQ(settings.SettingsLines[i], GetParam().firstRecords[i]);
  // No case has more than three lines, so the last slot must come from the defaults in each of
  // them.
  EXPECT_EQ(settings.SettingsLines[10], "未定義10,(無內容)");
}

// CR LF, a lone LF and a lone CR each end a record, and a last line without an end still counts.
// An end that closes the file starts no further record: "HLpath=/hl/\nA,x\n" holds two, so record
// 2 takes its default. An empty line between two others is a record of its own and stays empty, so
// "empty" and "missing" must be kept apart.
INSTANTIATE_TEST_SUITE_P(
    Files, SettingsReadTest,
    ::testing::Values(
        ShortFile{"Empty", "", {"HLpath=(尚未指定)", "未定義1,(無內容)", "未定義2,(無內容)"}},
        ShortFile{
            "PathOnly", "HLpath=/hl/", {"HLpath=/hl/", "未定義1,(無內容)", "未定義2,(無內容)"}},
        ShortFile{
            "LinuxLineEnds", "HLpath=/hl/\nA,x\n", {"HLpath=/hl/", "A,x", "未定義2,(無內容)"}},
        ShortFile{"OldMacLineEnds", "HLpath=/hl/\rA,x\rB,y", {"HLpath=/hl/", "A,x", "B,y"}},
        ShortFile{"EmptyRecordKept", "HLpath=/hl/\r\n\r\nB,y\r\n", {"HLpath=/hl/", "", "B,y"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsFileTest, LinesAfterTheEleventhAreIgnored) {
  TempFolder folder;
  std::string bytes;
  // Fourteen lines, line0 to line13. Index 10 must hold line10, the eleventh, with the last three
  // dropped and the reading still a success.
  for (int i = 0; i < 14; ++i) bytes += "line" + std::to_string(i) + "\r\n";
  folder.Write("QORTEN.ini", bytes);
  Settings settings{(folder.Path() / "QORTEN.ini").string(), {}};
  ASSERT_FALSE(ReadSettings(settings));
  EXPECT_EQ(settings.SettingsLines[10], "line10");
}

TEST(SettingsFileTest, AnUnreadableFileLeavesTheRecordsAsTheyWere) {
  TempFolder folder;
  // A folder under the file's name is there but cannot be read as a file, which gives a failure
  // without any injected fault.
  std::filesystem::create_directories(folder.Path() / "QORTEN.ini");
  Settings settings{(folder.Path() / "QORTEN.ini").string(), DefaultSettingsLines()};
  const auto problem = ReadSettings(settings);
  ASSERT_TRUE(problem);
  EXPECT_EQ(problem->kind, ProblemKind::SettingsUnreadable);
  EXPECT_EQ(settings.SettingsLines, DefaultSettingsLines());
}

// The store names why the file was not read: that reading's own failed call.
TEST(SettingsFileTest, AStoreIntoAFileThatCannotBeReadTellsTheReadingsError) {
  TempFolder folder;
  folder.Write("QORTEN.ini", "HLpath=/hl/\r\n");
  Settings settings{(folder.Path() / "QORTEN.ini").string(), DefaultSettingsLines()};
  // The store has to read the file before it can change one record in it. With that read refused
  // it must stop there, since writing from the records in memory would put defaults over what the
  // file holds.
  const FailingSteps failing({{FaultPoint::Read, EACCES}});
  const std::optional<Problem> problem = StoreSettingsRecord(settings, 2, "a,de_dust");
  ASSERT_TRUE(problem);
  EXPECT_EQ(problem->kind, ProblemKind::SettingsNotRead);
  ASSERT_TRUE(problem->io);
  EXPECT_EQ(problem->io->code, EACCES);
  EXPECT_EQ(folder.Read("QORTEN.ini"), "HLpath=/hl/\r\n");
}

#ifndef _WIN32
// Another copy of the tool is storing a preset of its own: this store waits for it and keeps it,
// where it would otherwise write back the file as it was before.
TEST(SettingsFileTest, AStoreWaitsForAnotherCopysStoreAndKeepsIt) {
  TempFolder folder;
  Settings settings{(folder.Path() / "QORTEN.ini").string(), DefaultSettingsLines()};
  ASSERT_FALSE(WriteSettings(settings));
  // Stands for the other copy's view of the file: the same records but for slot 3, which this
  // copy's settings still hold as the default.
  Settings other = settings;
  other.SettingsLines[3] = "other,de_nuke";
  std::optional<Problem> problem;
  // Declared outside the block, as is the problem that the thread fills, so that the join comes
  // after the lock is released. Joining while the lock is held would wait for ever.
  std::thread store;
  {
    const platform::FileChangeLock held(settings.SettingsPath);
    ASSERT_FALSE(held.Failure());
    store = std::thread([&] { problem = StoreSettingsRecord(settings, 2, "mine,de_dust"); });
    // Gives the thread time to reach the lock. WriteSettings is called while this thread holds the
    // lock, so it must not wait for that lock itself.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ASSERT_FALSE(WriteSettings(other));
  }
  // The thread writes to problem through a reference, so it may be looked at only after the join.
  store.join();
  EXPECT_FALSE(problem);
  Settings read{settings.SettingsPath, {}};
  ASSERT_FALSE(ReadSettings(read));
  EXPECT_EQ(read.SettingsLines[2], "mine,de_dust");
  // The memory of the waiting store has the default in slot 3. Finding the other copy's text here
  // proves that the store read the file after it got the lock, not before.
  EXPECT_EQ(read.SettingsLines[3], "other,de_nuke");
}
#endif

// A settings file that a Big5 desktop wrote, changed by a cron job in UTF-8: a record of Chinese
// text in UTF-8 among the Big5 ones would garble it for both, while an ASCII one reads alike in
// either.
TEST(SettingsFileTest, AFileOfAnotherCodeSetTakesNoRecordOfOtherText) {
  if (platform::CodePage::System().Name() != "UTF-8") GTEST_SKIP() << "not a UTF-8 code set";
  TempFolder folder;
  // "週末,de_dust" in slot 1, the other slots empty, all in Big5.
  std::string big5 = "HLpath=/hl/\r\n\xB6g\xA5\xBD,de_dust\r\n";
  for (int slot = 2; slot <= 10; ++slot) {
    // The literal is split after \xAE because a hex escape takes in each hex digit that follows
    // it, and the "e" would become part of the number.
    big5 += "\xA5\xBC\xA9w\xB8q" + std::to_string(slot) +
            ",(\xB5L\xA4\xBA\xAE"
            "e)\r\n";
  }
  folder.Write("QORTEN.ini", big5);
  Settings settings{(folder.Path() / "QORTEN.ini").string(), DefaultSettingsLines()};

  // Clearing a slot stores its default record, which is Chinese text too, so it is refused like
  // any other text that would mix the code sets.
  const std::optional<Problem> cleared = StoreSettingsRecord(settings, 3, DefaultSlotRecord(3));
  ASSERT_TRUE(cleared);
  EXPECT_EQ(cleared->kind, ProblemKind::SettingsInAnotherCodeSet);
  EXPECT_EQ(cleared->detail, "UTF-8");
  EXPECT_EQ(folder.Read("QORTEN.ini"), big5);

  EXPECT_FALSE(StoreSettingsRecord(settings, 0, "HLpath=/srv/hlds/"));
  // The tail is cut from the first line end on, so the ten slots must come through byte for byte,
  // without being decoded and encoded anew.
  EXPECT_EQ(folder.Read("QORTEN.ini"), "HLpath=/srv/hlds/" + big5.substr(big5.find("\r\n")));
  // A folder's name is bytes, in whatever code set the folder was named.
  const std::string folderName = platform::CodePage::System().Decode(
      "/srv/\xB9"
      "C\xC0\xB8/");
  // Record 0 is exempt from the refusal that slot 3 met: a name decoded from foreign bytes goes
  // in, and so does one in UTF-8 Chinese.
  EXPECT_FALSE(StoreSettingsRecord(settings, 0, "HLpath=" + folderName));
  EXPECT_FALSE(StoreSettingsRecord(settings, 0, "HLpath=/srv/遊戲/"));
  EXPECT_EQ(folder.Read("QORTEN.ini"), "HLpath=/srv/遊戲/" + big5.substr(big5.find("\r\n")));

  // A preset saved again under its name as read: its maps are what it adds. "週末" decodes
  // nowhere; "簡單" ("\xC2\xB2" is "²" in UTF-8) in part.
  for (const std::string name : {"\xB6g\xA5\xBD", "\xC2\xB2\xB3\xE6"}) {
    SCOPED_TRACE(name);
    std::string bytes = folder.Read("QORTEN.ini");
    // Swaps the whole second line, from behind the first CR LF up to the next. In the first round
    // record 0 takes 19 bytes, so slot 1 starts at 21; its next line end is at 33, and 33 - 19 - 2
    // gives the 12 bytes to replace.
    bytes.replace(bytes.find("\r\n") + 2,
                  bytes.find("\r\n", bytes.find("\r\n") + 2) - bytes.find("\r\n") - 2,
                  name + ",de_dust");
    folder.Write("QORTEN.ini", bytes);
    // The name as the tool holds it after reading. Storing it again must give back the very bytes
    // it was decoded from, which the last check of the loop looks for.
    const std::string keptName = platform::CodePage::System().Decode(name);
    // Only the maps are new here. In Chinese they would add UTF-8 text beside the foreign name and
    // are refused; the ASCII maps below go in under the same name.
    const std::optional<Problem> mixed = StoreSettingsRecord(settings, 1, keptName + ",測試");
    ASSERT_TRUE(mixed);
    EXPECT_EQ(mixed->kind, ProblemKind::SettingsInAnotherCodeSet);
    EXPECT_FALSE(StoreSettingsRecord(settings, 1, keptName + ",de_aztec"));
    EXPECT_NE(folder.Read("QORTEN.ini").find("\r\n" + name + ",de_aztec\r\n"), std::string::npos);
  }
}

// The placeholder of a Big5 file read in UTF-8 is still no path chosen, and tells the file's code
// set where the presets are all ASCII.
TEST(SettingsFileTest, ThePlaceholderOfAnotherCodeSetIsNoPathAndTellsTheCodeSet) {
  if (platform::CodePage::System().Name() != "UTF-8") GTEST_SKIP() << "not a UTF-8 code set";
  const std::string big5Placeholder =
      platform::CodePage::System().Decode("(\xA9|\xA5\xBC\xAB\xFC\xA9w)");
  EXPECT_TRUE(IsNoInstallPathMark(big5Placeholder));
  EXPECT_TRUE(IsNoInstallPathMark("(尚未指定)"));
  EXPECT_FALSE(IsNoInstallPathMark("/srv/hlds/"));
  TempFolder folder;
  std::string bytes = "HLpath=(\xA9|\xA5\xBC\xAB\xFC\xA9w)\r\n";
  // With ASCII presets the placeholder in record 0 is the only line that can show the file's code
  // set.
  for (int slot = 1; slot <= 10; ++slot) bytes += "p" + std::to_string(slot) + ",de_dust\r\n";
  folder.Write("QORTEN.ini", bytes);
  Settings settings{(folder.Path() / "QORTEN.ini").string(), DefaultSettingsLines()};
  const std::optional<Problem> stored = StoreSettingsRecord(settings, 3, "競技,de_dust");
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->kind, ProblemKind::SettingsInAnotherCodeSet);
  EXPECT_FALSE(StoreSettingsRecord(settings, 3, "pub,de_dust"));
}

// A file of this code set whose one preset holds a few bytes of another (an old entry stored as
// it was read) takes every store that adds no text of this code set beside them, and an
// unchanged record writes nothing.
TEST(SettingsFileTest, AFileWithAFewForeignBytesTakesStoresOfItsOwnText) {
  if (platform::CodePage::System().Name() != "UTF-8") GTEST_SKIP() << "not a UTF-8 code set";
  TempFolder folder;
  Settings settings{(folder.Path() / "QORTEN.ini").string(), DefaultSettingsLines()};
  settings.SettingsLines[0] = "HLpath=/hl/";
  ASSERT_FALSE(WriteSettings(settings));
  std::string bytes = folder.Read("QORTEN.ini");
  // Puts two foreign bytes into slot 2 alone, while the other slots keep their defaults in UTF-8.
  bytes.replace(bytes.find(DefaultSlotRecord(2)), DefaultSlotRecord(2).size(), "old,de_\xA9P");
  folder.Write("QORTEN.ini", bytes);

  EXPECT_FALSE(StoreSettingsRecord(settings, 0, "HLpath=/hl/"));
  EXPECT_EQ(folder.Read("QORTEN.ini"), bytes);
  EXPECT_FALSE(StoreSettingsRecord(settings, 3, "abc,de_dust"));
  // Slot 2 must stand unchanged right before the new slot 3, which shows that storing one record
  // does not re-encode its neighbour.
  EXPECT_NE(folder.Read("QORTEN.ini").find("\r\nold,de_\xA9P\r\nabc,de_dust\r\n"),
            std::string::npos);
  const std::optional<Problem> chinese = StoreSettingsRecord(settings, 4, "新的,de_dust");
  ASSERT_TRUE(chinese);
  EXPECT_EQ(chinese->kind, ProblemKind::SettingsInAnotherCodeSet);
}

TEST(SettingsFileTest, AFileThatCannotBeReplacedIsAProblem) {
  if (!SystemCodePageHoldsChinese()) GTEST_SKIP() << kNoChinese;
  TempFolder folder;
  // A plain file where the path needs a folder, so that QORTEN.ini can neither be created nor have
  // its folder made.
  folder.Write("not-a-folder", "x");
  Settings settings{(folder.Path() / "not-a-folder" / "QORTEN.ini").string(),
                    DefaultSettingsLines()};
  const auto problem = WriteSettings(settings);
  ASSERT_TRUE(problem);
  EXPECT_EQ(problem->kind, ProblemKind::SettingsUnwritable);
  EXPECT_EQ(folder.Read("not-a-folder"), "x");
}

// Plain ASCII fits every code page, so a line break is the one cause to tell.
TEST(SettingsFileTest, ARecordWithALineBreakIsToldAsSuchAndNothingIsWritten) {
  // The reader ends a record at either character, so such a path would shift the slots:
  // "HLpath=/hl\nnew/" would come back as record 0 "HLpath=/hl" and record 1 "new/". A closing CR
  // would leave an empty record 1 in the same way.
  for (const std::string path : {"HLpath=/hl\nnew/", "HLpath=C:\\hl\r"}) {
    SCOPED_TRACE(path);
    TempFolder folder;
    Settings settings{(folder.Path() / "QORTEN.ini").string(), {}};
    settings.SettingsLines[0] = path;
    for (int slot = 1; slot < kSettingsRecordCount; ++slot) {
      settings.SettingsLines[slot] = "slot" + std::to_string(slot) + ",de_dust";
    }
    const auto problem = WriteSettings(settings);
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->kind, ProblemKind::SettingsLineBreak);
    EXPECT_EQ(problem->detail, path);
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "QORTEN.ini"));
  }
}

// Records in ASCII, which every code page holds as themselves, and the file that they make.
Settings AsciiSettings(const TempFolder& folder) {
  Settings settings{(folder.Path() / "QORTEN.ini").string(), {}};
  settings.SettingsLines[0] = "HLpath=/srv/hl/";
  for (int slot = 1; slot < kSettingsRecordCount; ++slot) {
    settings.SettingsLines[slot] = "slot" + std::to_string(slot) + ",de_dust,cs_office";
  }
  return settings;
}

// The bytes that a write should make of these settings. Nothing is converted, so it holds for
// ASCII records only.
std::string FileOf(const Settings& settings) {
  std::string bytes;
  for (const std::string& record : settings.SettingsLines) bytes += record + "\r\n";
  return bytes;
}

// The prefix and the flag belong together: the UTF-8 mark stands before the records just where the
// settings say that the file is in UTF-8.
struct HeldFile {
  const char* name;
  std::string prefix;  // before the records
  bool inUtf8;
};

class SettingsAlreadyHeldTest : public ::testing::TestWithParam<HeldFile> {};

TEST_P(SettingsAlreadyHeldTest, AFileThatHoldsTheRecordsAlreadyIsNotWritten) {
  TempFolder folder;
  Settings settings = AsciiSettings(folder);
  settings.fileInUtf8 = GetParam().inUtf8;
  const std::string bytes = GetParam().prefix + FileOf(settings);
  const auto file = folder.Write("QORTEN.ini", bytes);
  // Set 400 days back, so that a rewrite would show in the file's time however coarse the file
  // system's clock is.
  const auto longAgo = std::filesystem::last_write_time(file) - std::chrono::hours(24 * 400);
  std::filesystem::last_write_time(file, longAgo);

  // Both steps would fail if reached, so a write that was tried would be told as a problem. The
  // counts of zero show that none was tried.
  FailingSteps failing({{FaultPoint::Create, EACCES}, {FaultPoint::InPlaceOpen, EACCES}});
  EXPECT_FALSE(WriteSettings(settings));
  EXPECT_EQ(failing.Reached(FaultPoint::Create), 0);
  EXPECT_EQ(failing.Reached(FaultPoint::InPlaceOpen), 0);
  EXPECT_EQ(folder.Read("QORTEN.ini"), bytes);
  EXPECT_EQ(std::filesystem::last_write_time(file), longAgo);
  EXPECT_EQ(settings.fileInUtf8, GetParam().inUtf8);
}

INSTANTIATE_TEST_SUITE_P(Files, SettingsAlreadyHeldTest,
                         ::testing::Values(HeldFile{"InTheCodePage", "", false},
                                           HeldFile{"InUtf8", "\xEF\xBB\xBF", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Turns the bytes that a write would make into a file that differs from them. The member is a
// plain function pointer, so the lambdas given for it can capture nothing.
struct DifferentFile {
  const char* name;
  std::string (*make)(const std::string& written);
};

class SettingsDifferentTest : public ::testing::TestWithParam<DifferentFile> {};

TEST_P(SettingsDifferentTest, AFileThatDiffersInAnyByteIsReplaced) {
  TempFolder folder;
  Settings settings = AsciiSettings(folder);
  const std::string written = FileOf(settings);
  folder.Write("QORTEN.ini", GetParam().make(written));
  // Makes no step fail and only counts them, so that exactly one creation of a file can be
  // checked.
  FailingSteps failing({});
  EXPECT_FALSE(WriteSettings(settings));
  EXPECT_EQ(failing.Reached(FaultPoint::Create), 1);
  EXPECT_EQ(folder.Read("QORTEN.ini"), written);
}

// An extra twelfth line, a missing last line end and LF ends all read back as the same eleven
// records. The files are replaced all the same, so the decision must rest on the bytes and not on
// the records.
INSTANTIATE_TEST_SUITE_P(
    Files, SettingsDifferentTest,
    ::testing::Values(
        DifferentFile{"OneByte",
                      [](const std::string& w) {
                        std::string other = w;
                        // Overwrites one character and keeps the length, so a comparison of sizes
                        // alone would miss it.
                        other[other.find("/srv/")] = 'X';
                        return other;
                      }},
        DifferentFile{"TwelfthLine", [](const std::string& w) { return w + "tail\r\n"; }},
        DifferentFile{"LastLineEndMissing",
                      [](const std::string& w) { return w.substr(0, w.size() - 2); }},
        DifferentFile{"LinuxLineEnds",
                      [](const std::string& w) {
                        std::string other;
                        for (const char c : w) {
                          // Dropping each CR turns CR LF into LF and leaves the records' own text
                          // alone.
                          if (c != '\r') other += c;
                        }
                        return other;
                      }},
        DifferentFile{"InUtf8", [](const std::string& w) { return "\xEF\xBB\xBF" + w; }},
        DifferentFile{"Empty", [](const std::string&) { return std::string(); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace marquell
