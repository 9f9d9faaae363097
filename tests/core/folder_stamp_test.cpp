/*
 * Checks when a folder's stamp may stand for a listing of its entries. The first test feeds
 * made-up times to the settling rule; the others read stamps of real temporary folders, where a
 * fresh change has to age before a stamp is given at all.
 */
#include "core/platform/folder_stamp.h"

#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>

namespace marquell::platform {
namespace {

using marquell::testing::PathText;
using marquell::testing::TempFolder;
using marquell::testing::WaitForSettledStamp;

constexpr std::int64_t kSecond = 1'000'000'000;
// A moment in December 2026, in nanoseconds since 1970.
constexpr std::int64_t kListingBegins = 1'798'000'000 * kSecond;

TEST(FolderStampTest, OnlyTimesSecondsBeforeTheListingVouchForIt) {
  struct Case {
    const char* what;
    std::int64_t modified;
    std::int64_t changed;
    bool settled;
  };
  // Far enough back to be settled, so a case that pairs it with a recent time fails on that other
  // time alone.
  constexpr std::int64_t kHourBefore = kListingBegins - 3600 * kSecond;
  const Case cases[] = {
      {"both an hour before", kHourBefore, kHourBefore, true},
      {"both ten seconds before", kListingBegins - 10 * kSecond, kListingBegins - 10 * kSecond,
       true},
      // FAT keeps times in steps of two seconds.
      {"modified two seconds before", kListingBegins - 2 * kSecond, kHourBefore, false},
      {"modified a moment before", kListingBegins - 1000, kHourBefore, false},
      // A modification time set back by hand leaves the change of the entry itself.
      {"changed a moment before", kHourBefore, kListingBegins - 1000, false},
      {"both at the moment", kListingBegins, kListingBegins, false},
      {"modified later, by another machine's clock", kListingBegins + 60 * kSecond, kHourBefore,
       false},
  };
  for (const Case& c : cases) {
    // The first two fields are the same in each case, so only the two times can decide the result.
    EXPECT_EQ(StampIsSettled(FolderStamp{1, 2, c.modified, c.changed}, kListingBegins), c.settled)
        << c.what;
  }
}

// Writing the file has just changed the folder's times, so the existing folder gives no stamp
// either. The path of a plain file gives none, like a missing one.
TEST(FolderStampTest, AFolderThatIsNotThereOrJustChangedHasNoSettledStamp) {
  TempFolder folder;
  const auto file = folder.Write("readme.txt", "x");
  EXPECT_FALSE(SettledFolderStamp(PathText(folder.Path() / "missing")));
  EXPECT_FALSE(SettledFolderStamp(PathText(file)));
  EXPECT_FALSE(SettledFolderStamp(PathText(folder.Path())));
}

TEST(FolderStampTest, AFolderLeftAloneKeepsItsStampUntilItsEntriesChange) {
  TempFolder folder;
  folder.Write("maps/de_dust.bsp", "x");
  const auto maps = folder.Path() / "maps";
  ASSERT_TRUE(WaitForSettledStamp(maps));
  const std::optional<FolderStamp> stamp = SettledFolderStamp(PathText(maps));
  ASSERT_TRUE(stamp);
  // Reading the stamp twice with no change between must give equal values, or the comparisons
  // below would prove nothing.
  EXPECT_EQ(SettledFolderStamp(PathText(maps)), stamp);
  // A file's content is no entry of the folder.
  folder.Write("maps/de_dust.bsp", "changed");
  EXPECT_EQ(SettledFolderStamp(PathText(maps)), stamp);

  folder.Write("maps/de_nuke.bsp", "x");
  // Without this wait the stamp could be empty, and an empty optional differs from the old stamp
  // anyway, so the last check would pass without comparing two stamps.
  ASSERT_TRUE(WaitForSettledStamp(maps));
  EXPECT_NE(SettledFolderStamp(PathText(maps)), stamp);
}

}  // namespace
}  // namespace marquell::platform
