#include "core/list_entries.h"

#include "core/map_list.h"
#include "core/rotation_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace marquell {
namespace {

std::vector<std::string> Texts(const ListEntries& entries) {
  std::vector<std::string> texts;
  for (const ListEntries::View entry : entries) texts.emplace_back(entry.text);
  return texts;
}

std::size_t LiveBytes(const ListEntries& entries) {
  std::size_t live = 0;
  for (const ListEntries::View entry : entries) live += entry.text.size();
  return live;
}

// Thousands of removes and adds, checked after each round against a plain list of strings:
// the texts and their order stay, and the store never holds more dead bytes than live ones.
TEST(ListEntriesTest, RemovesAndAddsKeepTextsAndOrderAndTheStoreBounded) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> length(0, 40);
  std::bernoulli_distribution removed(0.3);
  ListEntries entries;
  std::vector<std::string> model;
  std::size_t mostStored = 0;
  std::size_t added = 0;
  int next = 0;
  for (int round = 0; round < 300; ++round) {
    for (int add = 0; add < 40; ++add) {
      const std::string text =
          std::to_string(next++) + std::string(static_cast<std::size_t>(length(random)), 'x');
      ASSERT_TRUE(entries.Append(text, false));
      model.push_back(text);
      added += text.size();
    }
    // About a third of all entries, old and new, marked and removed.
    std::vector<bool> gone;
    for (ListEntries::Record& record : entries.Records()) {
      gone.push_back(removed(random));
      record.Select(gone.back());
    }
    entries.RemoveIf([](ListEntries::Record record) { return record.Selected(); });
    std::vector<std::string> kept;
    for (std::size_t i = 0; i < model.size(); ++i) {
      if (!gone[i]) kept.push_back(model[i]);
    }
    model.swap(kept);
    ASSERT_EQ(Texts(entries), model) << "round " << round;
    ASSERT_LE(entries.StoredBytes().size(), 2 * LiveBytes(entries)) << "round " << round;
    mostStored = std::max(mostStored, entries.StoredBytes().size());
  }
  // The texts that went in, some 300 KB, never lay in the store all at once.
  EXPECT_LT(10 * mostStored, added);
  entries.Clear();
  EXPECT_TRUE(entries.empty());
  EXPECT_TRUE(entries.StoredBytes().empty());
}

// A text given by the list itself, written into the same list while its store grows and is
// compacted, arrives whole; the entries that were not written keep their own texts.
TEST(ListEntriesTest, AnEntrysOwnTextWrittenBackIntoTheListArrivesWhole) {
  MapList list(MapList::Sorting::Unsorted);
  std::vector<std::string> model;
  for (int i = 0; i < 50; ++i) {
    model.push_back("map_" + std::to_string(i) + std::string(static_cast<std::size_t>(i), 'y'));
    list.SetAt(i, model.back());
  }
  std::mt19937 random(11);
  std::uniform_int_distribution<int> pick(0, 49);
  for (int step = 0; step < 2000; ++step) {
    const int from = pick(random);
    const int to = pick(random);
    ASSERT_TRUE(list.SetAt(to, list.ItemAt(from)));
    model[static_cast<std::size_t>(to)] = model[static_cast<std::size_t>(from)];
    // An append from the list's own store as well, and a remove of it, so that the store both
    // grows past its room and drops dead text.
    ASSERT_TRUE(list.SetAt(list.ListCount(), list.ItemAt(to)));
    list.Selected(list.ListCount() - 1, true);
    list.EditEntries([](ListEntries& entries) {
      entries.RemoveIf([](ListEntries::Record record) { return record.Selected(); });
    });
  }
  EXPECT_EQ(Texts(list.Entries()), model);
}

struct AppendAcceptedCase {
  const char* name;
  std::size_t room;
  std::size_t leftOut;
  std::vector<std::string> texts;
  std::string stored;
};

void PrintTo(const AppendAcceptedCase& c, std::ostream* out) { *out << c.name; }

class AppendAcceptedTest : public ::testing::TestWithParam<AppendAcceptedCase> {};

// The other list's store comes whole, line ends and all, until what is not taken outweighs the
// texts: then the store holds the live texts alone.
TEST_P(AppendAcceptedTest, TakesWhatTheTestAcceptsWithTheOtherStore) {
  const AppendAcceptedCase& c = GetParam();
  ListEntries other(std::string("cs_italy\nde_dust\nde_aztec\n// a long comment line\n"), true);
  for (const std::size_t start : {0, 9, 17}) {
    other.AppendStored(
        other.StoredBytes().substr(start, other.StoredBytes().find('\n', start) - start));
  }
  other.Records()[1].Select(true);
  ListEntries entries;
  ASSERT_TRUE(entries.Append("as_oilrig_of_old_times", true));

  EXPECT_EQ(entries.AppendAcceptedOf(other, c.room, true,
                                     [](ListEntries::Record record) { return !record.Selected(); }),
            c.leftOut);

  EXPECT_EQ(Texts(entries), c.texts);
  for (const ListEntries::View entry : entries) EXPECT_TRUE(entry.selected);
  EXPECT_EQ(entries.StoredBytes(), c.stored);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AppendAcceptedTest,
    ::testing::Values(
        AppendAcceptedCase{
            "RoomForEvery",
            5,
            0,
            {"as_oilrig_of_old_times", "cs_italy", "de_aztec"},
            "as_oilrig_of_old_timescs_italy\nde_dust\nde_aztec\n// a long comment line\n"},
        AppendAcceptedCase{"RoomForOne",
                           1,
                           1,
                           {"as_oilrig_of_old_times", "cs_italy"},
                           "as_oilrig_of_old_timescs_italy"},
        AppendAcceptedCase{"NoRoom", 0, 2, {"as_oilrig_of_old_times"}, "as_oilrig_of_old_times"}),
    [](const auto& info) { return std::string(info.param.name); });

// The commands move records: after moves, sorts and removes around it, every entry still reads
// the text it was given, with its own flag where the command keeps flags.
TEST(ListEntriesTest, EditsOnOtherEntriesLeaveAnEntrysTextAlone) {
  MapList list(MapList::Sorting::Unsorted);
  list.Assign({{"de_dust", false}, {"cs_office", true}, {"as_oilrig", false}, {"de_aztec", true}});
  MoveSelectedUp(list);
  EXPECT_EQ(Texts(list.Entries()),
            (std::vector<std::string>{"cs_office", "de_dust", "de_aztec", "as_oilrig"}));
  EXPECT_TRUE(list.Selected(0));
  EXPECT_TRUE(list.Selected(2));
  list.SetAt(1, "de_dust2");
  SortAscending(list);
  EXPECT_EQ(Texts(list.Entries()),
            (std::vector<std::string>{"as_oilrig", "cs_office", "de_aztec", "de_dust2"}));
  list.Selected(0, true);
  list.Selected(2, true);
  list.EditEntries([](ListEntries& entries) {
    entries.RemoveIf([](ListEntries::Record record) { return record.Selected(); });
  });
  EXPECT_EQ(Texts(list.Entries()), (std::vector<std::string>{"cs_office", "de_dust2"}));
  EXPECT_EQ(list.ItemAt(1), "de_dust2");
}

struct StoreEdit {
  const char* name;
  void (*edit)(ListEntries&);
  bool stillKnownAscii;
};

// A store taken as ASCII stays known so while texts are only dropped, moved or selected, or
// another store known so is taken, and not once a text of any kind is stored anew: the save
// then looks at every byte again. An emptied store holds nothing else.
TEST(ListEntriesTest, AStoreIsKnownAsciiUntilATextIsStoredAnew) {
  const std::vector<StoreEdit> edits = {
      {"Nothing", [](ListEntries&) {}, true},
      {"SelectedAndReordered",
       [](ListEntries& entries) {
         entries.SelectEvery(true);
         SwapTexts(entries.Records()[0], entries.Records()[2]);
       },
       true},
      {"MostRemovedAndCompacted",
       [](ListEntries& entries) {
         entries.RemoveIf([](ListEntries::Record record) { return record.Start() > 0; });
       },
       true},
      {"Truncated", [](ListEntries& entries) { entries.Truncate(1); }, true},
      {"Appended", [](ListEntries& entries) { entries.Append("de_nuke", false); }, false},
      {"Inserted", [](ListEntries& entries) { entries.Insert(0, "de_nuke"); }, false},
      {"Replaced", [](ListEntries& entries) { entries.Replace(1, "de_nuke"); }, false},
      {"Cleared", [](ListEntries& entries) { entries.Clear(); }, true},
      {"TookAnAsciiStore",
       [](ListEntries& entries) {
         entries.AppendAcceptedOf(ListEntries("de_nuke\r\n", true), 1, false,
                                  [](ListEntries::Record) { return true; });
       },
       true},
      {"TookAStoreNotKnownAscii",
       [](ListEntries& entries) {
         entries.AppendAcceptedOf(ListEntries("de_nuke\r\n", false), 1, false,
                                  [](ListEntries::Record) { return true; });
       },
       false},
  };
  for (const StoreEdit& test : edits) {
    SCOPED_TRACE(test.name);
    ListEntries entries("de_dust\r\ncs_italy\r\nde_aztec\r\n", true);
    const std::string_view store = entries.StoredBytes();
    for (const std::size_t start : {0u, 9u, 19u}) {
      entries.AppendStored(store.substr(start, store.find('\r', start) - start));
    }
    ASSERT_TRUE(entries.StoreKnownAscii());
    test.edit(entries);
    EXPECT_EQ(entries.StoreKnownAscii(), test.stillKnownAscii);
  }
  EXPECT_FALSE(ListEntries("de_dust\r\n", false).StoreKnownAscii());
  EXPECT_TRUE(ListEntries().StoreKnownAscii());
}

}  // namespace
}  // namespace marquell
