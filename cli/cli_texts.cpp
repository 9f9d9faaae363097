/*
 * Builds the Chinese messages that the command line shows for bad arguments and for problems met
 * while reading, writing or filling lists. Each function joins fixed wording with its arguments
 * and returns a new string, leaving the output to its caller. The list limit comes from
 * MapList::kMaxCount, so the wording follows that constant.
 */
#include "cli/cli_texts.h"

#include "core/map_list.h"

namespace marquell::texts {

std::string UsageError(std::string_view detail) {
  return "指令列有誤：" + std::string(detail) + "\n請執行 marquell-cli --help 查看用法。";
}

// The slot arrives as text, so input that is not a number can be quoted back unchanged. The range
// 1 to 10 is fixed in the sentence itself.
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

// The window's words, until the window and the command line share one place for them.
std::string ProblemText(const Problem& problem) {
  const std::string& path = problem.path;
  // Its meaning depends on the kind: the text that could not be encoded, or a count, so "12" with
  // MapCycleTooLong reads as 12 entries not loaded.
  const std::string& detail = problem.detail;
  const std::string bound = std::to_string(MapList::kMaxCount);
  std::string text;
  // There is no default, so a kind without a case leaves the text empty.
  switch (problem.kind) {
    case ProblemKind::SettingsUnreadable:
      text = "無法讀取設定檔：\n" + path;
      break;
    case ProblemKind::SettingsUnwritable:
      text = "無法寫入設定檔，變更沒有存入檔案：\n" + path;
      break;
    case ProblemKind::SettingsNotEncodable:
      text = "設定檔沒有寫入，因為這段文字無法以系統的字碼存檔：\n" + detail + "\n" + path;
      break;
    case ProblemKind::MapCycleUnreadable:
      text = "無法讀取地圖順序檔，目前的設定沒有變更：\n" + path;
      break;
    case ProblemKind::MapCycleUnwritable:
      text = "無法寫入地圖順序檔，檔案沒有變更：\n" + path;
      break;
    case ProblemKind::MapCycleNotEncodable:
      text = "地圖順序檔沒有寫入，因為這個地圖名稱無法以系統的字碼存檔：\n" + detail;
      break;
    case ProblemKind::MapCycleTooLong:
      text = "地圖順序檔超過" + bound + "個項目，有" + detail + "個項目沒有載入：\n" + path;
      break;
    case ProblemKind::MapsFolderUnreadable:
      text = "無法讀取地圖資料夾：\n" + path;
      break;
    case ProblemKind::MapsFolderTooLarge:
      text = "地圖資料夾裡的地圖超過" + bound + "個，有" + detail + "個地圖沒有列出：\n" + path;
      break;
    case ProblemKind::RotationFull:
      text = "目前的設定最多只能有" + bound + "個項目，有" + detail + "個地圖沒有加入。";
      break;
    case ProblemKind::RotationEmpty:
      text = "目前的設定沒有任何地圖，無法存為自訂設定。";
      break;
    case ProblemKind::SettingsNotRead:
      text = "設定檔無法讀取，為了不蓋掉其中的內容，變更沒有存入檔案：\n" + path;
      break;
    case ProblemKind::MapCycleSaveWouldDrop:
      text = "地圖順序檔超過" + bound + "個項目，儲存會刪去沒有載入的" + detail +
             "個項目，所以檔案沒有寫入：\n" + path;
      break;
  }
  // Added only when the problem carries a system error: code 5 appends the line (系統錯誤碼 5).
  if (problem.io) text += "\n(系統錯誤碼 " + std::to_string(problem.io->code) + ")";
  return text;
}

}  // namespace marquell::texts
