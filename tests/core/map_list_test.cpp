/*
 * Checks MapList alone, with no files or editor around it: where a new entry lands, how the
 * selected count follows the flags, what is refused at the bounds, and what the observer and the
 * replacement counter report. Each test builds its own lists, changes them through the public
 * methods and compares the texts through TextsOf and the flags through Flags.
 */
#include "core/map_list.h"

#include "core/list_rows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace marquell {
namespace {

using marquell::testing::TextsOf;

// Selected with one argument reads a flag, with two it sets one, so collecting the flags here
// changes nothing in the list.
std::vector<bool> Flags(const MapList& list) {
  std::vector<bool> flags;
  for (int i = 0; i < list.ListCount(); ++i) flags.push_back(list.Selected(i));
  return flags;
}

TEST(MapListTest, SetAtAppendsUnsortedAndAddItemInsertsSorted) {
  // Sorting only steers AddItem. SetAt at the index just past the end appends even to a sorted
  // list, so such a list can be out of order.
  MapList appended(MapList::Sorting::Sorted);
  appended.SetAt(0, "de_dust");
  appended.SetAt(1, "as_oilrig");
  EXPECT_EQ(TextsOf(appended), (std::vector<std::string>{"de_dust", "as_oilrig"}));

  MapList inserted(MapList::Sorting::Sorted);
  inserted.AddItem("de_dust");
  inserted.AddItem("as_oilrig");
  EXPECT_EQ(TextsOf(inserted), (std::vector<std::string>{"as_oilrig", "de_dust"}));

  MapList unsorted(MapList::Sorting::Unsorted);
  unsorted.AddItem("de_dust");
  unsorted.AddItem("as_oilrig");
  EXPECT_EQ(TextsOf(unsorted), (std::vector<std::string>{"de_dust", "as_oilrig"}));
}

TEST(MapListTest, SortedInsertionIgnoresCaseAndPutsEqualTextsBehind) {
  MapList list(MapList::Sorting::Sorted);
  for (const char* text :
       {"de_Dust", "CS_office", "(找不到) -> de_aztec", "cs_747", "DE_DUST", "as_oilrig", "1map"}) {
    list.AddItem(text);
  }
  // "(" and "1" come before the letters, and "7" before "o" puts cs_747 ahead of CS_office.
  // de_Dust and DE_DUST are equal without case, so the one added first stays first.
  EXPECT_EQ(TextsOf(list), (std::vector<std::string>{"(找不到) -> de_aztec", "1map", "as_oilrig",
                                                     "cs_747", "CS_office", "de_Dust", "DE_DUST"}));
}

TEST(MapListTest, SetAtReplacesInPlaceKeepingTheFlag) {
  MapList list(MapList::Sorting::Sorted);
  list.AddItem("a");
  list.AddItem("c");
  list.Selected(1, true);
  // "0" would sort before "a", yet it stays at index 1 and takes over the flag that "c" had.
  list.SetAt(1, "0");
  EXPECT_EQ(TextsOf(list), (std::vector<std::string>{"a", "0"}));
  EXPECT_EQ(Flags(list), (std::vector<bool>{false, true}));
  EXPECT_EQ(list.SelCount(), 1);
}

TEST(MapListTest, SelCountFollowsFlagsAndClear) {
  MapList list(MapList::Sorting::Sorted);
  for (const char* text : {"a", "b", "c"}) list.SetAt(list.ListCount(), text);
  list.Selected(0, true);
  // Setting a flag that is already set must not count twice: indexes 0 and 2 give 2, not 3.
  list.Selected(0, true);
  list.Selected(2, true);
  EXPECT_EQ(list.SelCount(), 2);
  list.Selected(0, false);
  EXPECT_EQ(list.SelCount(), 1);
  list.Clear();
  EXPECT_EQ(list.ListCount(), 0);
  EXPECT_EQ(list.SelCount(), 0);
}

TEST(MapListTest, IndexesOutsideTheListAreIgnored) {
  MapList list(MapList::Sorting::Sorted);
  list.SetAt(0, "a");
  // With one entry held, index 1 would append, but 5 would leave a gap and is refused.
  EXPECT_FALSE(list.SetAt(5, "x"));
  EXPECT_FALSE(list.SetAt(-1, "x"));
  list.Selected(7, true);
  EXPECT_EQ(list.ItemAt(9), "");
  EXPECT_FALSE(list.Selected(-2));
  EXPECT_EQ(TextsOf(list), (std::vector<std::string>{"a"}));
  EXPECT_EQ(list.SelCount(), 0);
}

TEST(MapListTest, HoldsAtMost32767Entries) {
  MapList list(MapList::Sorting::Sorted);
  for (int i = 0; i < MapList::kMaxCount; ++i) ASSERT_TRUE(list.SetAt(i, "m"));
  EXPECT_FALSE(list.SetAt(MapList::kMaxCount, "over"));
  EXPECT_FALSE(list.AddItem("over"));
  EXPECT_EQ(list.ListCount(), MapList::kMaxCount);
  // A full list still takes a replacement, since the count does not grow.
  list.SetAt(0, "replaced");
  EXPECT_EQ(list.ItemAt(0), "replaced");

  std::vector<MapList::Entry> tooMany(MapList::kMaxCount + 5, MapList::Entry{"x", true});
  list.Assign(std::move(tooMany));
  EXPECT_EQ(list.ListCount(), MapList::kMaxCount);
  // All the given entries are selected, so the count must cover only those kept, not the five cut
  // off.
  EXPECT_EQ(list.SelCount(), MapList::kMaxCount);
}

TEST(MapListTest, ObserverHearsEveryKindOfChange) {
  MapList list(MapList::Sorting::Sorted);
  std::vector<MapList::Change> heard;
  list.SetObserver([&](MapList::Change change) { heard.push_back(change); });
  list.SetAt(0, "a");
  list.AddItem("b");
  list.Selected(0, true);
  list.Selected(0, true);  // no change, nothing to hear
  // Entry 0 is still selected here, so clearing every flag is a real change and is heard once.
  list.SelectEvery(false);
  list.Clear();
  using C = MapList::Change;
  EXPECT_EQ(heard,
            (std::vector<C>{C::Entries, C::Entries, C::Selection, C::Selection, C::Entries}));
}

// Each step and whether it leaves none of the entries held before it.
TEST(MapListTest, ReplacementsCountWhatLeavesNoEarlierEntry) {
  // The steps share this list and depend on their order: SetAt(3) appends only because the assign
  // left three entries. That assign counts as a replacement although the list was empty before it,
  // while appending to an emptied list does not.
  MapList list(MapList::Sorting::Sorted);
  const struct Step {
    const char* what;
    std::function<void()> run;
    bool replaces;
  } steps[] = {
      {"assign",
       [&] {
         list.Assign({{"a", false}, {"b", true}, {"c", false}});
       },
       true},
      {"append", [&] { list.SetAt(3, "d"); }, false},
      {"insert", [&] { list.AddItem("aa"); }, false},
      {"replace a text", [&] { list.SetAt(0, "z"); }, false},
      {"select", [&] { list.SelectEvery(true); }, false},
      {"edit, some left",
       [&] { list.EditEntries([](auto& entries) { entries.Truncate(entries.size() - 1); }); },
       false},
      {"edit, none left", [&] { list.EditEntries([](auto& entries) { entries.Clear(); }); }, true},
      {"append to the empty list", [&] { list.SetAt(0, "a"); }, false},
      {"clear", [&] { list.Clear(); }, true},
  };
  for (const Step& step : steps) {
    const std::uint64_t before = list.Replacements();
    step.run();
    EXPECT_EQ(list.Replacements(), before + (step.replaces ? 1 : 0)) << step.what;
  }
}

}  // namespace
}  // namespace marquell
