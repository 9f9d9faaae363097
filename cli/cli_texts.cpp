#include "cli/cli_texts.h"

#include "core/map_list.h"

namespace marquell::texts {

std::string UsageError(std::string_view detail) {
  return "指令列有誤：" + std::string(detail) + "\n請執行 marquell-cli --help 查看用法。";
}

std::string SlotOutOfRange(std::string_view slot) {
  return "沒有位置 " + std::string(slot) + "：自訂設定的位置是 1 到 10。";
}

std::string SlotEmpty(int slot) { return "位置 " + std::to_string(slot) + " 沒有內容，無法載入。"; }

std::string SlotTooLong(int slot, int maps) {
  return "位置 " + std::to_string(slot) + " 有" + std::to_string(maps) + "個地圖，超過" +
         std::to_string(MapList::kMaxCount) + "個，無法載入。";
}

std::string MapNotAvailable(std::string_view map) {
  return "這不是可用的地圖：" + std::string(map);
}

std::string MapNotInRotation(std::string_view map) {
  return "地圖順序檔裡沒有這個項目：" + std::string(map);
}

std::string ProblemText(const Problem& problem) {
  std::string text = "problem " + std::to_string(static_cast<int>(problem.kind)) + " " +
                     problem.path + " " + problem.detail;
  if (problem.io) text += "\n(系統錯誤碼 " + std::to_string(problem.io->code) + ")";
  return text;
}

}  // namespace marquell::texts
