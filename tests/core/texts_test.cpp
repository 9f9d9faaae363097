/*
 * Checks the sentences shown to the user: how entry names are quoted and cut, and how a failed
 * step is explained. The tests build names or Problem values by hand and compare the result with
 * the expected wording. Limits count characters and not bytes, so the long names are put together
 * from whole UTF-8 characters. The system error numbers differ between platforms, and their cases
 * are chosen at compile time.
 */
#include "core/texts.h"

#include "core/problem.h"

#include <gtest/gtest.h>

#include <string>
#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#endif

namespace marquell {
namespace {

// The first count repeats of a character's UTF-8 bytes.
std::string Repeat(std::string_view character, std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += character;
  return text;
}

// Shared by the tests of both limits; quoted is the expected result, and what names the case when
// a check fails.
struct QuotedNameCase {
  const char* what;
  std::string name;
  std::string quoted;
};

TEST(TextsTest, AQuotedNameKeepsItsFirstTwoHundredCharactersWhole) {
  // U+DC81: the three bytes that CodePage::Decode keeps the undecodable byte 0x81 as.
  const std::string undecodable = "\xED\xB2\x81";
  // In "multi-byte at the cut", one "a" and 199 three-byte characters make 200 characters in 598
  // bytes, so a limit in bytes would cut far too early. Line breaks turn into visible text such as
  // \x0A, which keeps a quoted name on one line of the message.
  const QuotedNameCase cases[] = {
      {"empty", "", ""},
      {"short", "de_dust2", "de_dust2"},
      {"exactly at the limit", Repeat("a", 200), Repeat("a", 200)},
      {"one past the limit", Repeat("a", 201), Repeat("a", 200) + "…"},
      {"long", Repeat("b", 300000), Repeat("b", 200) + "…"},
      {"multi-byte at the cut", "a" + Repeat("地", 250), "a" + Repeat("地", 199) + "…"},
      {"four bytes at the cut", Repeat("x", 199) + "\xF0\x9F\x97\xBA" + "y",
       Repeat("x", 199) + "\xF0\x9F\x97\xBA…"},
      {"multi-byte exactly at the limit", Repeat("圖", 200), Repeat("圖", 200)},
      {"undecodable byte at the cut", Repeat("c", 199) + undecodable + undecodable,
       Repeat("c", 199) + undecodable + "…"},
      {"line breaks", "de\ndust\r\nx\ry", "de\\x0Adust\\x0D\\x0Ax\\x0Dy"},
      {"a line break past the limit", Repeat("a", 200) + "\n", Repeat("a", 200) + "…"},
  };
  for (const QuotedNameCase& c : cases) {
    EXPECT_EQ(texts::QuotedName(c.name), c.quoted) << c.what;
  }
}

TEST(TextsTest, AnEntryAsARowShowsItKeepsItsFirstThousandCharactersWhole) {
  // The limit is 1000 here, and line breaks stay as they are, unlike in a quoted name.
  const QuotedNameCase cases[] = {
      {"short", "de_dust2", "de_dust2"},
      {"exactly at the limit", Repeat("a", 1000), Repeat("a", 1000)},
      {"one past the limit", Repeat("a", 1001), Repeat("a", 1000) + "…"},
      {"multi-byte at the cut", Repeat("地", 5000), Repeat("地", 1000) + "…"},
      {"line breaks as they are", "de\ndust\ry", "de\ndust\ry"},
  };
  for (const QuotedNameCase& c : cases) {
    EXPECT_EQ(texts::EntryAsShown(c.name), c.quoted) << c.what;
  }
}

TEST(TextsTest, EveryMessageThatQuotesAnEntryCutsALongOne) {
  // The entry has 150 + 1 + 299849 = 300000 characters. The quoted form keeps 150 + 1 + 49 = 200
  // of them, so the comma is still seen, and then the ellipsis.
  const std::string entry = std::string(150, 'x') + "," + std::string(299849, 'y');
  const std::string quoted = std::string(150, 'x') + "," + std::string(49, 'y') + "…";
  const std::string comma =
      texts::ProblemText(Problem{ProblemKind::PresetEntryHoldsComma, "/hl/QORTEN.ini", {}, entry});
  EXPECT_EQ(comma,
            "這個地圖名稱含有「,」，存入自訂設定後會變成兩個地圖，所以沒有存入：\n" + quoted);
  const std::string unwritable =
      texts::ProblemText(Problem{ProblemKind::MapCycleNotEncodable, "/hl/mapcycle.txt", {}, entry});
  EXPECT_EQ(unwritable, "地圖順序檔沒有寫入，因為這個地圖名稱無法以系統的字碼存檔：\n" + quoted);
  EXPECT_EQ(texts::MapNotAvailable(entry), "這不是可用的地圖：" + quoted);
  EXPECT_EQ(texts::MapNotInRotation(entry), "地圖順序檔裡沒有這個項目：" + quoted);
}

// A failed step names the system's error number, and what it means where a user can act on it.
TEST(TextsTest, AFailedStepTellsTheErrorNumberAndWhatItMeans) {
  struct Case {
    int code;
    std::string told;
  };
#ifdef _WIN32
  // The last case is a code without an explanation: only the number is told.
  const Case cases[] = {
      {ERROR_ACCESS_DENIED, "(系統錯誤碼 5：沒有權限)"},
      {ERROR_DISK_FULL, "(系統錯誤碼 112：磁碟空間不足)"},
      {ERROR_SHARING_VIOLATION, "(系統錯誤碼 32：檔案正被其他程式使用)"},
      {ERROR_DIRECTORY, "(系統錯誤碼 267：路徑中有一段是檔案，不是資料夾)"},
      {ERROR_NOT_ENOUGH_MEMORY, "(系統錯誤碼 8：記憶體不足)"},
      {ERROR_CANT_RESOLVE_FILENAME, "(系統錯誤碼 1921：符號連結太多層或形成迴圈)"},
      {ERROR_NOT_SAME_DEVICE, "(系統錯誤碼 17)"}};
#else
  // The numbers in the texts are those of Linux; ELOOP, for one, has another value on other
  // systems. EXDEV has no explanation, so only its number is told.
  const Case cases[] = {{EACCES, "(系統錯誤碼 13：沒有權限)"},
                        {ENOSPC, "(系統錯誤碼 28：磁碟空間不足)"},
                        {EROFS, "(系統錯誤碼 30：磁碟是唯讀的)"},
                        {ENOTDIR, "(系統錯誤碼 20：路徑中有一段是檔案，不是資料夾)"},
                        {EFBIG, "(系統錯誤碼 27：檔案太大)"},
                        {EINVAL, "(系統錯誤碼 22：那裡不是一般的檔案)"},
                        {ELOOP, "(系統錯誤碼 40：符號連結太多層或形成迴圈)"},
                        {EXDEV, "(系統錯誤碼 18)"}};
#endif
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // The Replace step goes with the wording that the file is unchanged; the entry stays empty
    // because the message is about a file.
    const Problem problem{ProblemKind::MapCycleUnwritable,
                          "/hl/cstrike/mapcycle.txt",
                          platform::IoError{platform::IoStep::Replace, c.code},
                          {}};
    EXPECT_EQ(texts::ProblemText(problem),
              "無法寫入地圖順序檔，檔案沒有變更：\n/hl/cstrike/mapcycle.txt\n" + c.told);
  }
}

// Where a write over the file itself failed and its old bytes could not be written back either,
// the message must not say that the file is unchanged.
TEST(TextsTest, AWriteWhoseOldBytesCouldNotBeWrittenBackSaysTheFileMayBeDamaged) {
  // The Restore step, and not the error code, has to bring in the wording about damage.
  const platform::IoError failed{platform::IoStep::Restore, 5};
  const std::pair<Problem, std::string> cases[] = {
      {{ProblemKind::MapCycleUnwritable, "/hl/cstrike/mapcycle.txt", failed, {}},
       "無法寫入地圖順序檔，也無法寫回原本的內容，檔案可能已經損壞：\n/hl/cstrike/mapcycle.txt"},
      {{ProblemKind::SettingsUnwritable, "/prog/QORTEN.ini", failed, {}},
       "無法寫入設定檔，也無法寫回原本的內容，設定檔可能已經損壞：\n/prog/QORTEN.ini"},
  };
  for (const auto& [problem, told] : cases) {
    // Only the start is compared, since code 5 means different things on Windows and Linux and the
    // text after the path may differ. A message that is too short simply compares unequal.
    EXPECT_EQ(texts::ProblemText(problem).substr(0, told.size()), told);
  }
}

}  // namespace
}  // namespace marquell
