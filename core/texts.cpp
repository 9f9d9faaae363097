#include "core/texts.h"

#include "core/map_list.h"

namespace marquell::texts {

namespace {

std::string Count(std::string_view title, int selected, int total) {
  std::string text(title);
  text += ":  (";
  text += selected != 0 ? "選擇了" + std::to_string(selected) : "共" + std::to_string(total);
  text += "個項目)";
  return text;
}

std::string Sentence(const Problem& problem) {
  const std::string& path = problem.path;
  const std::string& detail = problem.detail;
  const std::string bound = std::to_string(MapList::kMaxCount);
  switch (problem.kind) {
    case ProblemKind::SettingsUnreadable:
      return "無法讀取設定檔：\n" + path;
    case ProblemKind::SettingsUnwritable:
      return "無法寫入設定檔，變更沒有存入檔案：\n" + path;
    case ProblemKind::SettingsLineBreak:
      return "設定檔沒有寫入，因為這段文字含有換行，而設定檔的每一項設定只能占一行：\n「" + detail +
             "」\n" + path;
    case ProblemKind::MapCycleUnreadable:
      return "無法讀取地圖順序檔，目前的設定沒有變更：\n" + path;
    case ProblemKind::MapCycleUnwritable:
      return "無法寫入地圖順序檔，檔案沒有變更：\n" + path;
    case ProblemKind::MapCycleNotEncodable:
      return "地圖順序檔沒有寫入，因為這個地圖名稱無法以系統的字碼存檔：\n" + detail;
    case ProblemKind::MapCycleTooLong:
      return "地圖順序檔超過" + bound + "個項目，有" + detail + "個項目沒有載入：\n" + path;
    case ProblemKind::MapsFolderUnreadable:
      return "無法讀取地圖資料夾：\n" + path;
    case ProblemKind::MapsFolderTooLarge:
      return "地圖資料夾裡的地圖超過" + bound + "個，有" + detail + "個地圖沒有列出：\n" + path;
    case ProblemKind::RotationFull:
      return "目前的設定最多只能有" + bound + "個項目，有" + detail + "個地圖沒有加入。";
    case ProblemKind::RotationEmpty:
      return "目前的設定沒有任何地圖，無法存為自訂設定。";
    case ProblemKind::PresetEntryHoldsComma:
      return "這個地圖名稱含有「,」，存入自訂設定後會變成兩個地圖，所以沒有存入：\n" + detail;
    case ProblemKind::SettingsNotRead:
      return "設定檔無法讀取，為了不蓋掉其中的內容，變更沒有存入檔案：\n" + path;
    case ProblemKind::MapCycleSaveWouldDrop:
      return "地圖順序檔超過" + bound + "個項目，儲存會刪去沒有載入的" + detail +
             "個項目，所以檔案沒有寫入：\n" + path;
  }
  return {};
}

}  // namespace

std::string AvailableMapsCount(int selected, int total) {
  return Count("可用的地圖", selected, total);
}

std::string RotationCount(int selected, int total) { return Count("目前的設定", selected, total); }

std::string FolderUnreadable(std::string_view folder) {
  return "無法讀取這個資料夾：\n" + std::string(folder);
}

std::string DriveUnreadable(std::string_view drive) {
  return "無法讀取這個磁碟機：\n" + std::string(drive);
}

std::string ProblemText(const Problem& problem) {
  std::string text = Sentence(problem);
  if (problem.io) text += "\n(系統錯誤碼 " + std::to_string(problem.io->code) + ")";
  return text;
}

std::string ProblemsText(const Problems& problems) {
  std::string text;
  for (std::size_t i = 0; i < problems.size(); ++i) {
    if (i > 0) text += "\n\n";
    text += ProblemText(problems[i]);
  }
  return text;
}

}  // namespace marquell::texts
