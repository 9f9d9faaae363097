#pragma once

#include "core/problem.h"
#include "core/server_reading.h"

#include <cstddef>
#include <string>
#include <string_view>

// Every text that the tool shows a user, in UTF-8, for the window and the command line alike.
// The core gives facts (counts, kinds of problem); the functions here word them.
namespace marquell::texts {

// ---- Shown as the settings file stores them ---------------------------------------------

// The install path of a settings file that names none.
inline constexpr std::string_view kNoInstallPath = "(尚未指定)";
// The name of an empty preset slot is this and the slot's number; its one map field is the mark.
inline constexpr std::string_view kUnnamedSlot = "未定義";
inline constexpr std::string_view kEmptySlotMark = "(無內容)";

// ---- The main window --------------------------------------------------------------------

inline constexpr std::string_view kAppTitle = "Marquell v1.0";
// The one line of a start without a display to open the window on.
inline constexpr std::string_view kNoDisplay =
    "marquell: 沒有可以開啟視窗的顯示器（DISPLAY 和 WAYLAND_DISPLAY 都沒有設定）；沒有桌面時請用 "
    "marquell-cli。\n";
inline constexpr std::string_view kDisplayUnreachable =
    "marquell: 連不上顯示器，無法開啟視窗（請檢查 DISPLAY 或 WAYLAND_DISPLAY）；沒有桌面時請用 "
    "marquell-cli。\n";
inline constexpr std::string_view kPlatformNotStarted =
    "marquell: 視窗系統無法啟動，無法開啟視窗（請檢查 QT_QPA_PLATFORM 和 Qt 的平台外掛程式）；"
    "沒有桌面時請用 marquell-cli。\n";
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
// The command line's way to choose it, told after that text.
inline constexpr std::string_view kInstallOptionHint =
    "用 --install 指定 Half-Life 的安裝資料夾，例如 marquell-cli --install /srv/hlds/ list";
inline constexpr std::string_view kInstallPathRejected = "路徑錯誤,找不到地圖順序檔 MapCycle.txt";

// ---- The question before the rotation file is replaced ----------------------------------

inline constexpr std::string_view kSaveRotationTitle = "寫入地圖切換順序檔...";
inline constexpr std::string_view kSaveRotationQuestion = "這會取代原有的地圖切換順序檔";
// Asked before that question where another program has changed the file since it was read, or
// removed it.
std::string MapCycleChangedOnDisk(std::string_view path);
std::string MapCycleRemovedFromDisk(std::string_view path);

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

// ---- The command line: its help -----------------------------------------------------------

// The help names the files with the system's own separator.
#ifdef _WIN32
#define MARQUELL_SEPARATOR "\\"
#else
#define MARQUELL_SEPARATOR "/"
#endif
#define MARQUELL_ROTATION_FILE "cstrike" MARQUELL_SEPARATOR "mapcycle.txt"
#define MARQUELL_MAPS_FOLDER "cstrike" MARQUELL_SEPARATOR "maps" MARQUELL_SEPARATOR

// clang-format off
inline constexpr std::string_view kCliDescription =
    "Marquell 的命令列版：編輯 Counter-Strike 伺服器的地圖順序檔 " MARQUELL_ROTATION_FILE
    "（在 Half-Life 安裝路徑之下），以及設定檔 QORTEN.ini 裡的十組自訂設定。"
    "和視窗版用同樣的檔案、同樣的規則：改寫檔案時不會詢問，而是先寫好新檔再整個取代舊檔，失敗時舊檔不變"
    "（在 Linux 上資料夾不能放新檔、檔案有其他名稱，或新檔無法保有原來的擁有者、存取清單或延伸屬性時，直接覆寫原檔："
    "失敗時仍會寫回舊的內容（連寫回也失敗時會說檔案可能已經損壞），但中途當機可能留下新舊混雜的檔案）。";
// clang-format on
inline constexpr std::string_view kCliFooter =
    "每個指令都有自己的說明，例如 marquell-cli add --help。";
inline constexpr std::string_view kExitStatuses =
    "結束狀態：0 成功；1 check 找到伺服器不會照寫播放的項目，或沒有會播放的項目；2 "
    "指令列有誤、指令被拒絕或檔案讀寫失敗"
    "（這時沒有寫入任何檔案，除非訊息說檔案可能已經損壞），或輸出沒有完整寫出。";
inline constexpr std::string_view kProgramOptionsToo =
    "程式的選項 --install DIR 與 --dry-run 也可以用，放在指令之前或之後都可以；見 marquell-cli "
    "--help。";
inline constexpr std::string_view kProgramOptionsTooButForSettings =
    "程式的選項 --install DIR 與 --dry-run 也可以用，放在指令之前或之後都可以；save 與 clear "
    "改寫設定檔 QORTEN.ini，不能用 --dry-run；見 marquell-cli --help。";
inline constexpr std::string_view kInstallOptionToo =
    "程式的選項 --install DIR 也可以用，放在指令之前或之後都可以；這個指令改寫設定檔 QORTEN.ini，"
    "不能用 --dry-run；見 marquell-cli --help。";
inline constexpr std::string_view kHelpOption = "顯示說明後結束";
inline constexpr std::string_view kInstallOption =
    "Half-Life 安裝路徑：其下有 " MARQUELL_ROTATION_FILE
    " 的資料夾。沒有指定時，用設定檔 QORTEN.ini "
    "記住的路徑，和視窗版一樣；這裡指定的路徑不會存入設定檔";
inline constexpr std::string_view kDryRunOption =
    "只印出改好的地圖順序，不寫入地圖順序檔（改寫設定檔的 preset save 和 preset clear 不能用）";
inline constexpr std::string_view kOptionsGroup = "選項";
inline constexpr std::string_view kCommandsGroup = "指令";
inline constexpr std::string_view kArgumentsGroup = "引數";
inline constexpr std::string_view kUsageLabel = "用法";
inline constexpr std::string_view kOptionsLabel = "選項";
inline constexpr std::string_view kCommandLabel = "指令";
inline constexpr std::string_view kExcludesLabel = "不可與之並用";

inline constexpr std::string_view kListCommand =
    "列出地圖順序檔 " MARQUELL_ROTATION_FILE " 的項目，照檔案順序每行一個；不改寫任何檔案";
inline constexpr std::string_view kMapsCommand =
    "列出可用的地圖：" MARQUELL_MAPS_FOLDER
    " 裡的 .bsp 檔，依名稱排序（不分大小寫）；不改寫任何檔案";
inline constexpr std::string_view kOfficialOption =
    "改用 CS 網路版（online）或零售版（retail）的官方地圖；找不到地圖檔的地圖，另有一行「(找不到) "
    "-> 名稱」在最前面";
inline constexpr std::string_view kSortCommand =
    "把地圖順序檔 " MARQUELL_ROTATION_FILE " 依名稱排序（不分大小寫）後寫回";
inline constexpr std::string_view kReverseOption = "反向排序";
inline constexpr std::string_view kShuffleCommand =
    "把地圖順序檔 " MARQUELL_ROTATION_FILE " 隨機排序後寫回";
inline constexpr std::string_view kSeedOption =
    "用這個數字做亂數種子：同樣的檔案每次排成同樣的順序（沒有指定時用時鐘）";
inline constexpr std::string_view kAddCommand =
    "把地圖加到地圖順序檔 " MARQUELL_ROTATION_FILE " 的最後面後寫回；只能加入可用的地圖（見 maps）";
inline constexpr std::string_view kAddMapsArgument = "地圖名稱，照這裡的順序加入";
inline constexpr std::string_view kAddAllOption = "加入所有可用的地圖，依名稱排序";
inline constexpr std::string_view kAddOfficialOption =
    "從 CS 網路版（online）或零售版（retail）的官方地圖中選，沒有安裝的也可以";
inline constexpr std::string_view kAddNeedsMaps = "請給地圖名稱，或 --all";
inline constexpr std::string_view kRemoveCommand =
    "從地圖順序檔 " MARQUELL_ROTATION_FILE " 刪去這些地圖的每一個項目後寫回";
inline constexpr std::string_view kRemoveMapsArgument = "地圖順序檔裡的項目，一字不差";
inline constexpr std::string_view kClearCommand =
    "清空地圖順序檔 " MARQUELL_ROTATION_FILE "：寫回一個沒有任何項目的檔案";
inline constexpr std::string_view kPresetsCommand =
    "列出設定檔 QORTEN.ini 裡的十組自訂設定：位置、名稱、地圖數，以 Tab 分隔；不改寫任何檔案";
inline constexpr std::string_view kPresetCommand = "一組自訂設定：show、load、save、clear";
inline constexpr std::string_view kPresetShowCommand =
    "列出一組自訂設定的地圖，每行一個；不改寫任何檔案";
inline constexpr std::string_view kPresetLoadCommand =
    "以一組自訂設定的地圖取代地圖順序檔 " MARQUELL_ROTATION_FILE " 的內容；設定檔不變";
inline constexpr std::string_view kPresetSaveCommand =
    "把地圖順序檔 " MARQUELL_ROTATION_FILE
    " 的地圖存成一組自訂設定，取代那個位置原有的內容；改寫設定檔 "
    "QORTEN.ini";
inline constexpr std::string_view kPresetClearCommand =
    "清除一組自訂設定，回到「未定義」；改寫設定檔 QORTEN.ini";
inline constexpr std::string_view kSlotArgument = "位置，1 到 10";
inline constexpr std::string_view kPresetNameArgument = "名稱；其中的「,」會換成「，」";
inline constexpr std::string_view kCheckCommand =
    "列出地圖順序檔 " MARQUELL_ROTATION_FILE
    " 裡伺服器不會照寫播放的項目，每行一個：項目、Tab、原因；"
    "有任何一個時，或沒有任何會播放的項目時，結束狀態為 1；不改寫任何檔案";

#undef MARQUELL_MAPS_FOLDER
#undef MARQUELL_ROTATION_FILE
#undef MARQUELL_SEPARATOR

// ---- The command line: what went wrong ----------------------------------------------------

// A command line that the parser did not take, with the parser's own account of it.
std::string UsageError(std::string_view detail);
inline constexpr std::string_view kNoCommand = "沒有指令";
// The locale named for the files' code set is not on the system.
std::string LocaleMissing(std::string_view locale);
// Windows reads \" as a quote that belongs to the argument: "C:\...\Half-Life\" check is one
// argument, and the command is in the path.
inline constexpr std::string_view kNoCommandAfterQuotedPath =
    "沒有指令；--install 的路徑裡有「\"」：路徑以 \\ 結尾再加上引號時，Windows 會把後面的指令也當成"
    "路徑的一部分，請去掉最後的 \\";
std::string UnexpectedArguments(std::string_view arguments);
std::string MissingArgument(std::string_view name);
std::string MissingValue(std::string_view option);
std::string GivenTwice(std::string_view option);
std::string ExcludedTogether(std::string_view first, std::string_view second);
std::string NoValueTaken(std::string_view flag);
inline constexpr std::string_view kNoPresetCommand = "preset 後面少了 show、load、save 或 clear";
inline constexpr std::string_view kEditionNotKnown = "必須是 online 或 retail";
inline constexpr std::string_view kSeedNotANumber = "必須是 0 到 18446744073709551615 之間的整數";
inline constexpr std::string_view kNoDryRunForSettings =
    "這個指令改寫設定檔 QORTEN.ini，不能用 --dry-run";
// The window's reason for an install path without a rotation file, followed by the file looked for.
std::string InstallPathRejected(std::string_view mapCyclePath);
std::string SlotOutOfRange(std::string_view slot);
std::string SlotEmpty(int slot);
// Told after the presets are listed from a settings file of another code set.
std::string PresetsListedInAnotherCodeSet(std::string_view codeSet, std::string_view path);
inline constexpr std::string_view kEmptyPresetName = "自訂設定的名稱不可以是空的。";
std::string MapNotAvailable(std::string_view map);
std::string MapNotInRotation(std::string_view map);
std::string NoRoomForMaps(int room, std::size_t asked);
inline constexpr std::string_view kMapCycleUnchanged = "地圖順序檔沒有變更。";
inline constexpr std::string_view kNoMapsToAdd = "沒有可以加入的地圖。";
inline constexpr std::string_view kNothingPlays =
    "地圖順序檔裡沒有伺服器會播放的項目，伺服器會改用預設的地圖。";
inline constexpr std::string_view kOutputNotWritten = "無法寫出輸出，輸出不完整。";

// ---- Entries and names inside a message -------------------------------------------------

// The most characters of an entry or a name that a message quotes: a rotation entry may be
// hundreds of thousands of characters long, and a message box that shows it all is unreadable
// and slow to appear.
inline constexpr std::size_t kQuotedNameLimit = 200;
// The name as every message quotes it: whole up to the limit, else its first kQuotedNameLimit
// characters and "…", cut between characters (a kept undecodable byte counts as one); a CR or
// an LF inside it shown as \x0D or \x0A.
std::string QuotedName(std::string_view name);
// The most characters of an entry that a list's row shows: far more than a row is wide, and few
// enough that laying out a row of an entry of millions of characters at every paint does not
// hold the window up for seconds.
inline constexpr std::size_t kShownEntryLimit = 1000;
// The entry as a list's row shows it: whole up to the limit, else its first kShownEntryLimit
// characters and "…".
std::string EntryAsShown(std::string_view entry);

// ---- Problems ---------------------------------------------------------------------------

// The text that tells of one problem, with the system's error number where a call failed.
std::string ProblemText(const Problem& problem);
// The texts of several problems, a blank line between them, for one message.
std::string ProblemsText(const Problems& problems);

// ---- The rotation's entries that the game server will not play as written ---------------

// Why the server will not play an entry as written, for the entry's tooltip.
std::string_view ServerFaultText(ServerFault fault);

}  // namespace marquell::texts
