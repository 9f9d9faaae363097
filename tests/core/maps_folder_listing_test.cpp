/*
 * Checks when a look at the available maps reads the maps folder anew and when it reuses the last
 * reading. FailingSteps with an empty list makes nothing fail, but counts how often
 * FaultPoint::List is reached, which is the number of readings. A test makes an install, waits
 * with WaitForSettledStamp if the folder should count as left alone, opens it through the fixture
 * and then looks again through the folder list or the official maps. Without that wait the folder
 * counts as just changed and is read at every look.
 */
#include "core/maps_folder_listing.h"

#include "failing_steps.h"
#include "list_rows.h"
#include "temp_folder.h"

#include "core/editor_state.h"
#include "core/map_sources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace marquell {
namespace {

using marquell::testing::FailingSteps;
using marquell::testing::MakeInstall;
using marquell::testing::TempFolder;
using marquell::testing::TextsOf;
using marquell::testing::WaitForSettledStamp;
using platform::FaultPoint;
namespace fs = std::filesystem;

fs::path MapsOf(const TempFolder& install) { return install.Path() / "cstrike" / "maps"; }

// The stream is a temporary that closes at the end of the statement, so the file is complete when
// the function returns.
void MakeFile(const fs::path& file) { std::ofstream(file) << "BSP"; }

// Compares whole rows and ignores the selection; a map that is missing must be asked for with its
// warning start.
bool Shows(const MapList& list, const std::string& row) {
  const std::vector<std::string> rows = TextsOf(list);
  return std::find(rows.begin(), rows.end(), row) != rows.end();
}

bool HasUnreadableFolder(const Problems& problems) {
  for (const Problem& problem : problems) {
    // The kind alone is not enough: the problem must also carry the failed file step.
    if (problem.kind == ProblemKind::MapsFolderUnreadable && problem.io) return true;
  }
  return false;
}

// The three sources of the available maps on installs that nobody has changed for some
// seconds, as a server's usually is, or on one changed just now; each reading of a folder is
// counted.
class MapsFolderListingTest : public ::testing::Test {
 protected:
  TempFolder program;
  EditorState editor;

  MapsFolderListingTest() {
    // Opening an install stores its path in the settings file, so that file lies in a folder apart
    // from the installs under test.
    editor.settings.SettingsPath = (program.Path() / "QORTEN.ini").string();
  }

  // Opening also fills the available maps, so it is itself the first look at the folder.
  Problems Open(const TempFolder& install) {
    return editor.ChangeInstallPathAndReload(install.WithSeparator());
  }
};

TEST_F(MapsFolderListingTest, AFolderLeftAloneIsReadOnceForEverySource) {
  TempFolder install;
  MakeInstall(install, "de_dust\r\n", {"de_dust.bsp", "as_oilrig.bsp"});
  ASSERT_TRUE(WaitForSettledStamp(MapsOf(install)));
  const FailingSteps counting({});
  Open(install);
  ListFolderMaps(editor);
  ShowOfficialMaps(editor, OfficialEdition::Retail);
  ShowOfficialMaps(editor, OfficialEdition::Online);
  ListFolderMaps(editor);
  // Five looks, by opening, the folder list and both official editions, share one reading.
  EXPECT_EQ(counting.Reached(FaultPoint::List), 1);
  EXPECT_EQ(TextsOf(editor.availableMaps), (std::vector<std::string>{"as_oilrig", "de_dust"}));
}

// Every change starts from de_dust and as_oilrig. The rename keeps the number of files at two, so
// counting files would not be enough to notice it.
TEST_F(MapsFolderListingTest, AChangeBetweenTwoLooksShowsAtTheSecond) {
  struct Change {
    const char* what;
    std::function<void(const fs::path& maps)> make;
    std::vector<std::string> rows;
  };
  const std::vector<Change> changes = {
      {"a map added",
       [](const fs::path& maps) { MakeFile(maps / "de_nuke.bsp"); },
       {"as_oilrig", "de_dust", "de_nuke"}},
      {"a map removed",
       [](const fs::path& maps) { fs::remove(maps / "de_dust.bsp"); },
       {"as_oilrig"}},
      {"a map renamed",
       [](const fs::path& maps) { fs::rename(maps / "de_dust.bsp", maps / "de_dust2.bsp"); },
       {"as_oilrig", "de_dust2"}},
  };
  // One install for each change, made at once, so that they settle in one wait.
  std::vector<std::unique_ptr<TempFolder>> installs;
  for (std::size_t i = 0; i < changes.size(); ++i) {
    installs.push_back(std::make_unique<TempFolder>());
    MakeInstall(*installs.back(), "de_dust\r\n", {"de_dust.bsp", "as_oilrig.bsp"});
  }
  for (const auto& install : installs) ASSERT_TRUE(WaitForSettledStamp(MapsOf(*install)));

  for (std::size_t i = 0; i < changes.size(); ++i) {
    SCOPED_TRACE(changes[i].what);
    // A new counter for each install, so the counts below start from zero.
    const FailingSteps counting({});
    Open(*installs[i]);
    ListFolderMaps(editor);
    // Opening and the look after it share one reading; only the change that follows may bring the
    // count to two.
    EXPECT_EQ(counting.Reached(FaultPoint::List), 1);
    changes[i].make(MapsOf(*installs[i]));
    ListFolderMaps(editor);
    EXPECT_EQ(TextsOf(editor.availableMaps), changes[i].rows);
    EXPECT_EQ(counting.Reached(FaultPoint::List), 2);
  }
}

// A change made in the same step of the file system's clock as the one before it may leave the
// folder's times as they were: a folder changed moments before it was read is read again.
TEST_F(MapsFolderListingTest, AFolderChangedJustBeforeItsReadingIsReadAtEveryLook) {
  TempFolder install;
  MakeInstall(install, "de_dust\r\n", {"de_dust.bsp"});
  const fs::path maps = MapsOf(install);
  const FailingSteps counting({});
  Open(install);
  ListFolderMaps(editor);
  // Nothing changed between opening and this look, yet both read the folder, because there was no
  // wait after the install was made.
  EXPECT_EQ(counting.Reached(FaultPoint::List), 2);

  MakeFile(maps / "de_nuke.bsp");
  ShowOfficialMaps(editor, OfficialEdition::Online);
  // A look at the official maps notices the new file too: a map that is now installed gets no
  // warning row.
  EXPECT_FALSE(Shows(editor.availableMaps, "(找不到) -> de_nuke"));
  EXPECT_TRUE(editor.InstalledMaps().Holds("de_nuke"));
  fs::rename(maps / "de_nuke.bsp", maps / "de_train.bsp");
  ListFolderMaps(editor);
  EXPECT_EQ(TextsOf(editor.availableMaps), (std::vector<std::string>{"de_dust", "de_train"}));
  fs::remove(maps / "de_dust.bsp");
  // de_dust was removed just before, so it turns into a warning row and is no longer held as
  // installed.
  ShowOfficialMaps(editor, OfficialEdition::Retail);
  EXPECT_FALSE(editor.InstalledMaps().Holds("de_dust"));
  EXPECT_TRUE(editor.InstalledMaps().Holds("de_train"));
  EXPECT_TRUE(Shows(editor.availableMaps, "(找不到) -> de_dust"));
  EXPECT_FALSE(Shows(editor.availableMaps, "(找不到) -> de_train"));
}

// A reading kept for one install must not answer for another, neither in the list nor in the set
// of installed maps, also on the way back to the first.
TEST_F(MapsFolderListingTest, AnotherInstallPathReadsItsOwnFolder) {
  TempFolder first;
  TempFolder second;
  MakeInstall(first, "de_dust\r\n", {"de_dust.bsp"});
  MakeInstall(second, "cs_italy\r\n", {"cs_italy.bsp"});
  ASSERT_TRUE(WaitForSettledStamp(MapsOf(first)));
  ASSERT_TRUE(WaitForSettledStamp(MapsOf(second)));
  Open(first);
  EXPECT_EQ(TextsOf(editor.availableMaps), (std::vector<std::string>{"de_dust"}));
  Open(second);
  EXPECT_EQ(TextsOf(editor.availableMaps), (std::vector<std::string>{"cs_italy"}));
  ShowOfficialMaps(editor, OfficialEdition::Retail);
  EXPECT_TRUE(editor.InstalledMaps().Holds("cs_italy"));
  EXPECT_FALSE(editor.InstalledMaps().Holds("de_dust"));
  Open(first);
  EXPECT_EQ(TextsOf(editor.availableMaps), (std::vector<std::string>{"de_dust"}));
}

TEST_F(MapsFolderListingTest, AFolderPutInThePlaceOfTheMapsFolderIsRead) {
  TempFolder install;
  MakeInstall(install, "de_dust\r\n", {"de_dust.bsp"});
  install.Write("cstrike/other/cs_italy.bsp", "BSP");
  ASSERT_TRUE(WaitForSettledStamp(MapsOf(install)));
  // The second folder has settled as well, so a recent change cannot be what causes the new
  // reading; the swap itself has to be noticed.
  ASSERT_TRUE(WaitForSettledStamp(install.Path() / "cstrike" / "other"));
  Open(install);
  // The old folder goes first, because a folder cannot be renamed onto one that has files in it.
  fs::rename(MapsOf(install), install.Path() / "cstrike" / "old");
  fs::rename(install.Path() / "cstrike" / "other", MapsOf(install));
  ListFolderMaps(editor);
  EXPECT_EQ(TextsOf(editor.availableMaps), (std::vector<std::string>{"cs_italy"}));
}

TEST_F(MapsFolderListingTest, AFolderThatCannotBeReadIsToldAtEveryLook) {
  TempFolder install;
  MakeInstall(install, "de_dust\r\n", {"de_dust.bsp"});
  ASSERT_TRUE(WaitForSettledStamp(MapsOf(install)));
  {
    // Makes each reading fail until the end of this block.
    const FailingSteps unreadable({{FaultPoint::List, EACCES}});
    EXPECT_TRUE(HasUnreadableFolder(Open(install)));
    EXPECT_TRUE(HasUnreadableFolder(ListFolderMaps(editor)));
    EXPECT_EQ(TextsOf(editor.availableMaps), (std::vector<std::string>{"(找不到任何地圖檔)"}));
    EXPECT_TRUE(HasUnreadableFolder(ShowOfficialMaps(editor, OfficialEdition::Online)));
    // Three looks make three attempts, so a failure is not kept as if it were an empty folder.
    EXPECT_EQ(unreadable.Reached(FaultPoint::List), 3);
  }
  // The folder itself never changed, but the next look reads it and finds the map, since no usable
  // reading was there to reuse.
  EXPECT_TRUE(ListFolderMaps(editor).empty());
  EXPECT_EQ(TextsOf(editor.availableMaps), (std::vector<std::string>{"de_dust"}));
}

}  // namespace
}  // namespace marquell
