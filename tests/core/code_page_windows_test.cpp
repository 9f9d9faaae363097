#include "core/platform/code_page.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <windows.h>

namespace marquell::platform {
namespace {

const CodePage& Page950() {
  static const CodePage page = *CodePage::Named("950");
  return page;
}

const CodePage& Page1252() {
  static const CodePage page = *CodePage::Named("1252");
  return page;
}

TEST(WindowsCodePageTest, SystemCodePageIsTheAnsiCodePageThatTheRunAskedFor) {
  EXPECT_EQ(CodePage::System().Name(), std::to_string(GetACP()));
  const char* asked = std::getenv("MARQUELL_TEST_CODE_PAGE");
  if (asked == nullptr) GTEST_SKIP() << "the run names no code page";
  // A locale that Wine does not find falls back to code page 1252 without a word.
  EXPECT_EQ(CodePage::System().Name(), asked);
}

TEST(WindowsCodePageTest, NamesAreCodePageNumbers) {
  EXPECT_EQ(CodePage::Named("950")->Name(), "950");
  EXPECT_EQ(CodePage::Named("1252")->Name(), "1252");
  EXPECT_EQ(CodePage::Named("65001")->Name(), "UTF-8");
  EXPECT_EQ(CodePage::Named("utf-8")->Name(), "UTF-8");
  // No such code page; UTF-16, which is no code page of bytes; not a number.
  for (const char* name : {"12345", "1200", "", "950x", "-950", "BIG5"}) {
    EXPECT_FALSE(CodePage::Named(name)) << name;
  }
}

struct DecodeCase {
  const char* bytes;
  const char* text;
};

TEST(WindowsCodePageTest, Big5BytesDecodeToTheirCharacters) {
  const DecodeCase cases[] = {
      {"\xA5\xBC\xA9\x77\xB8\x71", "未定義"},
      {"(\xA9\x7C\xA5\xBC\xAB\xFC\xA9\x77)", "(尚未指定)"},
      {"de_dust \xA1\x41", "de_dust ，"},
      {"\xA1\x45", "‧"},
  };
  for (const DecodeCase& c : cases) {
    EXPECT_EQ(Page950().Decode(c.bytes), c.text) << c.text;
    EXPECT_EQ(Page950().Encode(c.text), c.bytes) << c.text;
  }
}

TEST(WindowsCodePageTest, BytesThatAreNoCharacterWriteBackUnchanged) {
  const std::string cases[] = {
      "\xA4",          // a lead byte at the end
      "ab\xA4",        // the same after whole characters
      "\xA4 de_dust",  // a lead byte whose trail byte is no trail byte
      "\xFF"
      "cs_office",                 // a byte that begins no character
      "\xA2\xCC",                  // a pair that reads as 十 but 十 writes as A4 51
      "\xA5\xBC\xFF\xA9\x77\xA4",  // valid and invalid mixed
  };
  for (const std::string& bytes : cases) {
    const std::string text = Page950().Decode(bytes);
    EXPECT_EQ(Page950().Encode(text), bytes) << text;
  }
  EXPECT_NE(Page950().Decode("\xA2\xCC"), "十");
}

TEST(WindowsCodePageTest, DecodingKeepsTheValidCharactersAroundAnInvalidByte) {
  const std::string text = Page950().Decode("\xA5\xBC\xFF\xA9\x77");
  EXPECT_EQ(text.substr(0, 3), "未");
  EXPECT_EQ(text.substr(text.size() - 3), "定");
}

// Long lines are converted in blocks; a character of two bytes must never be cut at the end of
// a block, wherever it falls.
TEST(WindowsCodePageTest, LongLinesDecodeWhateverTheirAlignment) {
  for (const std::string& lead : {std::string(), std::string("a"), std::string(63, 'x')}) {
    std::string bytes = lead;
    std::string text = lead;
    for (int i = 0; i < 5000; ++i) {
      bytes += "\xA5\xBC";
      text += "未";
    }
    EXPECT_EQ(Page950().Decode(bytes), text) << lead.size();
    bytes += "\xFF";
    bytes += "\xB8\x71";
    EXPECT_EQ(Page950().Encode(Page950().Decode(bytes)), bytes) << lead.size();
  }
}

TEST(WindowsCodePageTest, TextWithoutAnExactFormIsRefusedNotWrittenAsLookAlikes) {
  const struct {
    const CodePage& page;
    const char* text;
  } refused[] = {
      {Page950(), "café"},       // no "e" for "é"
      {Page950(), "de_dust 😀"},  // outside the code page
      {Page1252(), "Āmap"},      // no "A" for "Ā"
      {Page1252(), "(尚未指定)"}, {Page1252(), "未定義1,(無內容)"},
  };
  for (const auto& c : refused) {
    EXPECT_EQ(c.page.Encode(c.text), std::nullopt) << c.page.Name() << " " << c.text;
  }
}

TEST(WindowsCodePageTest, ExactFormsAreWritten) {
  EXPECT_EQ(Page1252().Encode("café €"), "caf\xE9 \x80");
  EXPECT_EQ(Page1252().Decode("caf\xE9 \x80"), "café €");
  // A question mark of the text is no sign of a failed conversion.
  EXPECT_EQ(Page950().Encode("?de_dust?"), "?de_dust?");
  EXPECT_EQ(Page950().Encode(""), "");
}

// A settings file written on a Traditional Chinese system and read in code page 1252 shows
// other characters, but writes back the same bytes.
TEST(WindowsCodePageTest, Big5BytesReadInCodePage1252WriteBackUnchanged) {
  const std::string bytes = "HLpath=(\xA9\x7C\xA5\xBC\xAB\xFC\xA9\x77)";
  EXPECT_EQ(Page1252().Encode(Page1252().Decode(bytes)), bytes);
}

}  // namespace
}  // namespace marquell::platform
