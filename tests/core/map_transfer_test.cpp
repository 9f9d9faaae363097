#include "core/map_transfer.h"

#include "core/form1_state.h"
#include "core/list_rows.h"
#include "core/summaries.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace marquell {
namespace {

using testing::Fill;
using testing::Rows;
using testing::RowsOf;

constexpr std::string_view kUntouched = "untouched";

std::string Total(int count) { return "目前的設定:  (共" + std::to_string(count) + "個項目)"; }
std::string Chosen(int count) { return "目前的設定:  (選擇了" + std::to_string(count) + "個項目)"; }

// A main window whose summary of List2 and save buttons show whether ShowList2Count ran.
struct Window {
  Window(const Rows& list1, const Rows& list2) {
    Fill(form.List1, list1);
    Fill(form.List2, list2);
    form.SetLabel3(std::string(kUntouched));
  }
  Form1State form;
};

struct TransferCase {
  const char* name;
  std::function<std::optional<Problem>(Form1State&)> command;
  Rows list1;
  Rows list2;
  Rows list2After;
  std::string label3After;
};

void PrintTo(const TransferCase& c, std::ostream* out) { *out << c.name; }

// The commands that change List2 all end with ShowList2Count, and leave List1 as it was.
class TransferTest : public ::testing::TestWithParam<TransferCase> {};

TEST_P(TransferTest, ChangesListTwoAndRefreshesItsSummary) {
  const TransferCase& c = GetParam();
  Window window(c.list1, c.list2);

  EXPECT_EQ(c.command(window.form), std::nullopt);

  EXPECT_EQ(RowsOf(window.form.List2), c.list2After);
  EXPECT_EQ(RowsOf(window.form.List1), c.list1);
  EXPECT_EQ(window.form.Label3(), c.label3After);
  EXPECT_EQ(window.form.Command11Enabled(), !c.list2After.empty());
  EXPECT_EQ(window.form.Command15Enabled(), !c.list2After.empty());
}

std::optional<Problem> RunRemoveSelected(Form1State& form) {
  RemoveSelected(form);
  return std::nullopt;
}

std::optional<Problem> RunRemoveAll(Form1State& form) {
  RemoveAll(form);
  return std::nullopt;
}

INSTANTIATE_TEST_SUITE_P(
    Commands, TransferTest,
    ::testing::Values(
        TransferCase{"AddSelectedWithNothingSelectedOnlyDeselects",
                     AddSelected,
                     {"as_oilrig", "de_dust"},
                     {"*cs_italy", "de_aztec"},
                     {"cs_italy", "de_aztec"},
                     Total(2)},
        TransferCase{"AddSelectedAppendsInListOneOrderAndSelectsOnlyThem",
                     AddSelected,
                     {"as_oilrig", "*cs_italy", "de_dust", "*de_dust2"},
                     {"*de_dust2", "de_aztec", "*as_oilrig"},
                     {"de_dust2", "de_aztec", "as_oilrig", "*cs_italy", "*de_dust2"},
                     Chosen(2)},
        TransferCase{"AddSelectedTakesSelectedWarningRowsToo",
                     AddSelected,
                     {"*(找不到) -> cs_italy", "*de_dust"},
                     {},
                     {"*(找不到) -> cs_italy", "*de_dust"},
                     Chosen(2)},
        TransferCase{
            "AddSelectedOnEmptyListsDisablesTheSaveButtons", AddSelected, {}, {}, {}, Total(0)},
        TransferCase{
            "AddAllSkipsWarningRowsAndIgnoresTheSelection",
            AddAll,
            {"(找不到) -> as_oilrig", "*cs_italy", "(找不", "de_dust", "(找不到", "DE_DUST"},
            {"*de_dust"},
            {"de_dust", "*cs_italy", "*(找不", "*de_dust", "*DE_DUST"},
            Chosen(4)},
        TransferCase{"AddAllOfTheNoMapsRowAddsNothing",
                     AddAll,
                     {"*(找不到任何地圖檔)"},
                     {"*de_dust"},
                     {"de_dust"},
                     Total(1)},
        TransferCase{"RemoveSelectedRemovesARunInTheMiddle",
                     RunRemoveSelected,
                     {},
                     {"a", "b", "*c", "*d", "*e", "f"},
                     {"a", "b", "f"},
                     Total(3)},
        TransferCase{"RemoveSelectedRemovesTheLastEntry",
                     RunRemoveSelected,
                     {},
                     {"a", "b", "*c"},
                     {"a", "b"},
                     Total(2)},
        TransferCase{"RemoveSelectedRemovesScatteredDuplicates",
                     RunRemoveSelected,
                     {},
                     {"*a", "a", "*a", "b", "*A"},
                     {"a", "b"},
                     Total(2)},
        TransferCase{"RemoveSelectedOfEveryEntryEmptiesTheList",
                     RunRemoveSelected,
                     {},
                     {"*a", "*b"},
                     {},
                     Total(0)},
        TransferCase{"RemoveSelectedWithNothingSelectedOnlyRefreshes",
                     RunRemoveSelected,
                     {},
                     {"a", "b"},
                     {"a", "b"},
                     Total(2)},
        TransferCase{"RemoveAllEmptiesTheList", RunRemoveAll, {"*a"}, {"*a", "b"}, {}, Total(0)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RemoveSelectedTest, EmptyRotationRunsNoRefresh) {
  Window window({"*de_dust"}, {});

  RemoveSelected(window.form);

  EXPECT_EQ(window.form.Label3(), kUntouched);
  // An empty List2 would disable both if the summary ran.
  EXPECT_TRUE(window.form.Command11Enabled());
  EXPECT_TRUE(window.form.Command15Enabled());
}

struct SelectCase {
  const char* name;
  void (*command)(MapList&);
  Rows before;
  Rows after;
};

void PrintTo(const SelectCase& c, std::ostream* out) { *out << c.name; }

class SelectTest : public ::testing::TestWithParam<SelectCase> {};

// Every row is taken, warning rows too, on either list, and no summary runs.
TEST_P(SelectTest, SetsEveryFlagWithoutARefresh) {
  const SelectCase& c = GetParam();
  Window window(c.before, c.before);
  window.form.SetLabel2(std::string(kUntouched));
  int notices = 0;
  window.form.SetObserver([&notices](Control) { ++notices; });

  c.command(window.form.List1);
  c.command(window.form.List2);

  EXPECT_EQ(RowsOf(window.form.List1), c.after);
  EXPECT_EQ(RowsOf(window.form.List2), c.after);
  EXPECT_EQ(notices, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, SelectTest,
    ::testing::Values(
        SelectCase{"SelectAllTakesWarningRows",
                   SelectAll,
                   {"(找不到) -> as_oilrig", "*de_dust", "de_dust"},
                   {"*(找不到) -> as_oilrig", "*de_dust", "*de_dust"}},
        SelectCase{"SelectNoneClearsEveryFlag", SelectNone, {"*a", "b", "*c"}, {"a", "b", "c"}},
        SelectCase{"SelectAllOnAnEmptyList", SelectAll, {}, {}},
        SelectCase{"SelectNoneOnAnEmptyList", SelectNone, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SelectTest, EmptyListIsNotTouched) {
  MapList list(MapList::Sorting::Sorted);
  int notices = 0;
  list.SetObserver([&notices](MapList::Change) { ++notices; });

  SelectAll(list);
  SelectNone(list);

  EXPECT_EQ(notices, 0);
}

// Fills List2 with `held` unselected entries and List1 with `offered` selected rows.
void FillNearTheBound(Form1State& form, int held, int offered) {
  form.List2.Assign(std::vector<MapList::Entry>(static_cast<std::size_t>(held), {"held", true}));
  std::vector<MapList::Entry> rows;
  for (int i = 0; i < offered; ++i) rows.push_back({"new" + std::to_string(i), true});
  form.List1.Assign(std::move(rows));
}

struct BoundCase {
  const char* name;
  std::function<std::optional<Problem>(Form1State&)> command;
  int held;
  int offered;
  int added;
};

void PrintTo(const BoundCase& c, std::ostream* out) { *out << c.name; }

class BoundTest : public ::testing::TestWithParam<BoundCase> {};

TEST_P(BoundTest, AddsWhatFitsAndSaysHowManyWereLeftOut) {
  const BoundCase& c = GetParam();
  Form1State form;
  FillNearTheBound(form, c.held, c.offered);

  const std::optional<Problem> problem = c.command(form);

  const MapList& rotation = form.List2;
  ASSERT_EQ(rotation.ListCount(), c.held + c.added);
  EXPECT_EQ(rotation.SelCount(), c.added);
  for (int i = 0; i < c.added; ++i) {
    EXPECT_EQ(rotation.ItemAt(c.held + i), "new" + std::to_string(i));
    EXPECT_TRUE(rotation.Selected(c.held + i));
  }
  EXPECT_FALSE(rotation.Selected(c.held - 1));
  EXPECT_EQ(form.Label3(), c.added > 0 ? Chosen(c.added) : Total(rotation.ListCount()));
  if (c.added == c.offered) {
    EXPECT_EQ(problem, std::nullopt);
  } else {
    ASSERT_TRUE(problem.has_value());
    EXPECT_EQ(problem->kind, ProblemKind::RotationFull);
    EXPECT_EQ(problem->detail, std::to_string(c.offered - c.added));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Commands, BoundTest,
    ::testing::Values(BoundCase{"AddSelectedFillsExactly", AddSelected, 32757, 10, 10},
                      BoundCase{"AddSelectedPastTheBound", AddSelected, 32760, 10, 7},
                      BoundCase{"AddAllPastTheBound", AddAll, 32766, 3, 1},
                      BoundCase{"AddSelectedOnAFullList", AddSelected, 32767, 2, 0},
                      BoundCase{"AddAllOnAFullListOfferedNothing", AddAll, 32767, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The window redraws a list on every notice, so a command on the largest rotation must notify
// a bounded number of times, not once per entry.
TEST(TransferNoticeTest, EachCommandNotifiesListTwoAtMostOnce) {
  const std::vector<std::pair<const char*, std::function<void(Form1State&)>>> commands = {
      {"AddSelected", [](Form1State& form) { AddSelected(form); }},
      {"AddAll", [](Form1State& form) { AddAll(form); }},
      {"RemoveSelected", RemoveSelected},
      {"RemoveAll", RemoveAll},
      {"SelectAll", [](Form1State& form) { SelectAll(form.List2); }},
      {"SelectNone", [](Form1State& form) { SelectNone(form.List2); }},
  };
  for (const auto& [name, command] : commands) {
    for (const bool selected : {false, true}) {
      for (const int held : {0, MapList::kMaxCount}) {
        SCOPED_TRACE(std::string(name) + " on " + std::to_string(held) + " entries, " +
                     (selected ? "every one selected" : "none selected"));
        Form1State form;
        form.List1.Assign(std::vector<MapList::Entry>(MapList::kMaxCount, {"de_dust", selected}));
        form.List2.Assign(std::vector<MapList::Entry>(held, {"cs_italy", selected}));
        int notices = 0;
        form.List2.SetObserver([&notices](MapList::Change) { ++notices; });

        command(form);

        EXPECT_LE(notices, 1);
      }
    }
  }
}

// The commands as step-by-step loops over single entries, as the list model offers them.
void LiteralAppend(Form1State& form, bool all) {
  MapList& rotation = form.List2;
  const MapList& available = form.List1;
  const int held = rotation.ListCount();
  for (int i = 0; i < held; ++i) rotation.Selected(i, false);
  const int count = available.ListCount();
  for (int i = 0; i < count; ++i) {
    const bool take = all ? !IsWarningRow(available.ItemAt(i)) : available.Selected(i);
    if (!take) continue;
    rotation.SetAt(rotation.ListCount(), available.ItemAt(i));
    rotation.Selected(rotation.ListCount() - 1, true);
  }
  ShowList2Count(form);
}

void LiteralRemoveSelected(Form1State& form) {
  MapList& rotation = form.List2;
  if (rotation.ListCount() == 0) return;
  int i = 0;
  do {
    if (rotation.Selected(i)) {
      rotation.RemoveItem(i);
    } else {
      ++i;
    }
  } while (i <= rotation.ListCount() - 1);
  ShowList2Count(form);
}

void LiteralSelect(MapList& list, bool selected) {
  const int count = list.ListCount();
  for (int i = 0; i < count; ++i) list.Selected(i, selected);
}

struct Command {
  const char* name;
  std::function<void(Form1State&)> fast;
  std::function<void(Form1State&)> literal;
};

TEST(TransferEquivalenceTest, OnePassGivesWhatTheStepByStepLoopGives) {
  const std::vector<Command> commands = {
      {"AddSelected", [](Form1State& f) { AddSelected(f); },
       [](Form1State& f) { LiteralAppend(f, false); }},
      {"AddAll", [](Form1State& f) { AddAll(f); }, [](Form1State& f) { LiteralAppend(f, true); }},
      {"RemoveSelected", RemoveSelected, LiteralRemoveSelected},
      {"SelectAll",
       [](Form1State& f) {
         SelectAll(f.List1);
         SelectAll(f.List2);
       },
       [](Form1State& f) {
         LiteralSelect(f.List1, true);
         LiteralSelect(f.List2, true);
       }},
      {"SelectNone",
       [](Form1State& f) {
         SelectNone(f.List1);
         SelectNone(f.List2);
       },
       [](Form1State& f) {
         LiteralSelect(f.List1, false);
         LiteralSelect(f.List2, false);
       }},
  };
  std::mt19937 random(20240611);
  for (int round = 0; round < 400; ++round) {
    const std::vector<MapList::Entry> list1 = testing::RandomEntries(random, 60);
    const std::vector<MapList::Entry> list2 = testing::RandomEntries(random, 60);
    for (const Command& command : commands) {
      SCOPED_TRACE(std::string(command.name) + " in round " + std::to_string(round));
      Form1State fast;
      Form1State literal;
      for (Form1State* form : {&fast, &literal}) {
        form->List1.Assign(list1);
        form->List2.Assign(list2);
        form->SetLabel3(std::string(kUntouched));
      }

      command.fast(fast);
      command.literal(literal);

      ASSERT_EQ(RowsOf(fast.List2), RowsOf(literal.List2));
      ASSERT_EQ(RowsOf(fast.List1), RowsOf(literal.List1));
      ASSERT_EQ(fast.List2.SelCount(), literal.List2.SelCount());
      ASSERT_EQ(fast.Label3(), literal.Label3());
      ASSERT_EQ(fast.Command11Enabled(), literal.Command11Enabled());
      ASSERT_EQ(fast.Command15Enabled(), literal.Command15Enabled());
    }
  }
}

}  // namespace
}  // namespace marquell
