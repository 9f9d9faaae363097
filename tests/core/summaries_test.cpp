/*
 * Checks the captions that sum up the two map lists of an EditorState: the number of selected
 * rows, or the total when none is selected. The list tests fill a list, where a leading "*" marks
 * a row as selected, run the summary and read back caption and selection. Warning rows are left
 * out of the available list's counts and lose their selection, while the rotation counts them like
 * other entries. Observer tests pin down how often changes are reported.
 */
#include "core/summaries.h"

#include "list_rows.h"

#include "core/editor_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace marquell {
namespace {

using testing::Fill;
using testing::Rows;

// The rows with those of the given indexes marked selected.
Rows Selecting(Rows rows, const std::vector<int>& selected) {
  // Each index must lie within rows, since operator[] does not check it.
  for (const int index : selected) rows[static_cast<std::size_t>(index)].insert(0, "*");
  return rows;
}

// Names(20) gives map0 to map19, none of which starts like a warning.
std::vector<std::string> Names(int count) {
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) names.push_back("map" + std::to_string(i));
  return names;
}

TEST(SummariesTest, WarningRowsAreRecognisedByTheirFirstFourCharacters) {
  EXPECT_TRUE(IsWarningRow("(找不到) -> de_aztec"));
  EXPECT_TRUE(IsWarningRow("(找不到任何地圖檔)"));
  EXPECT_TRUE(IsWarningRow("(找不到"));
  // Three characters, one short of the prefix.
  EXPECT_FALSE(IsWarningRow("(找不"));
  EXPECT_FALSE(IsWarningRow(" (找不到"));
  // The full-width bracket is another character than the ASCII one.
  EXPECT_FALSE(IsWarningRow("（找不到"));
  EXPECT_FALSE(IsWarningRow("de_dust"));
}

struct AvailableMapsCase {
  const char* name;
  std::vector<std::string> rows;
  // Indexes into rows, counted from 0.
  std::vector<int> selected;
  const char* caption;
  int selectedAfter;
};

class ShowAvailableMapsCountTest : public ::testing::TestWithParam<AvailableMapsCase> {};

TEST_P(ShowAvailableMapsCountTest, CountsMapsAndDeselectsWarnings) {
  EditorState editor;
  Fill(editor.availableMaps, Selecting(GetParam().rows, GetParam().selected));
  ShowAvailableMapsCount(editor);
  EXPECT_EQ(editor.AvailableMapsCaption(), GetParam().caption);
  EXPECT_EQ(editor.availableMaps.SelCount(), GetParam().selectedAfter);
  // SelCount could match with the wrong rows selected, so each warning row is looked at.
  for (int i = 0; i < editor.availableMaps.ListCount(); ++i) {
    if (IsWarningRow(editor.availableMaps.ItemAt(i))) {
      EXPECT_FALSE(editor.availableMaps.Selected(i)) << i;
    }
  }
}

// The warnings take rows 0 to 2 and map0 to map19 rows 3 to 22.
std::vector<std::string> ThreeMissingAndTwenty() {
  std::vector<std::string> rows{"(找不到) -> a", "(找不到) -> b", "(找不到) -> c"};
  for (const auto& name : Names(20)) rows.push_back(name);
  return rows;
}

// With rows 1, 5 and 9 selected, row 1 is a warning and loses its mark, which leaves map2 and
// map6: 2 selected. The case names become part of the test names, so they must differ and hold
// only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Lists, ShowAvailableMapsCountTest,
    ::testing::Values(
        AvailableMapsCase{"TwentyNames", Names(20), {}, "可用的地圖:  (共20個項目)", 0},
        AvailableMapsCase{
            "NoMapsRowSelected", {"(找不到任何地圖檔)"}, {0}, "可用的地圖:  (共0個項目)", 0},
        AvailableMapsCase{"WarningAmongSelected",
                          ThreeMissingAndTwenty(),
                          {1, 5, 9},
                          "可用的地圖:  (選擇了2個項目)",
                          2},
        AvailableMapsCase{"WarningsLeftOutOfTheTotal",
                          ThreeMissingAndTwenty(),
                          {},
                          "可用的地圖:  (共20個項目)",
                          0},
        AvailableMapsCase{"Empty", {}, {}, "可用的地圖:  (共0個項目)", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SummariesTest, ShowAvailableMapsCountEndsWhenTheToolkitReportsItsOwnFlagChanges) {
  EditorState editor;
  Fill(editor.availableMaps, Selecting(ThreeMissingAndTwenty(), {0, 1, 2}));
  int runs = 0;
  // A toolkit that raises Click for every flag the tool changes runs the summary again from
  // inside itself; that nesting must end.
  editor.availableMaps.SetObserver([&](MapList::Change change) {
    // The cap of 100 turns an endless nesting into a failed check instead of a stack overflow.
    if (change != MapList::Change::Selection || ++runs > 100) return;
    ShowAvailableMapsCount(editor);
  });
  ShowAvailableMapsCount(editor);
  // Three warnings start selected, so one report for each flag makes three at most.
  EXPECT_LE(runs, 3);
  EXPECT_EQ(editor.availableMaps.SelCount(), 0);
}

TEST(SummariesTest, ShowRotationCountCountsEveryEntryAndEnablesSavingWhileThereAreAny) {
  EditorState editor;
  ShowRotationCount(editor);
  EXPECT_EQ(editor.RotationCaption(), "目前的設定:  (共0個項目)");
  EXPECT_FALSE(editor.SaveRotationAllowed());
  EXPECT_FALSE(editor.SavePresetAllowed());

  // The selected warning row counts here, which makes 2 with "d".
  Fill(editor.rotation, {"a", "*(找不到) -> b", "c", "*d", "e"});
  ShowRotationCount(editor);
  EXPECT_EQ(editor.RotationCaption(), "目前的設定:  (選擇了2個項目)");
  EXPECT_TRUE(editor.SaveRotationAllowed());
  EXPECT_TRUE(editor.SavePresetAllowed());

  editor.rotation.SelectEvery(false);
  ShowRotationCount(editor);
  EXPECT_EQ(editor.RotationCaption(), "目前的設定:  (共5個項目)");
}

TEST(SummariesTest, ObserverHearsEveryChangedFieldOnce) {
  EditorState editor;
  std::vector<EditorField> heard;
  editor.SetObserver([&](EditorField field) { heard.push_back(field); });
  ShowRotationCount(editor);
  // The second run sets the same values, so the observer must stay silent.
  ShowRotationCount(editor);
  EXPECT_EQ(heard,
            (std::vector<EditorField>{EditorField::RotationCaption, EditorField::SavePresetAllowed,
                                      EditorField::SaveRotationAllowed}));
}

}  // namespace
}  // namespace marquell
