#include "core/rotation_order.h"

#include "core/list_rows.h"
#include "core/map_list.h"
#include "core/map_order.h"
#include "core/map_text_sort.h"
#include "core/rotation_shuffle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace marquell {
namespace {

using testing::Fill;
using testing::Rows;
using testing::RowsOf;

struct OrderCase {
  const char* name;
  void (*command)(MapList&);
  Rows before;
  Rows after;
};

void PrintTo(const OrderCase& c, std::ostream* out) { *out << c.name; }

class OrderTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(OrderTest, GivesTheListAndSelection) {
  const OrderCase& c = GetParam();
  MapList rotation(MapList::Sorting::Sorted);
  Fill(rotation, c.before);

  c.command(rotation);

  EXPECT_EQ(RowsOf(rotation), c.after);
}

std::string CaseName(const ::testing::TestParamInfo<OrderCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(
    Moves, OrderTest,
    ::testing::Values(
        OrderCase{"UpWithNothingSelected", MoveSelectedUp, {"a", "b", "c"}, {"a", "b", "c"}},
        OrderCase{"DownWithNothingSelected", MoveSelectedDown, {"a", "b", "c"}, {"a", "b", "c"}},
        OrderCase{"UpOnAnEmptyList", MoveSelectedUp, {}, {}},
        OrderCase{"DownOnAnEmptyList", MoveSelectedDown, {}, {}},
        OrderCase{
            "UpOfARunAsABlock", MoveSelectedUp, {"a", "*B", "*C", "d"}, {"*B", "*C", "a", "d"}},
        OrderCase{
            "DownOfARunAsABlock", MoveSelectedDown, {"*A", "*B", "c", "d"}, {"c", "*A", "*B", "d"}},
        OrderCase{"UpOfTheFirstEntryAlone", MoveSelectedUp, {"*A", "b", "c"}, {"*A", "b", "c"}},
        OrderCase{"DownOfTheLastEntryAlone", MoveSelectedDown, {"a", "b", "*C"}, {"a", "b", "*C"}},
        OrderCase{"UpOfAOneEntryList", MoveSelectedUp, {"*A"}, {"*A"}},
        OrderCase{"DownOfAOneEntryList", MoveSelectedDown, {"*A"}, {"*A"}},
        OrderCase{"UpOfATwoRunAtTheTop", MoveSelectedUp, {"*A", "*B", "c"}, {"*B", "A", "c"}},
        OrderCase{"UpOfAThreeRunAtTheTop",
                  MoveSelectedUp,
                  {"*A", "*B", "*C", "d"},
                  {"*B", "*C", "A", "d"}},
        OrderCase{
            "DownOfATwoRunAtTheBottom", MoveSelectedDown, {"a", "*B", "*C"}, {"a", "C", "*B"}},
        OrderCase{"DownOfAThreeRunAtTheBottom",
                  MoveSelectedDown,
                  {"a", "*B", "*C", "*D"},
                  {"a", "D", "*B", "*C"}},
        OrderCase{"UpOfEveryEntry", MoveSelectedUp, {"*a", "*b", "*c"}, {"*b", "*c", "a"}},
        OrderCase{"DownOfEveryEntry", MoveSelectedDown, {"*a", "*b", "*c"}, {"c", "*a", "*b"}},
        OrderCase{
            "UpOfSeparateEntries", MoveSelectedUp, {"a", "*B", "c", "*D"}, {"*B", "a", "*D", "c"}},
        OrderCase{"DownOfSeparateEntries",
                  MoveSelectedDown,
                  {"*A", "b", "*C", "d"},
                  {"b", "*A", "d", "*C"}},
        OrderCase{"UpPastAnEqualText", MoveSelectedUp, {"a", "*a", "b"}, {"*a", "a", "b"}}),
    CaseName);

const Rows kMaps = {"cs_italy", "de_dust", "as_oilrig"};
const Rows kCases = {"*De_Dust", "cs_italy", "de_dust", "*DE_DUST", "de_dust2", "AS_oilrig"};

INSTANTIATE_TEST_SUITE_P(
    Sorts, OrderTest,
    ::testing::Values(
        OrderCase{
            "AscendingOfThreeMaps", SortAscending, kMaps, {"as_oilrig", "cs_italy", "de_dust"}},
        OrderCase{
            "DescendingOfThreeMaps", SortDescending, kMaps, {"de_dust", "cs_italy", "as_oilrig"}},
        // Texts equal but for letter case keep their order, and descending is the exact reverse.
        OrderCase{"AscendingIgnoresLetterCase",
                  SortAscending,
                  kCases,
                  {"AS_oilrig", "cs_italy", "De_Dust", "de_dust", "DE_DUST", "de_dust2"}},
        OrderCase{"DescendingIsTheExactReverse",
                  SortDescending,
                  kCases,
                  {"de_dust2", "DE_DUST", "de_dust", "De_Dust", "cs_italy", "AS_oilrig"}},
        OrderCase{
            "AscendingOfDuplicates", SortAscending, {"*b", "a", "b", "*a"}, {"a", "a", "b", "b"}},
        OrderCase{"AscendingPutsParenthesesFirst",
                  SortAscending,
                  {"de_dust", "(找不到) -> de_dust", "2fort"},
                  {"(找不到) -> de_dust", "2fort", "de_dust"}},
        OrderCase{"AscendingOfOneEntryKeepsItsFlag", SortAscending, {"*a"}, {"*a"}},
        OrderCase{"DescendingOfOneEntryClearsItsFlag", SortDescending, {"*a"}, {"a"}},
        OrderCase{"RandomOfOneEntryKeepsItsFlag", SortRandom, {"*a"}, {"*a"}},
        OrderCase{"AscendingOfAnEmptyList", SortAscending, {}, {}},
        OrderCase{"DescendingOfAnEmptyList", SortDescending, {}, {}},
        OrderCase{"RandomOfAnEmptyList", SortRandom, {}, {}}),
    CaseName);

TEST(SortRandomTest, GivesAPermutationWithNothingSelected) {
  Rows before;
  for (int i = 0; i < 300; ++i)
    before.push_back((i % 3 == 0 ? "*map" : "map") + std::to_string(i % 50));
  MapList rotation(MapList::Sorting::Sorted);
  Fill(rotation, before);

  SortRandom(rotation);

  EXPECT_EQ(rotation.SelCount(), 0);
  Rows after = RowsOf(rotation);
  for (std::string& row : before) row.erase(0, row.starts_with('*') ? 1 : 0);
  EXPECT_NE(after, before) << "300 entries came back in their old order";
  std::sort(before.begin(), before.end());
  std::sort(after.begin(), after.end());
  EXPECT_EQ(after, before);
}

TEST(SortRandomTest, ShufflesTwoEntries) {
  MapList rotation(MapList::Sorting::Sorted);
  Fill(rotation, {"*de_dust", "as_oilrig"});

  SortRandom(rotation);

  Rows after = RowsOf(rotation);
  std::sort(after.begin(), after.end());
  EXPECT_EQ(after, (Rows{"as_oilrig", "de_dust"}));
}

TEST(SortRandomTest, TheSameSeedGivesTheSameOrder) {
  Rows before;
  for (int i = 0; i < 100; ++i) before.push_back("map" + std::to_string(i));
  MapList first(MapList::Sorting::Sorted);
  MapList second(MapList::Sorting::Sorted);
  MapList other(MapList::Sorting::Sorted);
  Fill(first, before);
  Fill(second, before);
  Fill(other, before);

  SortRandom(first, 20261222);
  SortRandom(second, 20261222);
  SortRandom(other, 20261223);

  EXPECT_EQ(RowsOf(first), RowsOf(second));
  EXPECT_NE(RowsOf(first), before);
  EXPECT_NE(RowsOf(first), RowsOf(other));
  Rows sorted = RowsOf(first);
  std::sort(sorted.begin(), sorted.end());
  std::sort(before.begin(), before.end());
  EXPECT_EQ(sorted, before);
}

struct BoundedDrawCase {
  const char* what;
  std::uint32_t bound;
  std::vector<std::uint32_t> words;
  std::uint32_t value;
};

// 2^32 mod 3 is 1, so of the words for 3 only 0 is rejected; of those for 2^31 + 1, all whose
// low half of word × bound lies below 2^31 − 1, such as 2.
TEST(BoundedDrawTest, TakesTheHighHalfAndRejectsTheWordsThatFavourLowValues) {
  const BoundedDrawCase cases[] = {
      {"bound 1", 1, {0xffffffffu}, 0},
      {"lowest word for 3", 3, {1}, 0},
      {"highest word for 3", 3, {0xffffffffu}, 2},
      {"middle word for 3", 3, {0x80000000u}, 1},
      {"rejected word for 3", 3, {0, 0x80000000u}, 1},
      {"word accepted for 2^31 + 1", 0x80000001u, {1}, 0},
      {"word rejected for 2^31 + 1", 0x80000001u, {2, 0xffffffffu}, 0x80000000u},
      {"largest bound", 0xffffffffu, {0xffffffffu}, 0xfffffffeu},
  };
  for (const BoundedDrawCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::size_t next = 0;
    EXPECT_EQ(BoundedDraw(c.bound, [&] { return c.words.at(next++); }), c.value);
    EXPECT_EQ(next, c.words.size());
  }
}

TEST(ShuffleTextsTest, DrawsEachPartnerAtOrBeforeItsPosition) {
  ListEntries entries =
      testing::EntriesFrom({{"a", true}, {"b", false}, {"c", false}, {"d", false}});
  const std::vector<std::uint32_t> draws = {1, 2, 0};
  std::vector<std::uint32_t> bounds;

  ShuffleTexts(entries, [&](std::uint32_t bound) {
    bounds.push_back(bound);
    return draws.at(bounds.size() - 1);
  });

  // Position 3 swaps with 1, position 2 stays, position 1 swaps with 0.
  EXPECT_EQ(bounds, (std::vector<std::uint32_t>{4, 3, 2}));
  EXPECT_EQ(testing::ValuesOf(entries),
            (std::vector<MapList::Entry>{{"d", true}, {"a", false}, {"c", false}, {"b", false}}));
}

struct FairnessCase {
  int count;
  int shuffles;
  // The χ² value that a fair shuffle exceeds with a chance of 1 in 1000, for count! − 1
  // degrees of freedom.
  double bound;
};

// How often each order came up, against the count of a fair shuffle, as one χ² value. The
// generator's seed is fixed, so the figure is the same at every run.
TEST(ShuffleTextsTest, GivesEveryOrderEquallyOften) {
  const FairnessCase cases[] = {{3, 60000, 20.515}, {4, 48000, 49.728}, {5, 60000, 172.418}};
  for (const FairnessCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.count) + " entries");
    std::mt19937 generator(2024);
    const auto draw = [&generator](std::uint32_t bound) {
      return BoundedDraw(bound, [&generator] { return static_cast<std::uint32_t>(generator()); });
    };
    std::map<std::string, int> seen;
    for (int shuffle = 0; shuffle < c.shuffles; ++shuffle) {
      ListEntries entries;
      for (int i = 0; i < c.count; ++i) entries.Append(std::string(1, 'a' + i), false);
      ShuffleTexts(entries, draw);
      std::string order;
      for (const ListEntries::View entry : entries) order += entry.text;
      ++seen[order];
    }
    int orders = 1;
    for (int i = 2; i <= c.count; ++i) orders *= i;
    ASSERT_EQ(seen.size(), static_cast<std::size_t>(orders));
    const double expected = static_cast<double>(c.shuffles) / orders;
    double chiSquare = 0;
    for (const auto& [order, times] : seen) {
      chiSquare += (times - expected) * (times - expected) / expected;
    }
    EXPECT_LT(chiSquare, c.bound);
  }
}

// Sorts the entries ascending and descending, each in a list of its own: the rows must be the
// expected ones, and the same reversed.
void ExpectSortsGive(const std::vector<MapList::Entry>& entries,
                     const std::vector<std::string>& expected) {
  MapList ascending(MapList::Sorting::Sorted);
  MapList descending(MapList::Sorting::Sorted);
  ascending.Assign(entries);
  descending.Assign(entries);
  SortAscending(ascending);
  SortDescending(descending);
  ASSERT_EQ(RowsOf(ascending), expected);
  ASSERT_EQ(RowsOf(descending), std::vector<std::string>(expected.rbegin(), expected.rend()));
}

// Texts over a few bytes that fold alike or sort at the ends (NUL, 0xFF, or 0x7F in texts of
// ASCII alone), long enough to share their first eight bytes often: the sorts must give what a
// stable sort by MapTextLess gives.
TEST(SortOrderTest, GivesTheStableOrderOfMapTextLess) {
  for (const std::string& alphabet : {std::string("aAb_\0\xff", 6), std::string("aAb_\0\x7f", 6)}) {
    SCOPED_TRACE(alphabet);
    std::mt19937 random(99);
    std::uniform_int_distribution<std::size_t> length(0, 12);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    // Many short lists, and a few of the most entries, whose positions take the most bits of the
    // numbers the sort moves.
    const struct {
      int count;
      int rounds;
    } sizes[] = {{300, 200}, {MapList::kMaxCount, 3}};
    for (const auto& size : sizes) {
      for (int round = 0; round < size.rounds; ++round) {
        std::vector<MapList::Entry> entries;
        for (int i = 0; i < size.count; ++i) {
          std::string text;
          for (std::size_t k = length(random); k > 0; --k) text += alphabet[pick(random)];
          entries.push_back({std::move(text), i % 3 == 0});
        }
        std::vector<std::string> expected;
        for (const MapList::Entry& entry : entries) expected.push_back(entry.text);
        std::stable_sort(
            expected.begin(), expected.end(),
            [](const std::string& a, const std::string& b) { return MapTextLess(a, b); });
        ASSERT_NO_FATAL_FAILURE(ExpectSortsGive(entries, expected))
            << size.count << " entries, round " << round;
      }
    }
  }
}

TEST(MapTextKeyTest, OrdersAsTheTextsWhereverTheKeysDiffer) {
  const std::vector<std::string> texts = {
      "", std::string("\0", 1), std::string("a\0", 2), "a", "A", "ab", "aB\xff", "abcdefgh",
      "ABCDEFGH1", "abcdefgi", "\xff", "_",
      // The bytes next to the letters, which fold as themselves, in short and long texts.
      "@", "[", "`", "{", "Z", "z", "@ABYZ[`{", "@abyz[`{x", "\xc1\xda\xdb"};
  for (const std::string& a : texts) {
    for (const std::string& b : texts) {
      const std::uint64_t keyA = MapTextKey(a);
      const std::uint64_t keyB = MapTextKey(b);
      if (keyA == keyB) continue;
      EXPECT_EQ(keyA < keyB, CompareMapText(a, b) < 0) << '"' << a << "\" and \"" << b << '"';
    }
  }
}

// The seven low bits of each of the eight bytes, from the highest byte down, side by side from
// the number's highest bit, the lowest eight bits zero: packed one byte at a time.
std::uint64_t SevenBitsOfEachByte(std::uint64_t key) {
  std::uint64_t packed = 0;
  for (int byte = 7; byte >= 0; --byte) packed = (packed << 7) | ((key >> (8 * byte)) & 0x7Fu);
  return packed << 8;
}

TEST(SevenBitKeyTest, PacksEveryByteAsOneByOneWould) {
  std::vector<std::uint64_t> keys;
  // Each byte value at each place alone, among zeros and among 0x7F bytes.
  for (int place = 0; place < 8; ++place) {
    for (std::uint64_t value = 0; value < 0x80; ++value) {
      keys.push_back(value << (8 * place));
      keys.push_back((0x7F7F7F7F7F7F7F7Fu & ~(std::uint64_t{0xFF} << (8 * place))) |
                     (value << (8 * place)));
    }
  }
  std::mt19937_64 random(7);
  for (int i = 0; i < 100000; ++i) keys.push_back(random() & ~kHighBitOfEachByte);
  for (const std::uint64_t key : keys) {
    ASSERT_EQ(SevenBitKey(key), SevenBitsOfEachByte(key)) << std::hex << key;
  }
}

// Names that share more than the first eight bytes, or the first sixteen, and differ by the
// bytes around the letters, by case alone or by bytes of other scripts: the order is the one a
// sorted list box gives them, at a few entries and at the list's bound.
TEST(SortOrderTest, OrdersNamesThatShareLongPrefixes) {
  const std::vector<std::string> before = {
      "surf_ski_2",
      "SURF_SKI",
      "surf_ski_10",
      "surf_Ski_1",
      "surf_skiA",
      "surf_ski",
      "surf_ski`",
      "surf_ski{",
      "surf_ski\xc3\xa9",
      "surf_ski@",
      "surf_ski[",
      "surf_ski0",
      "de_dust2_remake_final_b",
      "DE_DUST2_REMAKE_FINAL_A",
      "de_dust2_remake_final_",
      "aim_ab_",
      "aim_aB",
      "aim_abc",
      "aim_ab`",
      "aim_ab{",
      "aim_ab@",
      "aim_ab[",
      "aim_Ab\x7f",
  };
  // Where the first copy of each text goes; the two that are equal but for case keep their
  // order.
  const std::vector<std::string> after = {
      "aim_aB",
      "aim_ab@",
      "aim_ab[",
      "aim_ab_",
      "aim_ab`",
      "aim_abc",
      "aim_ab{",
      "aim_Ab\x7f",
      "de_dust2_remake_final_",
      "DE_DUST2_REMAKE_FINAL_A",
      "de_dust2_remake_final_b",
      "SURF_SKI",
      "surf_ski",
      "surf_ski0",
      "surf_ski@",
      "surf_ski[",
      "surf_Ski_1",
      "surf_ski_10",
      "surf_ski_2",
      "surf_ski`",
      "surf_skiA",
      "surf_ski{",
      "surf_ski\xc3\xa9",
  };
  for (const int count : {static_cast<int>(before.size()), MapList::kMaxCount}) {
    SCOPED_TRACE(std::to_string(count) + " entries");
    std::vector<MapList::Entry> entries;
    for (int i = 0; i < count; ++i) entries.push_back({before[i % before.size()], false});
    // Every text as many times as it was given; the pair equal but for case alternates, each
    // copy of "SURF_SKI" ahead of the "surf_ski" that followed it.
    const int copies = count / static_cast<int>(before.size());
    std::vector<std::string> expected;
    for (const std::string& text : after) {
      if (text == "surf_ski") continue;
      for (int copy = 0; copy < copies; ++copy) {
        expected.push_back(text);
        if (text == "SURF_SKI") expected.push_back("surf_ski");
      }
    }
    // The entries past the last whole copy of the list: the first few of before.
    const std::size_t rest = static_cast<std::size_t>(count) % before.size();
    for (std::size_t i = 0; i < rest; ++i) {
      const auto sameText = [&](const std::string& text) {
        return CompareMapText(text, before[i]) == 0;
      };
      const auto last = std::find_if(expected.rbegin(), expected.rend(), sameText);
      expected.insert(last.base(), before[i]);
    }
    ASSERT_NO_FATAL_FAILURE(ExpectSortsGive(entries, expected));
  }
}

// The window redraws a list on every notice, so a command on the largest rotation must notify
// a bounded number of times, not once per entry.
TEST(OrderNoticeTest, EachCommandNotifiesAtMostOnce) {
  const std::vector<std::pair<const char*, void (*)(MapList&)>> commands = {
      {"MoveSelectedUp", MoveSelectedUp}, {"MoveSelectedDown", MoveSelectedDown},
      {"SortAscending", SortAscending},   {"SortDescending", SortDescending},
      {"SortRandom", SortRandom},
  };
  std::mt19937 random(7);
  std::vector<MapList::Entry> entries;
  for (int i = 0; i < MapList::kMaxCount; ++i) {
    entries.push_back({"map" + std::to_string(random() % 5000), false});
  }
  for (const auto& [name, command] : commands) {
    for (const bool selected : {false, true}) {
      SCOPED_TRACE(std::string(name) + (selected ? " with every entry selected" : " with none"));
      for (MapList::Entry& entry : entries) entry.selected = selected;
      MapList rotation(MapList::Sorting::Sorted);
      rotation.Assign(entries);
      int notices = 0;
      rotation.SetObserver([&notices](MapList::Change) { ++notices; });

      command(rotation);

      EXPECT_LE(notices, 1);
      EXPECT_EQ(rotation.ListCount(), MapList::kMaxCount);
    }
  }
}

// The commands as step-by-step loops over single entries, as the list model offers them.
void LiteralMoveUp(MapList& rotation) {
  if (rotation.SelCount() == 0) return;
  int i = 0;
  do {
    if (i > 0 && rotation.Selected(i)) {
      const std::string kept(rotation.ItemAt(i));
      rotation.SetAt(i, rotation.ItemAt(i - 1));
      rotation.SetAt(i - 1, kept);
      rotation.Selected(i, false);
      rotation.Selected(i - 1, true);
    }
    ++i;
  } while (i <= rotation.ListCount() - 1);
}

void LiteralMoveDown(MapList& rotation) {
  if (rotation.SelCount() == 0) return;
  int i = rotation.ListCount() - 1;
  do {
    if (i < rotation.ListCount() - 1 && rotation.Selected(i)) {
      const std::string kept(rotation.ItemAt(i));
      rotation.SetAt(i, rotation.ItemAt(i + 1));
      rotation.SetAt(i + 1, kept);
      rotation.Selected(i, false);
      rotation.Selected(i + 1, true);
    }
    --i;
  } while (i >= 0);
}

void LiteralSortAscending(MapList& rotation) {
  if (rotation.ListCount() < 2) return;
  std::vector<std::string> texts;
  for (int i = 0; i < rotation.ListCount(); ++i) texts.emplace_back(rotation.ItemAt(i));
  rotation.Clear();
  for (const std::string& text : texts) rotation.AddItem(text);
}

void LiteralSortDescending(MapList& rotation) {
  if (rotation.ListCount() == 0) return;
  LiteralSortAscending(rotation);
  const int count = rotation.ListCount();
  std::vector<std::string> texts;
  for (int i = 0; i < count; ++i) texts.emplace_back(rotation.ItemAt(rotation.ListCount() - 1 - i));
  rotation.Clear();
  for (int i = 0; i < count; ++i) rotation.SetAt(i, texts[static_cast<std::size_t>(i)]);
}

TEST(OrderEquivalenceTest, OnePassGivesWhatTheStepByStepLoopGives) {
  const std::vector<std::pair<void (*)(MapList&), void (*)(MapList&)>> commands = {
      {MoveSelectedUp, LiteralMoveUp},
      {MoveSelectedDown, LiteralMoveDown},
      {SortAscending, LiteralSortAscending},
      {SortDescending, LiteralSortDescending},
  };
  std::mt19937 random(20240611);
  for (int round = 0; round < 1000; ++round) {
    const std::vector<MapList::Entry> entries = testing::RandomEntries(random, 80);
    for (std::size_t command = 0; command < commands.size(); ++command) {
      SCOPED_TRACE("command " + std::to_string(command) + " in round " + std::to_string(round));
      MapList fast(MapList::Sorting::Sorted);
      MapList literal(MapList::Sorting::Sorted);
      fast.Assign(entries);
      literal.Assign(entries);

      commands[command].first(fast);
      commands[command].second(literal);

      ASSERT_EQ(RowsOf(fast), RowsOf(literal));
      ASSERT_EQ(fast.SelCount(), literal.SelCount());
    }
  }
}

}  // namespace
}  // namespace marquell
