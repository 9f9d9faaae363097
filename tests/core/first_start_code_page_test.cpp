#include "temp_folder.h"

#include "core/editor_state.h"
#include "core/install_path.h"
#include "core/platform/code_page.h"
#include "core/settings_file.h"
#include "core/start_up.h"
#include "core/texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

// The settings file of a first start, in whatever code page the system has: the Windows build
// runs this in code pages 950 and 1252, the POSIX build in the locale it is given.
namespace marquell {
namespace {

using testing::MakeInstall;
using testing::TempFolder;

// The bytes of the three default texts in a code page that holds them.
struct Spelling {
  const char* codePage;
  const char* placeholder;  // (尚未指定)
  const char* undefined;    // 未定義
  const char* noContent;    // (無內容)
};

constexpr const char* kBig5Placeholder = "(\xA9\x7C\xA5\xBC\xAB\xFC\xA9\x77)";
constexpr const char* kBig5Undefined = "\xA5\xBC\xA9\x77\xB8\x71";
constexpr const char* kBig5NoContent = "(\xB5\x4C\xA4\xBA\xAE\x65)";

constexpr Spelling kSpellings[] = {
    {"950", kBig5Placeholder, kBig5Undefined, kBig5NoContent},
    {"BIG5", kBig5Placeholder, kBig5Undefined, kBig5NoContent},
    {"UTF-8", "(尚未指定)", "未定義", "(無內容)"},
};

const Spelling* SpellingOf(const std::string& codePage) {
  const auto found = std::find_if(std::begin(kSpellings), std::end(kSpellings),
                                  [&](const Spelling& s) { return codePage == s.codePage; });
  return found == std::end(kSpellings) ? nullptr : found;
}

// Western code pages, which hold none of the default texts: the file is then in UTF-8.
bool HoldsNoChinese(const std::string& codePage) {
  return codePage == "1252" || codePage == "ISO-8859-1" || codePage == "ISO-8859-15";
}

constexpr const char* kByteOrderMark = "\xEF\xBB\xBF";

std::string SettingsBytes(const Spelling& spelling, const std::string& installPath) {
  std::string bytes = "HLpath=" + installPath + "\r\n";
  for (int slot = 1; slot <= 10; ++slot) {
    bytes += spelling.undefined + std::to_string(slot) + "," + spelling.noContent + "\r\n";
  }
  return bytes;
}

class FirstStartCodePageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string codePage = platform::CodePage::System().Name();
    spelling_ = SpellingOf(codePage);
    if (spelling_ == nullptr && HoldsNoChinese(codePage)) {
      spelling_ = SpellingOf("UTF-8");
      mark_ = kByteOrderMark;
    }
    if (spelling_ == nullptr) GTEST_SKIP() << "no expected bytes for code page " << codePage;
  }

  std::filesystem::path SettingsFile() const { return program_.Path() / "QORTEN.ini"; }

  const Spelling* spelling_ = nullptr;
  std::string mark_;
  TempFolder program_;
  EditorState editor_;
};

TEST_F(FirstStartCodePageTest, DefaultRecordsComeOutInTheCodePageOrInUtf8) {
  const Problems problems = StartUp(editor_, BuildSettingsPath(testing::PathText(program_.Path())));

  EXPECT_EQ(editor_.InstallPath(), "(尚未指定)");
  EXPECT_EQ(editor_.EditorHiddenReason(), texts::kNoInstallPathChosen);
  EXPECT_FALSE(editor_.EditorShown());
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(program_.Read("QORTEN.ini"), mark_ + SettingsBytes(*spelling_, spelling_->placeholder));
}

TEST_F(FirstStartCodePageTest, AcceptedPathIsStoredWithTheDefaults) {
  TempFolder install;
  MakeInstall(install, "de_dust\r\ncs_office\r\n", {"de_dust.bsp"});
  StartUp(editor_, BuildSettingsPath(testing::PathText(program_.Path())));

  const Problems problems = editor_.ChangeInstallPathAndReload(install.WithSeparator());

  EXPECT_TRUE(editor_.EditorShown());
  EXPECT_EQ(editor_.rotation.ListCount(), 2);
  EXPECT_EQ(editor_.availableMaps.ListCount(), 1);
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(program_.Read("QORTEN.ini"),
            mark_ + SettingsBytes(*spelling_, install.WithSeparator()));

  // The next start finds the path again, whichever form the file took.
  EditorState next;
  EXPECT_TRUE(StartUp(next, BuildSettingsPath(testing::PathText(program_.Path()))).empty());
  EXPECT_EQ(next.InstallPath(), install.WithSeparator());
  EXPECT_TRUE(next.EditorShown());
}

}  // namespace
}  // namespace marquell
