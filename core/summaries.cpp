#include "core/summaries.h"

#include "core/form1_state.h"

#include <string>

namespace marquell {

namespace {

std::string Summary(std::string_view title, int selected, int total) {
  std::string text(title);
  text += ":  (";
  text += selected != 0 ? "選擇了" + std::to_string(selected) : "共" + std::to_string(total);
  text += "個項目)";
  return text;
}

}  // namespace

void ShowList1Count(Form1State& form) {
  MapList& list = form.List1;
  int warnings = 0;
  const int count = list.ListCount();
  for (int i = 0; i < count; ++i) {
    if (!IsWarningRow(list.ItemAt(i))) continue;
    ++warnings;
    list.Selected(i, false);
  }
  form.SetLabel2(Summary("可用的地圖", list.SelCount(), list.ListCount() - warnings));
}

void ShowList2Count(Form1State& form) {
  const MapList& list = form.List2;
  form.SetLabel3(Summary("目前的設定", list.SelCount(), list.ListCount()));
  const bool hasEntries = list.ListCount() > 0;
  form.SetCommand15Enabled(hasEntries);
  form.SetCommand11Enabled(hasEntries);
}

}  // namespace marquell
