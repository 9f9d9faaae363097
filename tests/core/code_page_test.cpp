#include "core/platform/code_page.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace marquell::platform {
namespace {

// The system's name of the Big5 code page.
#ifdef _WIN32
constexpr const char* kBig5 = "950";
#else
constexpr const char* kBig5 = "BIG5";
#endif

struct RoundTrip {
  const char* codePage;
  std::string bytes;
  std::string text;  // what the bytes decode to; empty when only the round trip matters
};

class CodePageRoundTripTest : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(CodePageRoundTripTest, DecodesAndWritesBackByteForByte) {
  const RoundTrip& row = GetParam();
  const std::optional<CodePage> codePage = CodePage::Named(row.codePage);
  ASSERT_TRUE(codePage) << row.codePage;
  const std::string decoded = codePage->Decode(row.bytes);
  if (!row.text.empty()) {
    EXPECT_EQ(decoded, row.text);
  }
  EXPECT_EQ(codePage->Encode(decoded), row.bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, CodePageRoundTripTest,
    ::testing::Values(RoundTrip{"UTF-8", "de_dust", "de_dust"},
                      RoundTrip{"UTF-8", "未定義1,(無內容)", "未定義1,(無內容)"},
                      // Bytes that are no UTF-8: a Big5 text, a lone continuation byte, a cut
                      // character, an encoded surrogate and an overlong form.
                      RoundTrip{"UTF-8", "\xA5\xBC\xA9\x77\xB8\x71", ""},
                      RoundTrip{"UTF-8", "a\x80z", ""}, RoundTrip{"UTF-8", "ab\xE6\x9C", ""},
                      RoundTrip{"UTF-8", "\xED\xB2\x80", ""}, RoundTrip{"UTF-8", "\xC0\xAF", ""},
                      RoundTrip{kBig5,
                                "\xA5\xBC\xA9\x77\xB8\x71"
                                "1,(\xB5"
                                "L\xA4\xBA\xAE"
                                "e)",
                                "未定義1,(無內容)"},
                      // A lead byte without its trail byte, and bytes that Big5 leaves unassigned.
                      RoundTrip{kBig5,
                                "\xA5"
                                "abc",
                                ""},
                      RoundTrip{kBig5, "x\xFF\xFFy", ""}, RoundTrip{kBig5, "de_dust\xA5", ""}));

TEST(CodePageTest, UndecodableBytesShowAsReplacementsNotAsText) {
  const std::optional<CodePage> utf8 = CodePage::Named("UTF-8");
  ASSERT_TRUE(utf8);
  const std::string decoded = utf8->Decode("a\xFFz");
  EXPECT_EQ(decoded.front(), 'a');
  EXPECT_EQ(decoded.back(), 'z');
  EXPECT_EQ(decoded.size(), 5u);  // the byte travels as one three-byte escape
}

TEST(CodePageTest, TextTheCodePageLacksIsRefusedNotReplaced) {
  const std::optional<CodePage> big5 = CodePage::Named(kBig5);
  ASSERT_TRUE(big5);
  EXPECT_FALSE(big5->Encode("de_dust 😀"));
  EXPECT_FALSE(big5->Encode("Ǆ"));
  EXPECT_EQ(big5->Encode("未定義"), "\xA5\xBC\xA9\x77\xB8\x71");
}

struct Shown {
  const char* codePage;
  std::string bytes;  // decoded first, as a file's line is
  std::string shown;
};

class CodePageTerminalTest : public ::testing::TestWithParam<Shown> {};

TEST_P(CodePageTerminalTest, ShowsNothingRawAndLosesNothing) {
  const Shown& row = GetParam();
  const std::optional<CodePage> codePage = CodePage::Named(row.codePage);
  ASSERT_TRUE(codePage) << row.codePage;
  EXPECT_EQ(codePage->EncodeForTerminal(codePage->Decode(row.bytes)), row.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, CodePageTerminalTest,
    ::testing::Values(Shown{"UTF-8", "de_dust\tx\n", "de_dust\tx\n"},
                      Shown{"UTF-8", "\xE6\x9C\xAA\xE5\xAE\x9A", "\xE6\x9C\xAA\xE5\xAE\x9A"},
                      Shown{"UTF-8", "a\xFFz", "a\\xFFz"},
                      Shown{"UTF-8", "red\x1B[0m\x7F\r", "red\\x1B[0m\\x7F\\x0D"},
                      // A C1 control is a character of UTF-8 all the same.
                      Shown{"UTF-8", "a\xC2\x9Bz", "a\\xC2\\x9Bz"},
                      Shown{kBig5, "\xA5\xBC\xA9\x77\xB8\x71", "\xA5\xBC\xA9\x77\xB8\x71"},
                      // A lead byte without its trail byte.
                      Shown{kBig5, "x\xA5", "x\\xA5"}));

TEST(CodePageTest, ACharacterTheTerminalLacksShowsAsItsNumber) {
  const std::optional<CodePage> big5 = CodePage::Named(kBig5);
  ASSERT_TRUE(big5);
  EXPECT_EQ(big5->EncodeForTerminal("de_dust \xF0\x9F\x98\x80!"), "de_dust \\u{1F600}!");
  EXPECT_EQ(big5->EncodeForTerminal("\xC7\x84"), "\\u{01C4}");
}

TEST(CodePageTest, OnlyDecodingLeavesUndecodedBytes) {
  const std::optional<CodePage> utf8 = CodePage::Named("UTF-8");
  ASSERT_TRUE(utf8);
  EXPECT_TRUE(CodePage::HoldsUndecodedBytes(utf8->Decode("a\xFFz")));
  EXPECT_FALSE(CodePage::HoldsUndecodedBytes(utf8->Decode("\xE6\x9C\xAA")));
  EXPECT_FALSE(CodePage::HoldsUndecodedBytes("de_dust"));
}

// What a window shows: one mark for each byte that did not decode, every other character kept.
TEST(CodePageTest, UndecodedBytesAreShownOneMarkEach) {
  const std::optional<CodePage> utf8 = CodePage::Named("UTF-8");
  ASSERT_TRUE(utf8);
  const std::pair<std::string, std::string> cases[] = {
      {"de_dust", "de_dust"},
      {"x\xFF", "x?"},
      {"\xFF\xFE_bad", "??_bad"},
      {"\xE6\x9C\xAA\x80\xE6\x9C\xAA", "\xE6\x9C\xAA?\xE6\x9C\xAA"},
      // U+D7FF begins with the escape's first byte and is a character of its own.
      {"\xED\x9F\xBF\xC0", "\xED\x9F\xBF?"},
      {"", ""},
  };
  for (const auto& [bytes, shown] : cases) {
    EXPECT_EQ(CodePage::UndecodedBytesShownAs(utf8->Decode(bytes), "?"), shown) << bytes;
  }
}

TEST(CodePageTest, UnknownCodePageIsNone) { EXPECT_FALSE(CodePage::Named("NO-SUCH-CODE-PAGE")); }

}  // namespace
}  // namespace marquell::platform
