#pragma once

#include "core/problem.h"

#include <string>
#include <string_view>

// Every text that the tool shows a user, in UTF-8, for the window and the command line alike.
// The core gives facts (counts, kinds of problem); the functions here word them.
namespace marquell::texts {

// ---- The main window --------------------------------------------------------------------

inline constexpr std::string_view kAppTitle = "Marquell v1.0";
inline constexpr std::string_view kInstallPathFrame = "Half-Life安裝路徑(非CS)";
inline constexpr std::string_view kEditorFrame = "地圖順序編輯";
inline constexpr std::string_view kBrowse = "瀏覽...";
inline constexpr std::string_view kRemoveAll = "全部清除<";
inline constexpr std::string_view kAddAll = ">全部加入>";
inline constexpr std::string_view kRemoveSelected = "清除選擇項目<";
inline constexpr std::string_view kAddSelected = ">加入選擇項目>";
inline constexpr std::string_view kMoveSelectedUp = "選擇項目上移>";
inline constexpr std::string_view kMoveSelectedDown = "選擇項目下移>";
inline constexpr std::string_view kLoadPreset = "載入自訂設定>";
inline constexpr std::string_view kSavePreset = "存為自訂設定<";
inline constexpr std::string_view kShowAllMaps = "顯示所有可用地圖";
inline constexpr std::string_view kShowOnlineOfficialMaps = "顯示CS網路版官方地圖";
inline constexpr std::string_view kShowRetailOfficialMaps = "顯示CS零售版官方地圖";
inline constexpr std::string_view kSortAscending = "正向排序";
inline constexpr std::string_view kSortDescending = "反向排序";
inline constexpr std::string_view kSortRandom = "隨機排序";
inline constexpr std::string_view kReloadRotation = "重新載入";
inline constexpr std::string_view kSaveRotation = "儲存順序檔";
inline constexpr std::string_view kPoweredBy = "Powered by";
inline constexpr std::string_view kMaker = "KAVRELO";
// The address that the credits band shows: plain text, not a link.
inline constexpr std::string_view kMakerAddress = "www.example.com";
// The pop-up menus of the two lists.
inline constexpr std::string_view kSelectAll = "全選";
inline constexpr std::string_view kSelectNone = "全不選";

// ---- The counts above the two lists -----------------------------------------------------

// The captions before the first count.
inline constexpr std::string_view kAvailableMapsCaption = "可用的地圖：";
inline constexpr std::string_view kRotationCaption = "目前的設定：";
// The number selected, or the total when none is.
std::string AvailableMapsCount(int selected, int total);
std::string RotationCount(int selected, int total);

// ---- The rows of the available maps that are no map -------------------------------------

// Every such row begins with this text, and no map name does.
inline constexpr std::string_view kWarningRowStart = "(找不到";
inline constexpr std::string_view kNoMapsRow = "(找不到任何地圖檔)";
// In front of the name of an official map whose file is missing.
inline constexpr std::string_view kNotFoundMarker = "(找不到) -> ";

// ---- Why the editor is hidden -----------------------------------------------------------

inline constexpr std::string_view kNoInstallPathChosen = "請指定Half-Life安裝路徑";
inline constexpr std::string_view kInstallPathRejected = "路徑錯誤,找不到地圖順序檔 MapCycle.txt";

// ---- The question before the rotation file is replaced ----------------------------------

inline constexpr std::string_view kSaveRotationTitle = "寫入地圖切換順序檔...";
inline constexpr std::string_view kSaveRotationQuestion = "這會取代原有的地圖切換順序檔";

// ---- Buttons of the dialogs and message boxes -------------------------------------------

inline constexpr std::string_view kOk = "確定";
inline constexpr std::string_view kCancel = "取消";
inline constexpr std::string_view kClose = "關閉";

// ---- The install folder dialog ----------------------------------------------------------

inline constexpr std::string_view kInstallFolderTitle = "選擇Half-Life的安裝路徑..";
std::string FolderUnreadable(std::string_view folder);
std::string DriveUnreadable(std::string_view drive);

// ---- The presets dialog and its name dialog ---------------------------------------------

inline constexpr std::string_view kLoadPresetTitle = "載入自訂設定";
inline constexpr std::string_view kSavePresetTitle = "存為自訂設定";
inline constexpr std::string_view kChooseSlotToLoad = "請選擇要載入的位置：";
inline constexpr std::string_view kChooseSlotToSave = "請選擇要存入的位置：";
inline constexpr std::string_view kLoadSlot = "載入設定";
inline constexpr std::string_view kSaveSlot = "存入設定";
inline constexpr std::string_view kClearSlot = "清除";
inline constexpr std::string_view kPreviewCaption = "內容預覽：";
inline constexpr std::string_view kNoSlotChosen = "(無選擇)";
inline constexpr std::string_view kPresetNameTitle = "存入設定";
inline constexpr std::string_view kPresetNameCaption = "存入名稱：";

// ---- Problems ---------------------------------------------------------------------------

// The text that tells of one problem, with the system's error number where a call failed.
std::string ProblemText(const Problem& problem);
// The texts of several problems, a blank line between them, for one message.
std::string ProblemsText(const Problems& problems);

}  // namespace marquell::texts
