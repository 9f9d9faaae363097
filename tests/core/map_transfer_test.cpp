/*
 * Runs the commands that fill, empty and select the two map lists, then checks rows, flags,
 * captions and save permissions. Lists are written as row strings in which a leading "*" marks a
 * selected row; Fill turns them into entries and RowsOf reads them back, so one comparison covers
 * text, order and selection. Tables of small cases fix the plain behaviour, others work near
 * MapList::kMaxCount (32767) or on stores with dead text, and random lists compare commands with
 * slow models of them. To show that no refresh or notice happened, the sentinel caption or the
 * observer must be in place after the setup and before the command.
 */
#include "core/map_transfer.h"

#include "core/editor_state.h"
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
using testing::TextsOf;

// Equals neither Total nor Chosen for any count, so a caption that still reads this proves that no
// summary wrote it.
constexpr std::string_view kUntouched = "untouched";

// The caption when no rotation entry is selected. It counts the entries, so an emptied rotation
// shows Total(0).
std::string Total(int count) { return "目前的設定:  (共" + std::to_string(count) + "個項目)"; }
// The caption as soon as one entry is selected. It counts the selected entries only: five entries
// with two selected give Chosen(2), not Total(5).
std::string Chosen(int count) { return "目前的設定:  (選擇了" + std::to_string(count) + "個項目)"; }

// An editor whose rotation count and save permissions show whether ShowRotationCount ran.
struct Editor {
  Editor(const Rows& available, const Rows& rotation) {
    Fill(editor.availableMaps, available);
    Fill(editor.rotation, rotation);
    // Set after both fills, so that the caption is the sentinel when the command under test
    // starts, whatever filling the lists does.
    editor.SetRotationCaption(std::string(kUntouched));
  }
  EditorState editor;
};

// One command with the lists before it and the rotation after it. There is no field for the
// available maps afterwards, since they must equal `available`, selection included.
struct TransferCase {
  const char* name;
  std::function<std::optional<Problem>(EditorState&)> command;
  Rows available;
  Rows rotation;
  Rows rotationAfter;
  std::string captionAfter;
};

// GoogleTest finds this by the namespace of its argument and prints the case's name in a failure
// instead of the bytes of the struct, so it has to stay in the same namespace as TransferCase.
void PrintTo(const TransferCase& c, std::ostream* out) { *out << c.name; }

// The commands that change the rotation all end with ShowRotationCount, and leave the available
// maps as they were.
class TransferTest : public ::testing::TestWithParam<TransferCase> {};

TEST_P(TransferTest, ChangesTheRotationAndRefreshesItsCount) {
  const TransferCase& c = GetParam();
  Editor fixture(c.available, c.rotation);

  // None of these cases comes near the size bound, the one reason for which an add reports a
  // problem in these tests.
  EXPECT_EQ(c.command(fixture.editor), std::nullopt);

  EXPECT_EQ(RowsOf(fixture.editor.rotation), c.rotationAfter);
  EXPECT_EQ(RowsOf(fixture.editor.availableMaps), c.available);
  EXPECT_EQ(fixture.editor.RotationCaption(), c.captionAfter);
  // Both permissions depend on whether the rotation has entries, not on the selection: an emptied
  // list forbids both saves.
  EXPECT_EQ(fixture.editor.SaveRotationAllowed(), !c.rotationAfter.empty());
  EXPECT_EQ(fixture.editor.SavePresetAllowed(), !c.rotationAfter.empty());
}

// RemoveSelected returns nothing, which the std::function in TransferCase cannot turn into an
// optional, so this gives the result of a command without a problem.
std::optional<Problem> RunRemoveSelected(EditorState& editor) {
  RemoveSelected(editor);
  return std::nullopt;
}

std::optional<Problem> RunRemoveAll(EditorState& editor) {
  RemoveAll(editor);
  return std::nullopt;
}

// In the first AddAll case six rows are offered and four taken. "(找不到) -> as_oilrig" and "(找不到"
// begin with the whole warning start and are skipped; "(找不" is one character short of it and
// counts as a map. "de_dust" is added although the rotation holds it, and "DE_DUST" stays an entry
// of its own, so adding neither drops duplicates nor folds case. The row for a folder without maps
// has the same start, hence AddAll adds nothing from it, but still clears the old selection.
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

// RemoveSelected stops before the summary when the rotation is empty. AddSelected differs: on two
// empty lists it still refreshes the count and so disables both saves.
TEST(RemoveSelectedTest, EmptyRotationRunsNoRefresh) {
  Editor fixture({"*de_dust"}, {});

  RemoveSelected(fixture.editor);

  EXPECT_EQ(fixture.editor.RotationCaption(), kUntouched);
  // An empty rotation would disallow both if the summary ran.
  EXPECT_TRUE(fixture.editor.SaveRotationAllowed());
  EXPECT_TRUE(fixture.editor.SavePresetAllowed());
}

struct SelectCase {
  const char* name;
  // A plain function pointer is enough here, because these commands get one list and know nothing
  // of the editor around it.
  void (*command)(MapList&);
  Rows before;
  Rows after;
};

void PrintTo(const SelectCase& c, std::ostream* out) { *out << c.name; }

class SelectTest : public ::testing::TestWithParam<SelectCase> {};

// Every row is taken, warning rows too, on either list, and no summary runs.
TEST_P(SelectTest, SetsEveryFlagWithoutARefresh) {
  const SelectCase& c = GetParam();
  // Both lists start from the same rows, so a command that treated one of them differently would
  // fail on one of the two comparisons.
  Editor fixture(c.before, c.before);
  fixture.editor.SetAvailableMapsCaption(std::string(kUntouched));
  int notices = 0;
  // Attached after the captions and rows are set, so that only notices caused by the two calls
  // below are counted.
  fixture.editor.SetObserver([&notices](EditorField) { ++notices; });

  c.command(fixture.editor.availableMaps);
  c.command(fixture.editor.rotation);

  EXPECT_EQ(RowsOf(fixture.editor.availableMaps), c.after);
  EXPECT_EQ(RowsOf(fixture.editor.rotation), c.after);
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

// A list without rows has no flag to change, so neither command may announce a change that would
// make a view redraw.
TEST(SelectTest, EmptyListIsNotTouched) {
  MapList list(MapList::Sorting::Sorted);
  int notices = 0;
  // This listens to the list itself, where the test above listens to the editor's fields.
  list.SetObserver([&notices](MapList::Change) { ++notices; });

  SelectAll(list);
  SelectNone(list);

  EXPECT_EQ(notices, 0);
}

// Fills the rotation with `held` selected entries, which the add must leave unselected, and the
// available maps with `offered` selected rows.
void FillNearTheBound(EditorState& editor, int held, int offered) {
  // Every held entry starts selected, so that the add has as many flags as possible to clear.
  editor.rotation.Assign(
      std::vector<MapList::Entry>(static_cast<std::size_t>(held), {"held", true}));
  std::vector<MapList::Entry> rows;
  // The numbered names show later which rows were taken and in what order.
  for (int i = 0; i < offered; ++i) rows.push_back({"new" + std::to_string(i), true});
  editor.availableMaps.Assign(std::move(rows));
}

// `added` is the smaller of `offered` and the free places: with 32760 held and 10 offered, 32767 -
// 32760 = 7 are added. `held` must be at least 1, because the test looks at the entry before the
// first added one.
struct BoundCase {
  const char* name;
  std::function<std::optional<Problem>(EditorState&)> command;
  int held;
  int offered;
  int added;
};

void PrintTo(const BoundCase& c, std::ostream* out) { *out << c.name; }

class BoundTest : public ::testing::TestWithParam<BoundCase> {};

// With 32760 held and 10 offered, new0 to new6 land at 32760 to 32766, the caption is Chosen(7)
// and the problem's detail is "3", the number of rows left out.
TEST_P(BoundTest, AddsWhatFitsAndSaysHowManyWereLeftOut) {
  const BoundCase& c = GetParam();
  EditorState editor;
  FillNearTheBound(editor, c.held, c.offered);

  const std::optional<Problem> problem = c.command(editor);

  const MapList& rotation = editor.rotation;
  // An assertion that ends the test, since the checks below read entries by index and would run
  // past the end of a shorter list.
  ASSERT_EQ(rotation.ListCount(), c.held + c.added);
  EXPECT_EQ(rotation.SelCount(), c.added);
  for (int i = 0; i < c.added; ++i) {
    // Rows are taken from the front of the available maps, so the ones left out are the last ones
    // offered.
    EXPECT_EQ(rotation.ItemAt(c.held + i), "new" + std::to_string(i));
    EXPECT_TRUE(rotation.Selected(c.held + i));
  }
  // This entry was selected before the command. Together with SelCount it shows that the old
  // selection is gone, also when nothing could be added.
  EXPECT_FALSE(rotation.Selected(c.held - 1));
  EXPECT_EQ(editor.RotationCaption(), c.added > 0 ? Chosen(c.added) : Total(rotation.ListCount()));
  // A full rotation is no problem in itself: with 32767 held and none offered, nothing is left out
  // and nothing is reported.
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

// Entries as a file is read: the store holds the whole file, and each text is a part of it, the
// rest (line ends, blank lines, comments) dead text.
ListEntries ReadFrom(std::string file, const std::vector<std::string_view>& texts) {
  // The store gets the whole file before there is any entry; the loop then marks the parts of it
  // that are entries.
  ListEntries entries(std::move(file), false);
  std::size_t from = 0;
  for (const std::string_view text : texts) {
    const std::string_view stored = entries.StoredBytes();
    // The search goes on behind the previous text, so the texts must come in file order, and a
    // name that occurs twice is found at its next place. A text that is not in the file gives
    // npos, on which substr throws.
    from = stored.find(text, from);
    entries.AppendStored(stored.substr(from, text.size()));
    from += text.size();
  }
  return entries;
}

constexpr std::string_view kReadFile =
    "de_dust_remastered\r\n\r\n// old\r\ncs_italy_night\r\nas_oilrig_2000\r\n";
// The start of a warning row in a comment, which holds no entry.
constexpr std::string_view kReadFileWithWarningStart =
    "de_dust_remastered\r\n// (找不到) -> x\r\ncs_italy_night\r\n\r\nas_oilrig_2000\r\n";

struct DeadTextCase {
  const char* name;
  std::function<std::optional<Problem>(EditorState&)> command;
  std::string_view file;
  // AddSelected needs this to take the three rows. AddAll ignores the selection, so its cases
  // leave the rows unselected and check that they stay so.
  bool selected;
};

void PrintTo(const DeadTextCase& c, std::ostream* out) { *out << c.name; }

class DeadTextTest : public ::testing::TestWithParam<DeadTextCase> {};

// Rows whose store holds dead text, added behind held entries; removing them again drops their
// dead text with them.
TEST_P(DeadTextTest, AddsTheLiveTextsAndDropsTheDeadOnesLater) {
  const DeadTextCase& c = GetParam();
  const std::vector<std::string> texts = {"de_dust_remastered", "cs_italy_night", "as_oilrig_2000"};
  EditorState editor;
  ListEntries read = ReadFrom(std::string(c.file), {texts.begin(), texts.end()});
  if (c.selected) read.SelectEvery(true);
  editor.availableMaps.Assign(std::move(read));
  // The test means something only if the list keeps the whole file as its store, so it stops here
  // if Assign has already dropped the dead text.
  ASSERT_EQ(editor.availableMaps.Entries().StoredBytes(), c.file);
  // One of the held entries is selected, so the add has to clear a flag in front of the rows it
  // appends.
  Fill(editor.rotation, {"*de_aztec", "cs_office"});

  EXPECT_EQ(c.command(editor), std::nullopt);

  EXPECT_EQ(RowsOf(editor.rotation), (Rows{"de_aztec", "cs_office", "*de_dust_remastered",
                                           "*cs_italy_night", "*as_oilrig_2000"}));
  EXPECT_EQ(editor.rotation.SelCount(), 3);
  EXPECT_EQ(editor.RotationCaption(), Chosen(3));
  EXPECT_EQ(TextsOf(editor.availableMaps), texts);
  EXPECT_EQ(editor.availableMaps.SelCount(), c.selected ? 3 : 0);
  // After the add exactly the three new rows are selected, so this takes out those and leaves the
  // two held entries.
  RemoveSelected(editor);
  EXPECT_EQ(RowsOf(editor.rotation), (Rows{"de_aztec", "cs_office"}));
  // The store holds the two names end to end: neither the removed texts nor the line ends and
  // comments around them remain.
  EXPECT_EQ(editor.rotation.Entries().StoredBytes(), "de_azteccs_office");
}

// In the second and third case the warning start stands in a comment between two entries. AddAll
// must still take all three rows, so a match in the raw bytes of the store must not be mistaken
// for a warning row.
INSTANTIATE_TEST_SUITE_P(Commands, DeadTextTest,
                         ::testing::Values(DeadTextCase{"AddAll", AddAll, kReadFile, false},
                                           DeadTextCase{"AddAllWithAWarningStartInDeadText", AddAll,
                                                        kReadFileWithWarningStart, false},
                                           DeadTextCase{"AddSelectedOfEveryRow", AddSelected,
                                                        kReadFileWithWarningStart, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// At the bound the rows that do not fit are left out and counted; their text, which outweighs
// what the rotation holds, does not stay in its store.
TEST(BoundTest, RowsLeftOutLeaveNoTextBehind) {
  for (const bool all : {true, false}) {
    SCOPED_TRACE(all ? "AddAll" : "AddSelected");
    EditorState editor;
    // Leaves two free places, so new0 and new1 fit and the long row is left out. The held texts
    // come to 32765 * 4 = 131060 bytes, less than the 200000 of that row.
    const int held = MapList::kMaxCount - 2;
    editor.rotation.Assign(std::vector<MapList::Entry>(held, {"held", true}));
    editor.availableMaps.Assign({{"new0", true}, {"new1", true}, {std::string(200000, 'a'), true}});

    const std::optional<Problem> problem = all ? AddAll(editor) : AddSelected(editor);

    ASSERT_TRUE(problem.has_value());
    EXPECT_EQ(problem->kind, ProblemKind::RotationFull);
    EXPECT_EQ(problem->detail, "1");
    ASSERT_EQ(editor.rotation.ListCount(), MapList::kMaxCount);
    EXPECT_EQ(editor.rotation.SelCount(), 2);
    EXPECT_FALSE(editor.rotation.Selected(held - 1));
    EXPECT_EQ(RowsOf(editor.rotation).back(), "*new1");
    std::string texts;
    for (int i = 0; i < held; ++i) texts += "held";
    // Compares every byte of the store, so a leftover piece of the long text would show even
    // though no entry points to it.
    EXPECT_EQ(editor.rotation.Entries().StoredBytes(), texts + "new0new1");
  }
}

// The fixture redraws a list on every notice, so a command on the largest rotation must notify
// a bounded number of times, not once per entry.
TEST(TransferNoticeTest, EachCommandNotifiesListTwoAtMostOnce) {
  // The two select commands are bound to the rotation, the list whose notices are counted.
  const std::vector<std::pair<const char*, std::function<void(EditorState&)>>> commands = {
      {"AddSelected", [](EditorState& editor) { AddSelected(editor); }},
      {"AddAll", [](EditorState& editor) { AddAll(editor); }},
      {"RemoveSelected", RemoveSelected},
      {"RemoveAll", RemoveAll},
      {"SelectAll", [](EditorState& editor) { SelectAll(editor.rotation); }},
      {"SelectNone", [](EditorState& editor) { SelectNone(editor.rotation); }},
  };
  for (const auto& [name, command] : commands) {
    for (const bool selected : {false, true}) {
      // The empty rotation gives the adds room for all the rows offered and the removals nothing
      // to do; the full one leaves the adds no room, but a selection to clear.
      for (const int held : {0, MapList::kMaxCount}) {
        SCOPED_TRACE(std::string(name) + " on " + std::to_string(held) + " entries, " +
                     (selected ? "every one selected" : "none selected"));
        EditorState editor;
        // The available maps are full as well, so an add to the empty rotation moves 32767 rows
        // and would give thousands of notices if it went entry by entry.
        editor.availableMaps.Assign(
            std::vector<MapList::Entry>(MapList::kMaxCount, {"de_dust", selected}));
        editor.rotation.Assign(std::vector<MapList::Entry>(held, {"cs_italy", selected}));
        int notices = 0;
        // Attached after Assign, so that filling the rotation is not counted.
        editor.rotation.SetObserver([&notices](MapList::Change) { ++notices; });

        command(editor);

        // None is allowed too, since a command that finds nothing to change may stay silent, as
        // SelectAll does on an empty list.
        EXPECT_LE(notices, 1);
      }
    }
  }
}

// The commands as step-by-step loops over single entries, as the list model offers them.
void LiteralAppend(EditorState& editor, bool all) {
  MapList& rotation = editor.rotation;
  const MapList& available = editor.availableMaps;
  const int held = rotation.ListCount();
  // The old selection is cleared before anything is added, so that only the new entries are
  // selected at the end.
  for (int i = 0; i < held; ++i) rotation.Selected(i, false);
  const int count = available.ListCount();
  for (int i = 0; i < count; ++i) {
    // For AddAll the text decides and the flag is ignored; for AddSelected the flag decides, so a
    // selected warning row is taken too.
    const bool take = all ? !IsWarningRow(available.ItemAt(i)) : available.Selected(i);
    if (!take) continue;
    // Setting the entry at the index just past the end appends it. No bound is checked and no
    // left-out row reported, so this is a model only for lists that fit together.
    rotation.SetAt(rotation.ListCount(), available.ItemAt(i));
    rotation.Selected(rotation.ListCount() - 1, true);
  }
  ShowRotationCount(editor);
}

void LiteralRemoveSelected(EditorState& editor) {
  MapList& rotation = editor.rotation;
  // Leaves the caption untouched, as RemoveSelected does. The loop below also needs it, because it
  // reads the first entry before it tests the size.
  if (rotation.ListCount() == 0) return;
  // The list box's loop: each selected entry removed on its own, the later ones moving up.
  std::vector<MapList::Entry> entries = testing::ValuesOf(rotation.Entries());
  std::size_t i = 0;
  do {
    if (entries[i].selected) {
      // The index stays, because the next entry has moved into this place. From "*a", "*b", "c"
      // the first two passes both remove at 0 and "c" is left; stepping on would skip "*b".
      entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  } while (i < entries.size());
  rotation.Assign(std::move(entries));
  // Runs after the list is replaced, so that the caption counts what is left, and also when
  // nothing was selected.
  ShowRotationCount(editor);
}

// No summary follows, so the rotation's caption keeps the sentinel, as after SelectAll and
// SelectNone.
void LiteralSelect(MapList& list, bool selected) {
  const int count = list.ListCount();
  for (int i = 0; i < count; ++i) list.Selected(i, selected);
}

// A command and its slow model, run on editors with equal contents, so that any difference comes
// from the command.
struct Command {
  const char* name;
  std::function<void(EditorState&)> fast;
  std::function<void(EditorState&)> literal;
};

TEST(TransferEquivalenceTest, OnePassGivesWhatTheStepByStepLoopGives) {
  const std::vector<Command> commands = {
      {"AddSelected", [](EditorState& f) { AddSelected(f); },
       [](EditorState& f) { LiteralAppend(f, false); }},
      {"AddAll", [](EditorState& f) { AddAll(f); }, [](EditorState& f) { LiteralAppend(f, true); }},
      {"RemoveSelected", RemoveSelected, LiteralRemoveSelected},
      {"SelectAll",
       [](EditorState& f) {
         SelectAll(f.availableMaps);
         SelectAll(f.rotation);
       },
       [](EditorState& f) {
         LiteralSelect(f.availableMaps, true);
         LiteralSelect(f.rotation, true);
       }},
      {"SelectNone",
       [](EditorState& f) {
         SelectNone(f.availableMaps);
         SelectNone(f.rotation);
       },
       [](EditorState& f) {
         LiteralSelect(f.availableMaps, false);
         LiteralSelect(f.rotation, false);
       }},
  };
  // A fixed seed gives the same numbers in every run, so a failing round can be repeated.
  std::mt19937 random(20240611);
  for (int round = 0; round < 400; ++round) {
    // Drawn once a round and shared by all the commands; each command still starts from fresh
    // editors, so none sees the result of another.
    const std::vector<MapList::Entry> available = testing::RandomEntries(random, 60);
    const std::vector<MapList::Entry> rotation = testing::RandomEntries(random, 60);
    for (const Command& command : commands) {
      SCOPED_TRACE(std::string(command.name) + " in round " + std::to_string(round));
      EditorState fast;
      EditorState literal;
      for (EditorState* editor : {&fast, &literal}) {
        editor->availableMaps.Assign(available);
        editor->rotation.Assign(rotation);
        editor->SetRotationCaption(std::string(kUntouched));
      }

      command.fast(fast);
      command.literal(literal);

      // The first difference ends the test, and the trace names the command and the round.
      ASSERT_EQ(RowsOf(fast.rotation), RowsOf(literal.rotation));
      ASSERT_EQ(RowsOf(fast.availableMaps), RowsOf(literal.availableMaps));
      ASSERT_EQ(fast.rotation.SelCount(), literal.rotation.SelCount());
      // Both captions began as the sentinel, so this also fails when only one side refreshed the
      // count.
      ASSERT_EQ(fast.RotationCaption(), literal.RotationCaption());
      ASSERT_EQ(fast.SaveRotationAllowed(), literal.SaveRotationAllowed());
      ASSERT_EQ(fast.SavePresetAllowed(), literal.SavePresetAllowed());
    }
  }
}

}  // namespace
}  // namespace marquell
