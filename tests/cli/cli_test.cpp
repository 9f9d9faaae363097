// marquell-cli run as a user runs it, on throwaway install folders: a table of command lines
// with the output, the exit status and the bytes of the files afterwards.
#include "cli_sandbox.h"

#include "core/code_page_text.h"
#include "core/platform/code_page.h"
#include "core/platform/file_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include "core/write_locked.h"

#include <cerrno>
#endif

namespace marquell::testing {
namespace {

// The rotation a row starts with unless it names another. It differs from kMaps on purpose:
// de_aztec is in the rotation without being installed, and as_oilrig is installed without being in
// the rotation.
constexpr std::string_view kRotation = "de_dust\r\ncs_office\r\nde_aztec\r\n";
// Case copies this vector as a default for its maps field, so it must be defined before kCases:
// within one source file, such objects are initialized in the order of their definitions.
const std::vector<std::string> kMaps = {"de_dust", "cs_office", "as_oilrig"};
// The ten slot records as the program fills them in when they hold nothing. With the HLpath line
// in front they make the eleven records of a whole settings file.
constexpr std::string_view kDefaultSlots =
    "未定義1,(無內容)\r\n未定義2,(無內容)\r\n未定義3,(無內容)\r\n未定義4,(無內容)\r\n"
    "未定義5,(無內容)\r\n未定義6,(無內容)\r\n未定義7,(無內容)\r\n未定義8,(無內容)\r\n"
    "未定義9,(無內容)\r\n未定義10,(無內容)\r\n";
// The same ten slots as the presets command prints them: slot number, name and number of maps,
// parted by tabs. The mark for an empty slot counts as 0 maps.
constexpr std::string_view kDefaultPresets =
    "1\t未定義1\t0\n2\t未定義2\t0\n3\t未定義3\t0\n4\t未定義4\t0\n5\t未定義5\t0\n"
    "6\t未定義6\t0\n7\t未定義7\t0\n8\t未定義8\t0\n9\t未定義9\t0\n10\t未定義10\t0\n";
// Follows the specific message when a command that edits the rotation is refused, so a row expects
// both, one after the other.
constexpr std::string_view kUnchanged = "marquell-cli: 地圖順序檔沒有變更。\n";
// Only the beginning of a command line error. Rows add the detail and the hint to run --help, or
// compare just this start.
constexpr std::string_view kUsage = "marquell-cli: 指令列有誤：";

// The system's error numbers for the failures that the table makes, and the words that a
// message gives them.
struct SystemError {
  // The platform's own number, which goes both into the fault list and into the expected message.
  int code;
  // The same words on every platform, so one row of the table serves Windows and POSIX alike.
  std::string_view words;
};
#ifdef _WIN32
constexpr SystemError kDiskFailing{ERROR_CRC, "磁碟讀寫錯誤"};
constexpr SystemError kDenied{ERROR_ACCESS_DENIED, "沒有權限"};
constexpr SystemError kDiskFull{ERROR_DISK_FULL, "磁碟空間不足"};
#else
// POSIX has other numbers for the same three failures. The names match those of the Windows
// branch, so the rows need no conditions of their own.
constexpr SystemError kDiskFailing{EIO, "磁碟讀寫錯誤"};
constexpr SystemError kDenied{EACCES, "沒有權限"};
constexpr SystemError kDiskFull{ENOSPC, "磁碟空間不足"};
#endif

// The last line of a message of a failed step.
std::string Told(SystemError error) {
  // With kDiskFull on Linux, where ENOSPC is 28, this gives "(系統錯誤碼 28：磁碟空間不足)" and a line end.
  return "(系統錯誤碼 " + std::to_string(error.code) + "：" + std::string(error.words) + ")\n";
}
// The step failing with the error, for the fault seam.
constexpr std::string_view kNoFolderChosen =
    "marquell-cli: 請指定Half-Life安裝路徑\nmarquell-cli: 用 --install 指定 Half-Life "
    "的安裝資料夾，"
    "例如 marquell-cli --install /srv/hlds/ list\n";

// Gives one entry of the list that CliSandbox::Run takes as faults: Failing("Replace", kDiskFull)
// is "Replace=28" on Linux.
std::string Failing(std::string_view step, SystemError error) {
  return std::string(step) + "=" + std::to_string(error.code);
}

// A settings file with the install path stored, slot 2 holding two maps.
std::string StoredSettings(std::string_view installPath) {
  // The path may still be the placeholder {install}; the caller expands it once the sandbox
  // exists.
  std::string lines = "HLpath=" + std::string(installPath) + "\r\n" + std::string(kDefaultSlots);
  const std::string slot2 = "未定義2,(無內容)";
  // The searched record must be spelled as in kDefaultSlots. If it were not found, replace would
  // get npos as its position and throw.
  lines.replace(lines.find(slot2), slot2.size(), "派對,de_dust,cs_office");
  return lines;
}

// Makes count distinct entries, each with its line end: Lines(2, "\n") is "map0\nmap1\n". Rows use
// it to get close to the limit of 32767 entries or past it.
std::string Lines(int count, std::string_view end) {
  std::string lines;
  for (int i = 0; i < count; ++i) lines += "map" + std::to_string(i) + std::string(end);
  return lines;
}

// One run of the program. The defaults describe a run that succeeds, prints nothing and changes no
// file, so a row states only where it differs. The rows use designated initializers, which must
// follow the order of these fields.
struct Case {
  // Also becomes part of the test's name, so it must be unique in the table and made of letters,
  // digits and underscores only.
  const char* name = "";
  // Placeholders such as {install} are left as they are here, since Run expands them.
  std::vector<std::string> arguments = {};
  int exitStatus = 0;
  // The expected output is written in UTF-8 with placeholders. The test expands it and converts it
  // to the system's code page before it compares.
  std::string out = "";
  std::string err = "";
  // The rotation file before, and after when the command changes it.
  std::string mapCycle = std::string(kRotation);
  // Left empty, it means that the file must end with the very bytes it began with, which is what
  // rows for refused commands and for dry runs rely on.
  std::optional<std::string> mapCycleAfter = std::nullopt;
  // The settings file before ("-" for none, "stored" for StoredSettings, else its records) and
  // after.
  std::string settings = "-";
  // Left empty, it means that the settings file must stay as it was, or stay absent if there was
  // none.
  std::optional<std::string> settingsAfter = std::nullopt;
  // Names without the .bsp ending, which WriteMap adds.
  std::vector<std::string> maps = kMaps;
  // A list that is not empty makes the sandbox run the build with the fault seam in place of the
  // ordinary one.
  std::string faults = "";
  // Where the text is the parser's own, only its start is the tool's.
  bool errStartsOnly = false;
  // Set where the full text is long or depends on chance, such as the help text or the order of a
  // shuffle. With an empty out, as in TheLargestSeedIsTaken, any output passes and the exit status
  // is what counts.
  bool outStartsOnly = false;
};

// GoogleTest prints a failing parameter through this operator, so a failure shows the row's name
// and not a dump of the struct.
std::ostream& operator<<(std::ostream& out, const Case& c) { return out << c.name; }

// Some rows rest on sums around the limit of 32767 entries. AddPastTheBoundIsRefused begins with
// 32766 entries and adds the three maps of kMaps: 32769 is 2 too many, the number in its message.
// AddOfMapsPastTheBoundIsToldForThemAll names 2 maps where 1 still fits, and neither is added. The
// rows with 32768 lines have 1 entry that is not loaded, and sort must then leave the file alone,
// as writing would lose that entry.
const std::vector<Case> kCases = {
    // Reading the rotation and the maps.
    {.name = "List",
     .arguments = {"--install", "{install}", "list"},
     .out = "de_dust\ncs_office\nde_aztec\n"},
    {.name = "ListKeepsEveryNonEmptyLineVerbatim",
     .arguments = {"list", "--install", "{install}"},
     .out = "de_dust\n  \n// comment\ncs_office\n",
     .mapCycle = "de_dust\r\n\r\n  \r\n// comment\r\ncs_office"},
    {.name = "ListShowsForeignBytesAndControlsSafely",
     .arguments = {"--install", "{install}", "list"},
     // A lead byte of Big5 without its trail byte, no text in UTF-8 either, and a C1 control
     // in code page 1252: each shows as the byte that it is.
     .out = "odd\\x81\nred\\x1B[31m\n",
     .mapCycle = "odd\x81\r\nred\x1b[31m\r\n"},
    {.name = "Maps",
     .arguments = {"--install", "{install}", "maps"},
     .out = "as_oilrig\ncs_office\nde_dust\n"},
    {.name = "ListShowsATabInsideAnEntryAsAControlCharacter",
     .arguments = {"--install", "{install}", "list"},
     .out = "de\\x09aztec\\x09\\x09\n",
     .mapCycle = "de\taztec\t\t\r\n"},
#ifndef _WIN32
    // A file name may hold a line break on POSIX, which would pass for two maps.
    {.name = "MapsShowsALineBreakInsideAFileName",
     .arguments = {"--install", "{install}", "maps"},
     .out = "de_dust\nevil\\x0Ade_fake\n",
     .maps = {"evil\nde_fake", "de_dust"}},
#endif
    {.name = "MapsOfAnEmptyFolder",
     .arguments = {"--install", "{install}", "maps"},
     .out = "(找不到任何地圖檔)\n",
     .maps = {}},
    {.name = "MapsOfficialRetail",
     .arguments = {"--install", "{install}", "maps", "--official", "retail"},
     .out = "(找不到) -> cs_747\n(找不到) -> cs_assault\n(找不到) -> cs_backalley\n"
            "(找不到) -> cs_italy\n(找不到) -> cs_militia\n(找不到) -> cs_siege\n"
            "(找不到) -> de_aztec\n(找不到) -> de_cbble\n(找不到) -> de_prodigy\n"
            "(找不到) -> de_train\nas_oilrig\ncs_747\ncs_assault\ncs_backalley\ncs_italy\n"
            "cs_militia\ncs_office\ncs_siege\nde_aztec\nde_cbble\nde_dust\nde_prodigy\nde_"
            "train\n"},
    {.name = "MapsOfficialUnknownEdition",
     .arguments = {"--install", "{install}", "maps", "--official", "beta"},
     .exitStatus = 2,
     .err = std::string(kUsage) +
            "--official: 必須是 online 或 retail\n請執行 marquell-cli --help 查看用法。\n"},

    // Reordering.
    {.name = "ASeedBelowZero",
     .arguments = {"--install", "{install}", "shuffle", "--seed", "-1"},
     .exitStatus = 2,
     .err = std::string(kUsage) + "--seed: 必須是 0 到 18446744073709551615 之間的整數\n"
                                  "請執行 marquell-cli --help 查看用法。\n"},
    {.name = "ASeedTooLarge",
     .arguments = {"--install", "{install}", "shuffle", "--seed", "18446744073709551616"},
     .exitStatus = 2,
     .err = std::string(kUsage) + "--seed: 必須是 0 到 18446744073709551615 之間的整數\n"
                                  "請執行 marquell-cli --help 查看用法。\n"},
    {.name = "TheLargestSeedIsTaken",
     .arguments = {"--install", "{install}", "shuffle", "--seed", "18446744073709551615",
                   "--dry-run"},
     .outStartsOnly = true},
    {.name = "Sort",
     .arguments = {"--install", "{install}", "sort"},
     .mapCycleAfter = "cs_office\r\nde_aztec\r\nde_dust\r\n"},
    {.name = "SortReverse",
     .arguments = {"--install", "{install}", "sort", "--reverse"},
     .mapCycleAfter = "de_dust\r\nde_aztec\r\ncs_office\r\n"},
    {.name = "SortDryRunWritesNothing",
     .arguments = {"--install", "{install}", "sort", "--dry-run"},
     .out = "cs_office\nde_aztec\nde_dust\n"},
    {.name = "SortKeepsForeignBytes",
     .arguments = {"--install", "{install}", "sort", "--reverse"},
     .mapCycle = "de_dust\r\n\xff\xfeodd\r\n",
     .mapCycleAfter = "\xff\xfeodd\r\nde_dust\r\n"},

    // Adding and removing.
    {.name = "AddInTheOrderGiven",
     .arguments = {"--install", "{install}", "add", "cs_office", "as_oilrig"},
     .mapCycleAfter = std::string(kRotation) + "cs_office\r\nas_oilrig\r\n"},
    {.name = "AddAll",
     .arguments = {"--install", "{install}", "add", "--all"},
     .mapCycleAfter = std::string(kRotation) + "as_oilrig\r\ncs_office\r\nde_dust\r\n"},
    {.name = "AddAnOfficialMapThatIsNotInstalled",
     .arguments = {"--install", "{install}", "add", "--official", "online", "de_vegas"},
     .mapCycleAfter = std::string(kRotation) + "de_vegas\r\n"},
    {.name = "AddAllOfficialSkipsTheWarningRows",
     .arguments = {"--install", "{install}", "add", "--all", "--official", "retail"},
     .mapCycleAfter = std::string(kRotation) +
                      "as_oilrig\r\ncs_747\r\ncs_assault\r\ncs_backalley\r\ncs_italy\r\n"
                      "cs_militia\r\ncs_office\r\ncs_siege\r\nde_aztec\r\nde_cbble\r\nde_dust\r\n"
                      "de_prodigy\r\nde_train\r\n"},
    // The byte-order mark of a file that Notepad saved is no part of its first name, nor a line.
    {.name = "RemoveTheFirstEntryBehindAByteOrderMark",
     .arguments = {"--install", "{install}", "remove", "de_dust"},
     .mapCycle = "\xEF\xBB\xBF" + std::string(kRotation),
     .mapCycleAfter = "\xEF\xBB\xBF"
                      "cs_office\r\nde_aztec\r\n"},
    // A script pointed at an install folder without maps is told so, and nothing is written.
    {.name = "AddAllOfNoMaps",
     .arguments = {"--install", "{install}", "add", "--all"},
     .exitStatus = 2,
     .err = "marquell-cli: 沒有可以加入的地圖。\n" + std::string(kUnchanged),
     .maps = {}},
    // The server finds a map's file with letter case ignored; the name that is added is the
    // file's, as the window adds it, and a name as written is taken before one that differs.
    {.name = "AddAMapWhoseFileIsNamedInOtherLetterCase",
     .arguments = {"--install", "{install}", "add", "de_inferno", "cs_office"},
     .mapCycleAfter = std::string(kRotation) + "DE_Inferno\r\ncs_office\r\n",
     .maps = {"DE_Inferno", "cs_office", "CS_Office"}},
    {.name = "AddAMapThatIsNotAvailable",
     .arguments = {"--install", "{install}", "add", "de_dust", "de_nosuch"},
     .exitStatus = 2,
     .err = "marquell-cli: 這不是可用的地圖：de_nosuch\n" + std::string(kUnchanged)},
    {.name = "AddAWarningRowIsNoMap",
     .arguments = {"--install", "{install}", "add", "--official", "online", "(找不到) -> de_vegas"},
     .exitStatus = 2,
     .err = "marquell-cli: 這不是可用的地圖：(找不到) -> de_vegas\n" + std::string(kUnchanged)},
    {.name = "AddNothing",
     .arguments = {"--install", "{install}", "add"},
     .exitStatus = 2,
     .err = std::string(kUsage),
     .errStartsOnly = true},
    {.name = "AddPastTheBoundIsRefused",
     .arguments = {"--install", "{install}", "add", "--all"},
     .exitStatus = 2,
     .err = "marquell-cli: 目前的設定最多只能有32767個項目，有2個地圖沒有加入。\n" +
            std::string(kUnchanged),
     .mapCycle = Lines(32766, "\r\n")},
    {.name = "AddOfMapsPastTheBoundIsToldForThemAll",
     .arguments = {"--install", "{install}", "add", "cs_office", "as_oilrig"},
     .exitStatus = 2,
     .err = "marquell-cli: 目前的設定最多只能有32767個項目，只能再加入1個地圖，而指定了2個。\n" +
            std::string(kUnchanged),
     .mapCycle = Lines(32766, "\r\n")},
    {.name = "RemoveEveryEntryOfTheMap",
     .arguments = {"--install", "{install}", "remove", "de_dust"},
     .mapCycle = "de_dust\r\ncs_office\r\nde_dust\r\n",
     .mapCycleAfter = "cs_office\r\n"},
    {.name = "RemoveAnEntryThatIsNotThere",
     .arguments = {"--install", "{install}", "remove", "cs_office", "de_nosuch"},
     .exitStatus = 2,
     .err = "marquell-cli: 地圖順序檔裡沒有這個項目：de_nosuch\n" + std::string(kUnchanged)},
    {.name = "Clear", .arguments = {"--install", "{install}", "clear"}, .mapCycleAfter = ""},

    // What the server will play.
    {.name = "CheckOfAnEmptyRotationTellsTheServerStaysOnItsDefaultMap",
     .arguments = {"--install", "{install}", "check"},
     .exitStatus = 1,
     .err = "marquell-cli: 地圖順序檔裡沒有伺服器會播放的項目，伺服器會改用預設的地圖。\n",
     .mapCycle = "\r\n\r\n"},
    {.name = "CheckOfARotationOfWhichNothingPlays",
     .arguments = {"--install", "{install}", "check"},
     .exitStatus = 1,
     .out = "de_nosuch\tmaps 資料夾裡沒有這張地圖，伺服器會略過\n",
     .err = "marquell-cli: 地圖順序檔裡沒有伺服器會播放的項目，伺服器會改用預設的地圖。\n",
     .mapCycle = "de_nosuch\r\n"},
    {.name = "CheckOfARotationWhoseOnlyMapTakesTheNextAsRules",
     .arguments = {"--install", "{install}", "check"},
     .exitStatus = 1,
     .out = "de_dust // best\t名稱後面還有文字（例如 // "
            "註解）：伺服器會把下一個項目當成這張地圖的規則\n"
            "de_aztec\t被前面的項目吞掉：伺服器把它當成前一張地圖的規則，不會播放\n",
     .mapCycle = "de_dust // best\r\nde_aztec\r\n"},
    {.name = "CheckTellsWhatTheServerWillNotPlay",
     .arguments = {"--install", "{install}", "check"},
     .exitStatus = 1,
     .out = "// note\t註解行，伺服器會略過\nde_aztec\tmaps 資料夾裡沒有這張地圖，伺服器會略過\n",
     .mapCycle = "de_dust\r\n// note\r\nde_aztec\r\n"},
    {.name = "CheckKeepsItsFieldsApartWhereAnEntryHoldsATab",
     .arguments = {"--install", "{install}", "check"},
     .exitStatus = 1,
     .out = "de\\x09aztec\tmaps 資料夾裡沒有這張地圖，伺服器會略過\n",
     .mapCycle = "de\taztec\r\nde_dust\r\n"},
    // The server reads a file of lone CR line ends as one line, until it is saved with CR LF.
    {.name = "CheckReadsTheFileAsItLiesOnTheDisk",
     .arguments = {"--install", "{install}", "check"},
     .exitStatus = 1,
     .out =
         "de_dust\t這一行以單獨的 CR 結束，伺服器只把 LF 當成換行：會把下一個項目當成這張地圖的規則"
         "（存檔後就會改成 CR LF）\n"
         "cs_office\t被前面的項目吞掉：伺服器把它當成前一張地圖的規則，不會播放\n",
     .mapCycle = "de_dust\rcs_office\rde_dust\r"},
    {.name = "CheckOfAFileWhoseByteOrderMarkStandsOnALineOfItsOwn",
     .arguments = {"--install", "{install}", "check"},
     .exitStatus = 1,
     .out = "de_nosuch\tmaps 資料夾裡沒有這張地圖，伺服器會略過\n",
     .mapCycle = "\xEF\xBB\xBF\r\nde_dust\r\nde_nosuch\r\n"},
    {.name = "CheckIgnoresLetterCaseAsTheServerDoes",
     .arguments = {"--install", "{install}", "check"},
     .mapCycle = "DE_DUST\r\nCs_Office\r\n"},
    {.name = "CheckFindsNothing",
     .arguments = {"--install", "{install}", "check"},
     .mapCycle = "de_dust\r\nas_oilrig\r\n"},

    // The install folder.
    {.name = "AMissingFolder",
     .arguments = {"--install", "{install}nowhere", "list"},
     .exitStatus = 2,
     .err = "marquell-cli: 路徑錯誤,找不到地圖順序檔 MapCycle.txt\n{install}nowhere" +
            std::string(1, platform::kPathSeparator) + "cstrike" +
            std::string(1, platform::kPathSeparator) + "mapcycle.txt\n"},
    {.name = "AFolderNamedWithoutItsSeparator",
     .arguments = {"--install", "{folder}", "list"},
     .out = "de_dust\ncs_office\nde_aztec\n"},
    {.name = "NoFolderAndNoSettingsFile",
     .arguments = {"list"},
     .exitStatus = 2,
     .err = std::string(kNoFolderChosen)},
    {.name = "AnEmptyFolderNameIsNoFolder",
     .arguments = {"--install", "", "sort"},
     .exitStatus = 2,
     .err = std::string(kNoFolderChosen),
     .settings = "stored"},
    {.name = "TheFolderOfTheSettingsFile",
     .arguments = {"list"},
     .out = "de_dust\ncs_office\nde_aztec\n",
     .settings = "stored"},
    {.name = "TheFolderOfTheSettingsFileIsNotStoredOver",
     .arguments = {"sort"},
     .mapCycleAfter = "cs_office\r\nde_aztec\r\nde_dust\r\n",
     .settings = "stored"},

    // Files that cannot be read or written.
    {.name = "AnUnreadableRotationFile",
     .arguments = {"--install", "{install}", "sort"},
     .exitStatus = 2,
     .err = "marquell-cli: "
            "無法讀取地圖順序檔，目前的設定沒有變更：\n{mapcycle}\n" +
            Told(kDiskFailing),
     .faults = Failing("Read", kDiskFailing)},
    {.name = "AnUnreadableMapsFolderListsNothing",
     .arguments = {"--install", "{install}", "maps"},
     .exitStatus = 2,
     .err = "marquell-cli: 無法讀取地圖資料夾：\n{maps}\n" + Told(kDenied),
     .faults = Failing("List", kDenied)},
    {.name = "AnUnreadableMapsFolderBehindTheOfficialList",
     .arguments = {"--install", "{install}", "maps", "--official", "retail"},
     .exitStatus = 2,
     .err = "marquell-cli: 無法讀取地圖資料夾：\n{maps}\n" + Told(kDenied),
     .faults = Failing("List", kDenied)},
    {.name = "AnOfficialMapAddedFromAnUnreadableMapsFolder",
     .arguments = {"--install", "{install}", "add", "--official", "online", "de_vegas"},
     .exitStatus = 2,
     .err =
         "marquell-cli: 無法讀取地圖資料夾：\n{maps}\n" + Told(kDenied) + std::string(kUnchanged),
     .faults = Failing("List", kDenied)},
    {.name = "ARotationFileThatCannotBeReplaced",
     .arguments = {"--install", "{install}", "sort"},
     .exitStatus = 2,
     .err = "marquell-cli: 無法寫入地圖順序檔，檔案沒有變更：\n{mapcycle}\n" + Told(kDiskFull),
     .faults = Failing("Replace", kDiskFull)},
    {.name = "ARotationTooLongIsNotListedCut",
     .arguments = {"--install", "{install}", "list"},
     .exitStatus = 2,
     .err = "marquell-cli: 地圖順序檔超過32767個項目，有1個項目沒有載入：\n{mapcycle}\n",
     .mapCycle = Lines(32768, "\n")},
    {.name = "ARotationTooLongIsNotWrittenOver",
     .arguments = {"--install", "{install}", "sort"},
     .exitStatus = 2,
     .err = "marquell-cli: 地圖順序檔超過32767個項目，有1個項目沒有載入：\n{mapcycle}\n",
     .mapCycle = Lines(32768, "\n")},

    // Presets.
    {.name = "PresetsWithoutASettingsFile",
     .arguments = {"presets"},
     .out = std::string(kDefaultPresets)},
    {.name = "Presets",
     .arguments = {"presets"},
     .out = "1\t未定義1\t0\n2\t派對\t2\n3\t未定義3\t0\n4\t未定義4\t0\n5\t未定義5\t0\n"
            "6\t未定義6\t0\n7\t未定義7\t0\n8\t未定義8\t0\n9\t未定義9\t0\n10\t未定義10\t0\n",
     .settings = "stored"},
    {.name = "PresetShow",
     .arguments = {"preset", "show", "2"},
     .out = "de_dust\ncs_office\n",
     .settings = "stored"},
    {.name = "PresetShowAnEmptySlot",
     .arguments = {"preset", "show", "10"},
     .out = "(無內容)\n",
     .settings = "stored"},
    {.name = "PresetShowSlotZero",
     .arguments = {"preset", "show", "0"},
     .exitStatus = 2,
     .err = "marquell-cli: 沒有位置 0：自訂設定的位置是 1 到 10。\n"},
    {.name = "PresetShowSlotEleven",
     .arguments = {"preset", "show", "11"},
     .exitStatus = 2,
     .err = "marquell-cli: 沒有位置 11：自訂設定的位置是 1 到 10。\n"},
    {.name = "PresetShowSlotNotANumber",
     .arguments = {"preset", "show", "2x"},
     .exitStatus = 2,
     .err = "marquell-cli: 沒有位置 2x：自訂設定的位置是 1 到 10。\n"},
    {.name = "PresetLoad",
     .arguments = {"preset", "load", "2"},
     .mapCycleAfter = "de_dust\r\ncs_office\r\n",
     .settings = "stored"},
    {.name = "PresetLoadAnEmptySlot",
     .arguments = {"preset", "load", "3"},
     .exitStatus = 2,
     .err = "marquell-cli: 位置 3 沒有內容，無法載入。\n",
     .settings = "stored"},
    // A record of a name alone (edited by hand) holds no map either: loading it would empty
    // the rotation file.
    {.name = "PresetLoadASlotOfANameAlone",
     .arguments = {"preset", "load", "1"},
     .exitStatus = 2,
     .err = "marquell-cli: 位置 1 沒有內容，無法載入。\n",
     .settings = "HLpath={install}\r\n只有名稱\r\n"},
    {.name = "PresetLoadASlotOfEmptyFieldsAlone",
     .arguments = {"preset", "load", "1"},
     .exitStatus = 2,
     .err = "marquell-cli: 位置 1 沒有內容，無法載入。\n",
     .settings = "HLpath={install}\r\n名稱,,\r\n"},
    {.name = "PresetSaveTurnsCommasFullWidth",
     .arguments = {"--install", "{install}", "preset", "save", "3", "a,b"},
     .settingsAfter = "HLpath=(尚未指定)\r\n未定義1,(無內容)\r\n未定義2,(無內容)\r\n"
                      "a，b,de_dust,cs_office,de_aztec\r\n未定義4,(無內容)\r\n未定義5,(無內容)\r\n"
                      "未定義6,(無內容)\r\n未定義7,(無內容)\r\n未定義8,(無內容)\r\n"
                      "未定義9,(無內容)\r\n未定義10,(無內容)\r\n"},
    {.name = "PresetSaveTakesNoDryRun",
     .arguments = {"preset", "save", "4", "夜間", "--dry-run"},
     .exitStatus = 2,
     .err = "marquell-cli: 指令列有誤：這個指令改寫設定檔 QORTEN.ini，不能用 --dry-run\n"
            "請執行 marquell-cli --help 查看用法。\n",
     .settings = "stored"},
    {.name = "PresetSaveAnEmptyRotation",
     .arguments = {"--install", "{install}", "preset", "save", "1", "x"},
     .exitStatus = 2,
     .err = "marquell-cli: 目前的設定沒有任何地圖，無法存為自訂設定。\n",
     .mapCycle = ""},
    {.name = "PresetSaveOfAnEntryHoldingAComma",
     .arguments = {"--install", "{install}", "preset", "save", "1", "x"},
     .exitStatus = 2,
     .err = "marquell-cli: 這個地圖名稱含有「,」，存入自訂設定後會變成兩個地圖，所以沒有存入：\n"
            "cs_office,de_aztec\n",
     .mapCycle = "de_dust\r\ncs_office,de_aztec\r\n"},
    {.name = "PresetSaveAnEmptyName",
     .arguments = {"--install", "{install}", "preset", "save", "1", ""},
     .exitStatus = 2,
     .err = "marquell-cli: 自訂設定的名稱不可以是空的。\n"},
    {.name = "PresetClear",
     .arguments = {"preset", "clear", "2"},
     .settings = "stored",
     .settingsAfter = "HLpath={install}\r\n" + std::string(kDefaultSlots)},
    {.name = "PresetClearASettingsFileThatCannotBeReplaced",
     .arguments = {"preset", "clear", "2"},
     .exitStatus = 2,
     .err = "marquell-cli: 無法寫入設定檔，變更沒有存入檔案：\n{settings}\n" + Told(kDiskFull),
     .settings = "stored",
     .faults = Failing("Replace", kDiskFull)},
    {.name = "PresetsOfAnUnreadableSettingsFile",
     .arguments = {"presets"},
     .exitStatus = 2,
     .err = "marquell-cli: 無法讀取設定檔：\n{settings}\n" + Told(kDiskFailing),
     .settings = "stored",
     .faults = Failing("Read", kDiskFailing)},

    // The command line itself.
    {.name = "Help", .arguments = {"--help"}, .out = "Marquell 的命令列版", .outStartsOnly = true},
    {.name = "HelpOfACommand",
     .arguments = {"preset", "save", "--help"},
     .out = "把地圖順序檔 {cstrike}mapcycle.txt 的地圖存成一組自訂設定",
     .outStartsOnly = true},
    {.name = "NoCommand",
     .arguments = {},
     .exitStatus = 2,
     .err = "marquell-cli: 指令列有誤：沒有指令\n請執行 marquell-cli --help 查看用法。\n"},
    {.name = "AnUnknownCommand",
     .arguments = {"shuffel"},
     .exitStatus = 2,
     .err = std::string(kUsage) +
            "不認得的指令或參數：shuffel\n請執行 marquell-cli --help 查看用法。\n"},
    {.name = "MapsAndAllExcludeEachOther",
     .arguments = {"add", "--all", "de_dust"},
     .exitStatus = 2,
     .err =
         std::string(kUsage) + "MAP 和 --all 不能一起用\n請執行 marquell-cli --help 查看用法。\n"},
    {.name = "AnOptionWithoutItsValue",
     .arguments = {"shuffle", "--seed"},
     .exitStatus = 2,
     .err = std::string(kUsage) + "--seed 後面少了它的值\n請執行 marquell-cli --help 查看用法。\n"},
    {.name = "AnOptionGivenTwice",
     .arguments = {"--install", "{install}", "--install", "{install}", "list"},
     .exitStatus = 2,
     .err = std::string(kUsage) + "--install 只能用一次\n請執行 marquell-cli --help 查看用法。\n"},
    {.name = "AValueForAFlag",
     .arguments = {"--dry-run=maybe", "sort"},
     .exitStatus = 2,
     .err = std::string(kUsage) + "--dry-run 不接受值\n請執行 marquell-cli --help 查看用法。\n"},
    // The parser would take these for a run that writes, and a sort in ascending order.
    {.name = "AFalseValueForTheDryRunFlagIsRefusedAndNothingWritten",
     .arguments = {"sort", "--dry-run=no"},
     .exitStatus = 2,
     .err = std::string(kUsage) + "--dry-run 不接受值\n請執行 marquell-cli --help 查看用法。\n"},
    {.name = "AFalseValueForTheReverseFlag",
     .arguments = {"sort", "--reverse=0"},
     .exitStatus = 2,
     .err = std::string(kUsage) + "--reverse 不接受值\n請執行 marquell-cli --help 查看用法。\n"},
    // What Windows makes of --install "C:\HL\" check.
    {.name = "NoCommandAfterAPathWithAQuote",
     .arguments = {"--install", "C:\\HL\" check"},
     .exitStatus = 2,
     .err = std::string(kUsage) +
            "沒有指令；--install 的路徑裡有「\"」：路徑以 \\ 結尾再加上引號時，Windows "
            "會把後面的指令也當成路徑的一部分，請去掉最後的 \\\n請執行 marquell-cli --help "
            "查看用法。\n"},
    {.name = "APresetWithoutItsCommand",
     .arguments = {"preset"},
     .exitStatus = 2,
     .err = std::string(kUsage) +
            "preset 後面少了 show、load、save 或 clear\n請執行 marquell-cli --help 查看用法。\n"},
    {.name = "ArgumentsNotExpectedAreToldInTheOrderGiven",
     .arguments = {"--install", "{install}", "list", "--bogus", "a b"},
     .exitStatus = 2,
     .err = std::string(kUsage) +
            "不認得的指令或參數：--bogus a b\n請執行 marquell-cli --help 查看用法。\n"},
    {.name = "AMissingArgument",
     .arguments = {"--install", "{install}", "remove"},
     .exitStatus = 2,
     .err = std::string(kUsage) + "少了 MAP\n請執行 marquell-cli --help 查看用法。\n"},
};

// Has no state of its own. Every row builds its sandbox inside the test body, so rows cannot
// disturb each other and may run in any order.
class CliTest : public ::testing::TestWithParam<Case> {};

// substr stops at the end of a shorter text, so output that is too short fails the comparison and
// does not throw.
std::string Start(const std::string& text, std::size_t size) { return text.substr(0, size); }

// Prepares the expected texts first, then lays out the files, runs the program once and compares
// exit status, both streams and both files. The file checks apply to every row, so a command that
// only reads is also shown to leave its files alone.
TEST_P(CliTest, RunsAsTheTableSays) {
  const Case& c = GetParam();
  std::string expectedOut, expectedErr, settingsBefore;
  std::optional<std::string> settingsAfter;
  // Made before the expected texts, since these hold paths that only the sandbox knows.
  CliSandbox sandbox;
  // In a code page without Chinese every expected text here would be refused.
  auto inCodePage = [&](const std::string& text) { return InSystemCodePage(sandbox.Expand(text)); };
  // All conversions happen here, before the first file is written. A runtime_error from one of
  // them is taken to mean that the code page has no Chinese, and the row is skipped, not failed.
  try {
    expectedOut = inCodePage(c.out);
    expectedErr = inCodePage(c.err);
    if (c.settings == "stored") {
      // The stored path is this sandbox's install folder, so rows that give no --install still
      // find their rotation file.
      settingsBefore = inCodePage(StoredSettings("{install}"));
    } else if (c.settings != "-") {
      // Other records are written as the row gives them, after expansion, which lets a row spell
      // out a slot edited by hand.
      settingsBefore = inCodePage(c.settings);
    }
    // An absent value stays absent here and is replaced by the state before the run in the last
    // check.
    if (c.settingsAfter) settingsAfter = inCodePage(*c.settingsAfter);
  } catch (const std::runtime_error&) {
    GTEST_SKIP() << kNoChinese;
  }
  // The bytes go in without expansion or conversion, because some rows hold bytes that are no
  // valid text and must come through unchanged.
  sandbox.WriteMapCycle(c.mapCycle);
  // Made for rows without maps too, so that they meet an empty folder and not an absent one.
  sandbox.MakeMapsFolder();
  for (const std::string& map : c.maps) sandbox.WriteMap(map);
  if (c.settings != "-") sandbox.WriteSettings(settingsBefore);
  // Read back before the run as the reference for rows that expect no change. It is empty when
  // there is no file, so the last check also catches a settings file that was created without
  // need.
  const std::optional<std::string> settings = sandbox.ReadSettings();

  // The arguments are passed with their placeholders, as Run expands them itself.
  const ProgramRun run = sandbox.Run(c.arguments, c.faults);

  // The error output is added to a failure here because it usually tells why the status is wrong.
  EXPECT_EQ(run.exitStatus, c.exitStatus) << run.err;
  if (c.outStartsOnly) {
    // Cuts the output to the length of the expected start, so what follows is left open.
    EXPECT_EQ(Start(run.out, expectedOut.size()), expectedOut);
  } else {
    EXPECT_EQ(run.out, expectedOut);
  }
  if (c.errStartsOnly) {
    // For AddNothing this compares only the tool's own prefix, as the detail after it is the
    // parser's wording.
    EXPECT_EQ(Start(run.err, expectedErr.size()), expectedErr);
  } else {
    EXPECT_EQ(run.err, sandbox.Expand(expectedErr));
  }
  // Falls back to the bytes from before the run. For a refused add this shows that no part of the
  // request reached the file.
  EXPECT_EQ(sandbox.ReadMapCycle(), c.mapCycleAfter.value_or(c.mapCycle));
  // Compares two optionals: they are equal when both are empty or when both hold the same bytes,
  // so an absent file and an empty file are not taken for each other.
  EXPECT_EQ(sandbox.ReadSettings(), settingsAfter ? settingsAfter : settings);
}

// The generator names each test after its row, so one row can be picked with a filter such as
// *RunsAsTheTableSays/Sort.
INSTANTIATE_TEST_SUITE_P(Commands, CliTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Lets two files be compared by their entries without regard to order. Duplicates are kept, so a
// lost or doubled entry still shows. Bytes after the last CR LF are dropped.
std::vector<std::string> SortedLines(std::string bytes) {
  std::vector<std::string> lines;
  for (std::size_t end = bytes.find("\r\n"); end != std::string::npos; end = bytes.find("\r\n")) {
    lines.push_back(bytes.substr(0, end));
    // Removes the line and both bytes of its end, so the next search starts at the next line:
    // "b\r\na\r\n" becomes "a\r\n", then nothing, and the result is a, b.
    bytes.erase(0, end + 2);
  }
  std::sort(lines.begin(), lines.end());
  return lines;
}

// A seed is decimal whatever its leading zeros ("042" is 42, not the octal 34).
TEST(CliShuffleTest, TheSameSeedGivesTheSameOrderEveryTime) {
  // With 200 distinct entries it is practically impossible for two seeds to give the same order,
  // or for a shuffle to give back the order it started from, so the checks for inequality below
  // are reliable.
  const std::string rotation = Lines(200, "\r\n");
  std::vector<std::string> results;
  // The positions matter to the checks below: 0 and 1 repeat a seed, 2 is another seed and 3 is
  // the first one with a leading zero.
  for (const char* seed : {"42", "42", "43", "042"}) {
    // Each seed needs a fresh sandbox. In a shared one the second run would shuffle the result of
    // the first, and equal seeds would give different files.
    CliSandbox sandbox;
    sandbox.WriteMapCycle(rotation);
    const ProgramRun run = sandbox.Run({"--install", "{install}", "shuffle", "--seed", seed});
    // ASSERT leaves the test at once, so the checks below are reached only when results holds all
    // four entries.
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    results.push_back(sandbox.ReadMapCycle());
  }
  EXPECT_EQ(results[0], results[1]);
  EXPECT_NE(results[0], results[2]);
  EXPECT_EQ(results[0], results[3]);
  // Without this, a shuffle that did nothing would pass the checks that compare equal seeds.
  EXPECT_NE(results[0], rotation);
  // A shuffle may only move entries, so both files must hold the same ones, each as often as
  // before.
  EXPECT_EQ(SortedLines(results[0]), SortedLines(rotation));
}

TEST(CliShuffleTest, ADryRunPrintsTheOrderAndWritesNothing) {
  CliSandbox sandbox;
  const std::string rotation = Lines(50, "\r\n");
  sandbox.WriteMapCycle(rotation);
  // The flag stands in front of the command here, while the table puts it behind, so both places
  // are covered.
  const ProgramRun dry =
      sandbox.Run({"--install", "{install}", "--dry-run", "shuffle", "--seed", "7"});
  ASSERT_EQ(dry.exitStatus, 0) << dry.err;
  // Checked before the real run, which rewrites the file. The real run must also start from this
  // same order, or the same seed would not lead to the printed result.
  EXPECT_EQ(sandbox.ReadMapCycle(), rotation);
  const ProgramRun real = sandbox.Run({"--install", "{install}", "shuffle", "--seed", "7"});
  ASSERT_EQ(real.exitStatus, 0) << real.err;
  // The output ends its lines with LF and the file with CR LF, so the output is brought to the
  // file's form before they are compared.
  std::string printed = dry.out;
  for (std::size_t at = printed.find('\n'); at != std::string::npos;
       at = printed.find('\n', at + 2)) {
    // One byte becomes two, and the search goes on at + 2. From at + 1 it would find the LF just
    // written and never end. In "map3\nmap0\n" the LF at 4 becomes CR LF at 4 and 5, and the next
    // search starts at 6.
    printed.replace(at, 1, "\r\n");
  }
  EXPECT_EQ(sandbox.ReadMapCycle(), printed);
}

// A settings file that a Big5 desktop wrote, read by a cron job in UTF-8: its empty slot's mark
// does not decode, and must not be loaded as a map into the rotation file.
TEST(CliCodePageTest, ASlotOfBytesThatTheCodeSetDoesNotDecodeIsNotLoaded) {
  // The bytes below fail to decode only where the system's code set is UTF-8, and the expected
  // message names that code set.
  if (platform::CodePage::System().Name() != "UTF-8") GTEST_SKIP() << "not a UTF-8 code set";
  // The settings text below is split between \xAE and e because a hex escape takes in every hex
  // digit that follows it, and e is one.
  CliSandbox sandbox;
  sandbox.WriteMapCycle("de_dust\r\n");
  // "未定義1,(無內容)" in Big5.
  sandbox.WriteSettings(
      sandbox.Expand("HLpath={install}\r\n\xA5\xBC\xA9w\xB8q1,(\xB5L\xA4\xBA\xAE"
                     "e)\r\n"));
  // Given without --install, so the install folder comes from the HLpath record. That is why the
  // settings text is expanded before it is written.
  const ProgramRun run = sandbox.Run({"preset", "load", "1"});
  EXPECT_EQ(run.exitStatus, 2);
  EXPECT_EQ(run.err,
            sandbox.Expand("marquell-cli: 這個自訂設定含有目前的字碼（UTF-8）無法解讀的位元組，無法"
                           "載入：\n{settings}\n設定檔可能是在別的語系下寫成的，請在寫成它的語系下"
                           "執行（例如 LC_ALL=zh_TW.BIG5 或 LC_ALL=C.UTF-8）。\n"));
  // The refusal must come before the write: had the undecoded mark passed for a map name, the
  // rotation would now hold it in place of de_dust.
  EXPECT_EQ(sandbox.ReadMapCycle(), "de_dust\r\n");
}

// Listed, such a file's names are garbled and its empty slots count a map: the listing says why.
TEST(CliCodePageTest, PresetsOfAnotherCodeSetAreListedWithAWarning) {
  // The same condition as in the test above: under another code set the bytes might decode, and no
  // warning would be due.
  if (platform::CodePage::System().Name() != "UTF-8") GTEST_SKIP() << "not a UTF-8 code set";
  CliSandbox sandbox;
  // "未定義1,(無內容)" in Big5, the other slots left to their defaults.
  sandbox.WriteSettings(
      "HLpath=/hl/\r\n\xA5\xBC\xA9w\xB8q1,(\xB5L\xA4\xBA\xAE"
      "e)\r\n");
  // The sandbox has no rotation file here, as the listing needs only the settings file.
  const ProgramRun run = sandbox.Run({"presets"});
  // Unlike the load, the listing only warns. It writes nothing, so showing what can be read does
  // no harm.
  EXPECT_EQ(run.exitStatus, 0);
  // Slot 1 shows the bytes that do not decode as escapes and counts 1 map, because its mark is not
  // recognized as empty. Slot 2 has no record in the file and gets its default with 0 maps.
  EXPECT_TRUE(run.out.starts_with("1\t\\xA5\\xBC\\xA9w\\xB8q1\t1\n2\t未定義2\t0\n")) << run.out;
  EXPECT_EQ(run.err,
            sandbox.Expand("marquell-cli: 設定檔的自訂設定含有目前的字碼（UTF-8）無法解讀的位"
                           "元組，名稱與地圖數可能不對：\n{settings}\n設定檔可能是在別的語系"
                           "下寫成的，請在寫成它的語系下執行（例如 LC_ALL=zh_TW.BIG5 或 "
                           "LC_ALL=C.UTF-8）。\n"));
}

#ifdef _WIN32
// Code page 950 has no emoji. On Windows the argument comes in as text, which the settings file
// then holds in UTF-8 behind a byte-order mark. (On POSIX it comes in as bytes that a Big5 code
// set does not decode, and the preset is refused: CliBig5Test.)
TEST(CliCodePageTest, APresetNameThatTheCodePageCannotHoldIsStoredInUtf8) {
  // Where the code page can hold the emoji there is no need to change to UTF-8, so there would be
  // nothing to test.
  if (platform::CodePage::System().Encode("\xF0\x9F\x8E\x89")) {
    GTEST_SKIP() << "this code page holds the emoji";
  }
  if (!SystemCodePageHoldsChinese()) GTEST_SKIP() << kNoChinese;
  CliSandbox sandbox;
  sandbox.WriteMapCycle("de_dust\r\n");
  const ProgramRun run =
      sandbox.Run({"--install", "{install}", "preset", "save", "1", "\xF0\x9F\x8E\x89"});
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  const std::optional<std::string> settings = sandbox.ReadSettings();
  // Must stop the test when there is no file, since the lines below dereference the optional.
  ASSERT_TRUE(settings);
  // The mark at the very start of the file is what makes a later read take the records as UTF-8.
  EXPECT_TRUE(settings->starts_with("\xEF\xBB\xBFHLpath=")) << *settings;
  // The line ends on both sides make sure that a whole record is matched: the name, then the one
  // map of the rotation.
  EXPECT_NE(settings->find("\r\n\xF0\x9F\x8E\x89,de_dust\r\n"), std::string::npos) << *settings;
}
#endif

#ifndef _WIN32
// A locale that the system lacks leaves the files' code set unknown: a Big5 server's files would
// be read and written as UTF-8. Falling back to UTF-8 is right only where the locale asks for it.
TEST(CliLocaleTest, ALocaleThatTheSystemLacksIsToldAndNoFileTouched) {
  // Hides the table's Case inside this test.
  struct Case {
    const char* locale;
    int exitStatus;
  };
  // The first two locales are refused: one names a code set that cannot be loaded, the other names
  // none at all. The third says UTF-8 itself, so its files can be read without the locale, and C
  // is present on every system. The refused ones must come first, because the runs that succeed
  // sort the shared rotation file and it would no longer equal kRotation.
  const Case cases[] = {{"xx_XX.BIG5", 2}, {"xx_XX", 2}, {"xx_XX.UTF-8", 0}, {"C", 0}};
  CliSandbox sandbox;
  sandbox.WriteMapCycle(kRotation);
  sandbox.MakeMapsFolder();
  const char* const kept = std::getenv("LC_ALL");
  // Copied into a string, because the pointer from getenv may no longer be valid once setenv has
  // changed the variable.
  const std::optional<std::string> before = kept ? std::optional<std::string>(kept) : std::nullopt;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    ::setenv("LC_ALL", c.locale, 1);
    const ProgramRun run = sandbox.Run({"--install", "{install}", "sort"});
    // EXPECT and not ASSERT, which would leave the function before LC_ALL is put back.
    EXPECT_EQ(run.exitStatus, c.exitStatus) << run.err;
    // For a locale that is accepted, only the exit status is checked.
    if (c.exitStatus == 0) continue;
    EXPECT_EQ(run.err, "marquell-cli: 系統沒有語系 " + std::string(c.locale) +
                           "，無法得知檔案的字碼，所以沒有讀寫任何檔案（請先產生這個語系，例如用 "
                           "locale-gen；或改用系統已有的語系）。\n");
    // A sort would have put cs_office first, so unchanged bytes show that the command stopped
    // before it wrote.
    EXPECT_EQ(sandbox.ReadMapCycle(), kRotation);
  }
  // The variable belongs to the whole test process, so later tests would run under the last locale
  // of the list. Where it was not set before, it is removed and not set to an empty text.
  if (before) {
    ::setenv("LC_ALL", before->c_str(), 1);
  } else {
    ::unsetenv("LC_ALL");
  }
}
#endif

// A hand-edited slot of more maps than the rotation holds would be saved cut short.
TEST(CliPresetTest, ASlotTooLongForTheRotationLeavesTheRotationFileAsItIs) {
  if (!SystemCodePageHoldsChinese()) GTEST_SKIP() << kNoChinese;
  CliSandbox sandbox;
  sandbox.WriteMapCycle(kRotation);
  std::string settings = StoredSettings("{install}");
  // Must match the record that StoredSettings puts into slot 2, or the replace below would throw.
  const std::string slot2 = "派對,de_dust,cs_office";
  std::string tooLong = "長";
  // Adds m0 to m32767, which is 32768 maps and one more than the rotation may hold.
  for (int i = 0; i < 32768; ++i) tooLong += ",m" + std::to_string(i);
  settings.replace(settings.find(slot2), slot2.size(), tooLong);
  // Expanded first and converted second, so that the whole text, path included, is in the code
  // page in which the program reads the file.
  sandbox.WriteSettings(InSystemCodePage(sandbox.Expand(settings)));

  const ProgramRun run = sandbox.Run({"preset", "load", "2"});

  EXPECT_EQ(run.exitStatus, 2);
  // The message gives the count of the whole slot and not of the part that would fit.
  EXPECT_EQ(run.err, InSystemCodePage(sandbox.Expand(
                         "marquell-cli: 這個自訂設定有32768個地圖，超過32767個，無法載入：\n"
                         "{settings}\n")));
  // The slot is refused as a whole. Loading its first 32767 maps would drop the last one without a
  // word.
  EXPECT_EQ(sandbox.ReadMapCycle(), kRotation);
}

// A folder where the settings file belongs is no first start with empty slots.
TEST(CliSettingsTest, AFolderWhereTheSettingsFileBelongsCannotBeRead) {
  if (!SystemCodePageHoldsChinese()) GTEST_SKIP() << kNoChinese;
  CliSandbox sandbox;
  sandbox.WriteMapCycle(kRotation);
  // Puts a folder at the path of QORTEN.ini, so the path exists but cannot be read as a file.
  // Taken for an absent file, it would bring up the default slots and hide the problem.
  sandbox.MakeSettingsFolder();
  // One command needs the slots and the other needs the install path. Neither is given --install,
  // so both depend on the settings file.
  for (const char* command : {"presets", "list"}) {
    SCOPED_TRACE(command);
    const ProgramRun run = sandbox.Run({command});
    EXPECT_EQ(run.exitStatus, 2);
    // No partial listing may go out before the failure is told.
    EXPECT_EQ(run.out, "");
    const std::string told =
        InSystemCodePage(sandbox.Expand("marquell-cli: 無法讀取設定檔：\n{settings}\n"));
    // Only the start is compared, so whatever the program adds after the path is left open.
    EXPECT_EQ(run.err.substr(0, told.size()), told);
  }
}

#ifndef _WIN32
// A script that keeps the output (sort --dry-run > new.txt) must not be told of success when it
// did not all go out.
TEST(CliOutputTest, AnOutputThatCannotBeWrittenFailsTheCommand) {
  // /dev/full is a device on which every write fails as if the disk were full. Systems without it
  // skip the test.
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  if (!SystemCodePageHoldsChinese()) GTEST_SKIP() << kNoChinese;
  // Covers a listing, the result of a dry run and the help text, so that no kind of output escapes
  // the check.
  const std::vector<std::vector<std::string>> commandLines = {
      {"--install", "{install}", "list"},
      {"--install", "{install}", "sort", "--dry-run"},
      {"--help"},
  };
  for (const std::vector<std::string>& arguments : commandLines) {
    // The last argument tells the three command lines apart in a failure: list, --dry-run and
    // --help.
    SCOPED_TRACE(arguments.back());
    CliSandbox sandbox;
    sandbox.WriteMapCycle(kRotation);
    // The empty fault list keeps the ordinary build, as the failure comes from the device and not
    // from the fault seam.
    const ProgramRun run = sandbox.Run(arguments, {}, "/dev/full");
    // The work itself succeeded; only the output was lost, and that alone must make the status 2.
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_EQ(run.err, InSystemCodePage("marquell-cli: 無法寫出輸出，輸出不完整。\n"));
    EXPECT_EQ(sandbox.ReadMapCycle(), kRotation);
  }
}

TEST(CliReadOnlyTest, ARotationFileThatMayNotBeWrittenIsLeftAsItIs) {
  CliSandbox sandbox;
  sandbox.WriteMapCycle(kRotation);
  // Declared outside the block so that the result outlives the lock.
  ProgramRun run;
  {
    // The block limits the lock to the run. It is over before the file is read back and before the
    // sandbox goes away.
    const WriteLocked locked(sandbox.MapCyclePath());
    // Not every file system can protect a file in this way, and without the protection the sort
    // would simply succeed.
    if (!locked.Locked()) GTEST_SKIP() << "this file system keeps no immutable flag";
    run = sandbox.Run({"--install", "{install}", "sort"});
  }
  EXPECT_EQ(run.exitStatus, 2);
  EXPECT_EQ(run.out, "");
  const std::string told =
      sandbox.Expand("marquell-cli: 無法寫入地圖順序檔，檔案沒有變更：\n{mapcycle}\n(系統錯誤碼 ");
  // The expected text stops right before the error number, since that number depends on how the
  // system refuses the write.
  EXPECT_EQ(run.err.substr(0, told.size()), told);
  EXPECT_EQ(sandbox.ReadMapCycle(), kRotation);
}
// A maps folder of more maps than a list holds lists only the first of them, but every one of
// them is installed: a command that looks maps up tells of the cut and goes on; "add --all",
// which would add a part of them, is refused.
TEST(CliMapsFolderTest, AFolderOfMoreMapsThanAListHoldsIsToldAndStillLookedUp) {
  CliSandbox sandbox;
  // Both entries have a map file below, so check has nothing to report about the rotation itself.
  sandbox.WriteMapCycle("m0\r\nm32767\r\n");
  // Makes m0 to m32767, 32768 files for a list that holds 32767, so exactly one is left out.
  for (int i = 0; i < 32768; ++i) sandbox.WriteMap("m" + std::to_string(i));
  // Used for every command below that is expected to tell of the cut, so they must word it alike.
  const std::string told =
      sandbox.Expand("marquell-cli: 地圖資料夾裡的地圖超過32767個，有1個地圖沒有列出：\n{maps}\n");

  const ProgramRun check = sandbox.Run({"--install", "{install}", "check"});
  // The cut is told on the error output but does not make the command fail, as both entries were
  // found.
  EXPECT_EQ(check.exitStatus, 0) << check.err;
  EXPECT_EQ(check.out, "");
  EXPECT_EQ(check.err, told);

  // m1 is in the part of the list that was kept, so it is added in spite of the warning.
  const ProgramRun add = sandbox.Run({"--install", "{install}", "add", "m1"});
  EXPECT_EQ(add.exitStatus, 0) << add.err;
  EXPECT_EQ(add.err, told);
  EXPECT_EQ(sandbox.ReadMapCycle(), "m0\r\nm32767\r\nm1\r\n");
  // The last in the list's order is the one left out of it.
  const ProgramRun cut = sandbox.Run({"--install", "{install}", "add", "m9999"});
  // Names are ordered as text, not as numbers, so m9999 comes after m32767 and is the one cut off.
  // Its file exists, but add takes only names from the list.
  EXPECT_EQ(cut.exitStatus, 2);
  // Still the three entries from the add of m1, so the refused command wrote nothing.
  EXPECT_EQ(sandbox.ReadMapCycle(), "m0\r\nm32767\r\nm1\r\n");

  const ProgramRun all = sandbox.Run({"--install", "{install}", "add", "--all"});
  EXPECT_EQ(all.exitStatus, 2);
  // The notice of the cut comes first, then the line that says the rotation was not changed.
  EXPECT_EQ(all.err, told + std::string(kUnchanged));
  EXPECT_EQ(sandbox.ReadMapCycle(), "m0\r\nm32767\r\nm1\r\n");
}
#endif

}  // namespace
}  // namespace marquell::testing
