#include "core/summaries.h"

#include "core/form1_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace marquell {
namespace {

void Fill(MapList& list, const std::vector<std::string>& texts, const std::vector<int>& selected) {
  for (const std::string& text : texts) list.SetAt(list.ListCount(), text);
  for (const int index : selected) list.Selected(index, true);
}

std::vector<std::string> Names(int count) {
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) names.push_back("map" + std::to_string(i));
  return names;
}

TEST(SummariesTest, WarningRowsAreRecognisedByTheirFirstFourCharacters) {
  EXPECT_TRUE(IsWarningRow("(找不到) -> de_aztec"));
  EXPECT_TRUE(IsWarningRow("(找不到任何地圖檔)"));
  EXPECT_TRUE(IsWarningRow("(找不到"));
  EXPECT_FALSE(IsWarningRow("(找不"));
  EXPECT_FALSE(IsWarningRow(" (找不到"));
  EXPECT_FALSE(IsWarningRow("（找不到"));
  EXPECT_FALSE(IsWarningRow("de_dust"));
}

struct List1Case {
  const char* name;
  std::vector<std::string> rows;
  std::vector<int> selected;
  const char* label2;
  int selectedAfter;
};

class ShowList1CountTest : public ::testing::TestWithParam<List1Case> {};

TEST_P(ShowList1CountTest, CountsMapsAndDeselectsWarnings) {
  Form1State form;
  Fill(form.List1, GetParam().rows, GetParam().selected);
  ShowList1Count(form);
  EXPECT_EQ(form.Label2(), GetParam().label2);
  EXPECT_EQ(form.List1.SelCount(), GetParam().selectedAfter);
  for (int i = 0; i < form.List1.ListCount(); ++i) {
    if (IsWarningRow(form.List1.ItemAt(i))) {
      EXPECT_FALSE(form.List1.Selected(i)) << i;
    }
  }
}

std::vector<std::string> ThreeMissingAndTwenty() {
  std::vector<std::string> rows{"(找不到) -> a", "(找不到) -> b", "(找不到) -> c"};
  for (const auto& name : Names(20)) rows.push_back(name);
  return rows;
}

INSTANTIATE_TEST_SUITE_P(
    Lists, ShowList1CountTest,
    ::testing::Values(
        List1Case{"TwentyNames", Names(20), {}, "可用的地圖:  (共20個項目)", 0},
        List1Case{"NoMapsRowSelected", {"(找不到任何地圖檔)"}, {0}, "可用的地圖:  (共0個項目)", 0},
        List1Case{"WarningAmongSelected",
                  ThreeMissingAndTwenty(),
                  {1, 5, 9},
                  "可用的地圖:  (選擇了2個項目)",
                  2},
        List1Case{"WarningsLeftOutOfTheTotal",
                  ThreeMissingAndTwenty(),
                  {},
                  "可用的地圖:  (共20個項目)",
                  0},
        List1Case{"Empty", {}, {}, "可用的地圖:  (共0個項目)", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SummariesTest, ShowList1CountEndsWhenTheToolkitReportsItsOwnFlagChanges) {
  Form1State form;
  Fill(form.List1, ThreeMissingAndTwenty(), {0, 1, 2});
  int runs = 0;
  // A toolkit that raises Click for every flag the tool changes runs the summary again from
  // inside itself; that nesting must end.
  form.List1.SetObserver([&](MapList::Change change) {
    if (change != MapList::Change::Selection || ++runs > 100) return;
    ShowList1Count(form);
  });
  ShowList1Count(form);
  EXPECT_LE(runs, 3);
  EXPECT_EQ(form.List1.SelCount(), 0);
}

TEST(SummariesTest, ShowList2CountCountsEveryEntryAndEnablesSavingWhileThereAreAny) {
  Form1State form;
  ShowList2Count(form);
  EXPECT_EQ(form.Label3(), "目前的設定:  (共0個項目)");
  EXPECT_FALSE(form.Command11Enabled());
  EXPECT_FALSE(form.Command15Enabled());

  Fill(form.List2, {"a", "(找不到) -> b", "c", "d", "e"}, {1, 3});
  ShowList2Count(form);
  EXPECT_EQ(form.Label3(), "目前的設定:  (選擇了2個項目)");
  EXPECT_TRUE(form.Command11Enabled());
  EXPECT_TRUE(form.Command15Enabled());

  form.List2.SelectEvery(false);
  ShowList2Count(form);
  EXPECT_EQ(form.Label3(), "目前的設定:  (共5個項目)");
}

TEST(SummariesTest, ObserverHearsEveryChangedControlOnce) {
  Form1State form;
  std::vector<Control> heard;
  form.SetObserver([&](Control control) { heard.push_back(control); });
  ShowList2Count(form);
  ShowList2Count(form);
  EXPECT_EQ(heard, (std::vector<Control>{Control::Label3, Control::Command15, Control::Command11}));
}

}  // namespace
}  // namespace marquell
