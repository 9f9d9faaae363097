#include "core/map_cycle.h"

#include "core/event_pump.h"
#include "core/form1_state.h"
#include "core/install_path.h"
#include "core/platform/code_page.h"
#include "core/platform/file_system.h"
#include "core/summaries.h"
#include "core/text_lines.h"

#include <string>

namespace marquell {

Problems LoadMapCycle(Form1State& form) {
  const std::string path = MapCyclePath(form.Label1());
  std::string bytes;
  if (auto error = platform::ReadWholeFile(path, bytes)) {
    return {Problem{ProblemKind::MapCycleUnreadable, path, error, {}}};
  }
  const platform::CodePage& codePage = platform::CodePage::System();
  MapList& list = form.List2;
  list.Clear();
  int index = 0;
  int left = 0;
  for (const std::string_view line : SplitLines(bytes)) {
    PumpEvents();
    if (line.empty()) continue;
    if (list.SetAt(index, codePage.Decode(line))) {
      ++index;
    } else {
      ++left;
    }
  }
  form.list2LeftOut = left;
  ShowList2Count(form);
  if (left == 0) return {};
  return {Problem{ProblemKind::MapCycleTooLong, path, {}, std::to_string(left)}};
}

std::optional<Problem> WriteMapCycle(const Form1State& form) {
  const std::string path = MapCyclePath(form.Label1());
  if (form.list2LeftOut > 0) {
    return Problem{ProblemKind::MapCycleSaveWouldDrop, path, {}, std::to_string(form.list2LeftOut)};
  }
  const platform::CodePage& codePage = platform::CodePage::System();
  const MapList& list = form.List2;
  std::string bytes;
  for (int i = 0; i < list.ListCount(); ++i) {
    const std::optional<std::string> encoded = codePage.Encode(list.ItemAt(i));
    if (!encoded) return Problem{ProblemKind::MapCycleNotEncodable, path, {}, list.ItemAt(i)};
    bytes += *encoded;
    bytes += "\r\n";
  }
  if (auto error = platform::ReplaceWholeFile(path, bytes)) {
    return Problem{ProblemKind::MapCycleUnwritable, path, error, {}};
  }
  return std::nullopt;
}

}  // namespace marquell
