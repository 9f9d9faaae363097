// marquell-cli in a Traditional Chinese locale whose code set is Big5: the files and the
// terminal both speak Big5, every expected byte is written out here.
#include "cli_sandbox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace marquell::testing {
namespace {

// 台北 in Big5.
constexpr std::string_view kTaipei = "\xa5\x78\xa5\x5f";
// Bytes that are no Big5 character: a byte past every lead byte, then a lone 0x80.
constexpr std::string_view kForeign = "\xff\x80x";

std::string Join(std::initializer_list<std::string_view> parts) {
  std::string joined;
  for (const std::string_view part : parts) joined += part;
  return joined;
}

TEST(CliBig5Test, ListShowsBig5EntriesAndForeignBytesSafely) {
  CliSandbox sandbox;
  sandbox.WriteMapCycle(Join({kTaipei, "\r\n", kForeign, "\r\n"}));
  const ProgramRun run = sandbox.Run({"--install", "{install}", "list"});
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_EQ(run.out, Join({kTaipei, "\n\\xFF\\x80x\n"}));
  EXPECT_EQ(run.err, "");
}

TEST(CliBig5Test, AddsAMapNamedInBig5ByteForByte) {
  CliSandbox sandbox;
  sandbox.WriteMapCycle("de_dust\r\n");
  sandbox.WriteMap(kTaipei);
  const ProgramRun run = sandbox.Run({"--install", "{install}", "add", std::string(kTaipei)});
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_EQ(sandbox.ReadMapCycle(), Join({"de_dust\r\n", kTaipei, "\r\n"}));
}

TEST(CliBig5Test, SortKeepsEveryByteOfEveryEntry) {
  CliSandbox sandbox;
  sandbox.WriteMapCycle(Join({kForeign, "\r\n", kTaipei, "\r\nde_dust\r\n"}));
  const ProgramRun run = sandbox.Run({"--install", "{install}", "sort"});
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_EQ(sandbox.ReadMapCycle(), Join({"de_dust\r\n", kTaipei, "\r\n", kForeign, "\r\n"}));
}

// The bytes of an emoji in UTF-8 are no Big5 text: the name is refused, not stored as bytes
// that the window would show as nonsense.
TEST(CliBig5Test, APresetNameThatBig5CannotHoldIsRefused) {
  CliSandbox sandbox;
  sandbox.WriteMapCycle("de_dust\r\n");
  const ProgramRun run =
      sandbox.Run({"--install", "{install}", "preset", "save", "1", "\xf0\x9f\x8e\x89"});
  EXPECT_EQ(run.exitStatus, 2);
  // 設定檔沒有寫入，因為這段文字無法以系統的字碼存檔：
  const std::string message =
      "\xb3\x5d\xa9\x77\xc0\xc9\xa8\x53\xa6\xb3\xbc\x67\xa4\x4a\xa1\x41\xa6\x5d\xac\xb0\xb3\x6f"
      "\xac\x71\xa4\xe5\xa6\x72\xb5\x4c\xaa\x6b\xa5\x48\xa8\x74\xb2\xce\xaa\xba\xa6\x72\xbd\x58"
      "\xa6\x73\xc0\xc9\xa1\x47";
  EXPECT_EQ(run.err, "marquell-cli: " + message + "\n\\xF0\\x9F\\x8E\\x89\n" +
                         sandbox.Expand("{settings}") + "\n");
  EXPECT_EQ(sandbox.ReadSettings(), std::nullopt);
}

// A settings file in UTF-8 may hold a preset that Big5 cannot write: the dry run of its load is
// refused as the load itself is, not shown as if it would work.
TEST(CliBig5Test, DryRunOfALoadThatCannotBeSavedIsRefusedToo) {
  CliSandbox sandbox;
  sandbox.WriteMapCycle("de_dust\r\n");
  sandbox.WriteSettings("\xEF\xBB\xBFHLpath=x\r\ncafe,de_dust,caf\xC3\xA9\r\n");
  // 地圖順序檔沒有寫入，因為這個地圖名稱無法以系統的字碼存檔：
  const std::string message =
      "\xa6\x61\xb9\xcf\xb6\xb6\xa7\xc7\xc0\xc9\xa8\x53\xa6\xb3\xbc\x67\xa4\x4a\xa1\x41\xa6\x5d\xac"
      "\xb0"
      "\xb3\x6f\xad\xd3\xa6\x61\xb9\xcf\xa6\x57\xba\xd9\xb5\x4c\xaa\x6b\xa5\x48\xa8\x74\xb2\xce\xaa"
      "\xba"
      "\xa6\x72\xbd\x58\xa6\x73\xc0\xc9\xa1\x47";
  for (const bool dryRun : {true, false}) {
    SCOPED_TRACE(dryRun);
    std::vector<std::string> arguments = {"--install", "{install}", "preset", "load", "1"};
    if (dryRun) arguments.push_back("--dry-run");
    const ProgramRun run = sandbox.Run(arguments);
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "marquell-cli: " + message + "\ncaf\\u{00E9}\n");
    EXPECT_EQ(sandbox.ReadMapCycle(), "de_dust\r\n");
  }
}

TEST(CliBig5Test, TellsInBig5) {
  CliSandbox sandbox;
  const ProgramRun run = sandbox.Run({"preset", "show", "11"});
  EXPECT_EQ(run.exitStatus, 2);
  // 沒有位置 11：自訂設定的位置是 1 到 10。
  EXPECT_EQ(run.err,
            "marquell-cli: \xa8\x53\xa6\xb3\xa6\xec\xb8\x6d 11\xa1\x47\xa6\xdb\xad\x71\xb3\x5d\xa9"
            "\x77\xaa\xba\xa6\xec\xb8\x6d\xac\x4f 1 \xa8\xec 10\xa1\x43\n");
}

TEST(CliBig5Test, CheckNamesTheEntryAndItsReasonInBig5) {
  CliSandbox sandbox;
  sandbox.WriteMapCycle(Join({kTaipei, "\r\n"}));
  sandbox.MakeMapsFolder();
  const ProgramRun run = sandbox.Run({"--install", "{install}", "check"});
  EXPECT_EQ(run.exitStatus, 1) << run.err;
  // 含有中文等非 ASCII 字元：伺服器把它們當成空白，地圖名稱會被切斷
  const std::string reason =
      "\xa7\x74\xa6\xb3\xa4\xa4\xa4\xe5\xb5\xa5\xab\x44 ASCII \xa6\x72\xa4\xb8\xa1\x47\xa6\xf8"
      "\xaa\x41\xbe\xb9\xa7\xe2\xa5\xa6\xad\xcc\xb7\xed\xa6\xa8\xaa\xc5\xa5\xd5\xa1\x41\xa6\x61"
      "\xb9\xcf\xa6\x57\xba\xd9\xb7\x7c\xb3\x51\xa4\xc1\xc2\x5f";
  EXPECT_EQ(run.out, Join({kTaipei, "\t", reason, "\n"}));
}

}  // namespace
}  // namespace marquell::testing
