/*
 * Turns problems, counts and server faults into the Traditional Chinese wording that the user
 * reads. ProblemsText joins the texts of ProblemText, which takes its main sentence from Sentence
 * and adds the system's error code, with a cause from IoCauseText where there is one. QuotedName
 * keeps long names and line breaks from spoiling a message. No state is kept between calls, and
 * the views that the fault and cause functions return point at string literals, so they stay
 * valid.
 */
#include "core/texts.h"

#include "core/map_list.h"
#include "core/text_lines.h"

#include <utility>

namespace marquell::texts {

namespace {

// The total is worded only while nothing is selected: the title "T" with 0 of 5 gives "T:
// (共5個項目)", and with 2 of 5 "T:  (選擇了2個項目)".
std::string Count(std::string_view title, int selected, int total) {
  std::string text(title);
  text += ":  (";
  text += selected != 0 ? "選擇了" + std::to_string(selected) : "共" + std::to_string(total);
  text += "個項目)";
  return text;
}

// Restore is the step at which the old bytes could not be written back, so only then may the file
// be neither the old nor the new one. A problem without a system error never counts.
bool FileMayBeDamaged(const Problem& problem) {
  return problem.io && problem.io->step == platform::IoStep::Restore;
}

// Either way round: a Big5 file read in UTF-8, or a UTF-8 one in Big5.
#ifdef _WIN32
constexpr std::string_view kWrittenInAnotherCodeSet =
    "\n設定檔可能是在別的語系下寫成的，請把 Windows 的「非 Unicode 程式的語言」設成寫成它的語系。";
#else
// Begins with a line break because it is appended straight after a path.
constexpr std::string_view kWrittenInAnotherCodeSet =
    "\n設定檔可能是在別的語系下寫成的，請在寫成它的語系下執行（例如 LC_ALL=zh_TW.BIG5 或 "
    "LC_ALL=C.UTF-8）。";
#endif

// What detail means depends on the kind: the text at fault for a line break, a number of entries
// for the kinds that pass the bound, the code page's name for the code set kinds. It goes through
// QuotedName before the switch, so a very long settings record cannot flood the message.
std::string Sentence(const Problem& problem) {
  const std::string& path = problem.path;
  const std::string detail = QuotedName(problem.detail);
  // Taken from MapList, so that the messages follow the limit when it changes.
  const std::string bound = std::to_string(MapList::kMaxCount);
  switch (problem.kind) {
    case ProblemKind::SettingsUnreadable:
      return "無法讀取設定檔：\n" + path;
    case ProblemKind::SettingsUnwritable:
      if (FileMayBeDamaged(problem)) {
        return "無法寫入設定檔，也無法寫回原本的內容，設定檔可能已經損壞：\n" + path;
      }
      return "無法寫入設定檔，變更沒有存入檔案：\n" + path;
    case ProblemKind::SettingsNotEncodable:
      return "設定檔沒有寫入，因為這段文字無法以系統的字碼存檔：\n" + detail + "\n" + path;
    case ProblemKind::SettingsLineBreak:
      return "設定檔沒有寫入，因為這段文字含有換行，而設定檔的每一項設定只能占一行：\n「" + detail +
             "」\n" + path;
    case ProblemKind::MapCycleUnreadable:
      return "無法讀取地圖順序檔，目前的設定沒有變更：\n" + path;
    case ProblemKind::MapCycleUnwritable:
      // The plain sentence below tells the user that the file is unchanged, which must not be said
      // after a failed restore.
      if (FileMayBeDamaged(problem)) {
        return "無法寫入地圖順序檔，也無法寫回原本的內容，檔案可能已經損壞：\n" + path;
      }
      return "無法寫入地圖順序檔，檔案沒有變更：\n" + path;
    case ProblemKind::MapCycleNotEncodable:
      return "地圖順序檔沒有寫入，因為這個地圖名稱無法以系統的字碼存檔：\n" + detail;
    case ProblemKind::MapCycleLineBreak:
      return "地圖順序檔沒有寫入，因為這個地圖名稱含有換行，存檔後會變成兩個項目：\n「" + detail +
             "」";
    // Told on loading, when the entries past the bound are left out; MapCycleSaveWouldDrop is its
    // counterpart on saving, when writing would delete those same entries from the file.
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
    case ProblemKind::PresetEntryNotDecoded:
      return "這個地圖名稱含有目前的字碼無法解讀的位元組（地圖順序檔可能是在別的語系下寫成的），"
             "存入自訂設定後無法載入，所以沒有存入：\n" +
             detail;
    case ProblemKind::SettingsNotRead:
      return "設定檔無法讀取，為了不蓋掉其中的內容，變更沒有存入檔案：\n" + path;
    case ProblemKind::MapCycleSaveWouldDrop:
      return "地圖順序檔超過" + bound + "個項目，儲存會刪去沒有載入的" + detail +
             "個項目，所以檔案沒有寫入：\n" + path;
    case ProblemKind::PresetTooLong:
      return "這個自訂設定有" + detail + "個地圖，超過" + bound + "個，無法載入：\n" + path;
    case ProblemKind::PresetInAnotherCodeSet:
      return "這個自訂設定含有目前的字碼（" + detail + "）無法解讀的位元組，無法載入：\n" + path +
             std::string(kWrittenInAnotherCodeSet);
    case ProblemKind::SettingsInAnotherCodeSet:
      return "設定檔含有目前的字碼（" + detail + "）無法解讀的位元組，沒有寫入：\n" + path +
             std::string(kWrittenInAnotherCodeSet);
  }
  // Reached only by a kind without a case above. With no default label, a compiler can warn when a
  // new kind lacks its sentence.
  return {};
}

// The text's first characters up to the limit, and whether any were left out.
std::pair<std::string_view, bool> FirstCharacters(std::string_view text, std::size_t limit) {
  // Counts characters, not bytes, so that no UTF-8 character is split: with a limit of 2, "地圖A"
  // keeps its first 6 bytes and the flag is true. A text of exactly the limit leaves nothing over
  // and counts as uncut. The view returned points into the caller's text.
  const std::string_view cut = DropCharacters(text, limit);
  return {text.substr(0, text.size() - cut.size()), !cut.empty()};
}

}  // namespace

// Cuts before it escapes, so that the limit counts the name's own characters and no escape is cut
// in half: a lone CR counts as one, though it is shown as the four characters \x0D.
std::string QuotedName(std::string_view name) {
  const auto [shown, cut] = FirstCharacters(name, kQuotedNameLimit);
  std::string quoted;
  // A line break would cut the quote in two, and one a user cannot see (a lone CR) would hide.
  AppendEscaped(quoted, shown, "\r\n");
  if (cut) quoted += "…";
  return quoted;
}

// Cuts as QuotedName does, but at a limit of its own and without escaping: a CR or LF in the entry
// comes through as it is.
std::string EntryAsShown(std::string_view entry) {
  const auto [first, cut] = FirstCharacters(entry, kShownEntryLimit);
  std::string shown(first);
  if (cut) shown += "…";
  return shown;
}

std::string LocaleMissing(std::string_view locale) {
  return "系統沒有語系 " + std::string(locale) +
         "，無法得知檔案的字碼，所以沒有讀寫任何檔案（請先產生這個語系，例如用 locale-gen；"
         "或改用系統已有的語系）。";
}

// The total is meant to come without the warning rows, as ShowAvailableMapsCount passes it.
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

std::string UsageError(std::string_view detail) {
  return "指令列有誤：" + std::string(detail) + "\n請執行 marquell-cli --help 查看用法。";
}

std::string UnexpectedArguments(std::string_view arguments) {
  return "不認得的指令或參數：" + std::string(arguments);
}

std::string MissingArgument(std::string_view name) { return "少了 " + std::string(name); }

std::string MissingValue(std::string_view option) {
  return std::string(option) + " 後面少了它的值";
}

std::string GivenTwice(std::string_view option) { return std::string(option) + " 只能用一次"; }

std::string ExcludedTogether(std::string_view first, std::string_view second) {
  return std::string(first) + " 和 " + std::string(second) + " 不能一起用";
}

std::string NoValueTaken(std::string_view flag) { return std::string(flag) + " 不接受值"; }

// Takes the slot as text, so that something that is no number can be quoted too. The range in the
// sentence is written out and has to agree with kSettingsRecordCount: eleven records, less record
// 0 for the install path.
std::string SlotOutOfRange(std::string_view slot) {
  return "沒有位置 " + QuotedName(slot) + "：自訂設定的位置是 1 到 10。";
}

// This text and the next end in a question whether to save all the same, so they fit only where
// the user can answer.
std::string MapCycleChangedOnDisk(std::string_view path) {
  return "地圖順序檔在上次載入或儲存之後，已經被其他程式改過：\n" + std::string(path) +
         "\n儲存會蓋掉那些變更。仍要儲存嗎？";
}

std::string MapCycleRemovedFromDisk(std::string_view path) {
  return "地圖順序檔在上次載入或儲存之後，已經被其他程式刪除或移走：\n" + std::string(path) +
         "\n儲存會重新建立它。仍要儲存嗎？";
}

std::string InstallPathRejected(std::string_view mapCyclePath) {
  return std::string(kInstallPathRejected) + "\n" + std::string(mapCyclePath);
}

// Warns that the names and map counts listed may be wrong, whereas the sentence for
// PresetInAnotherCodeSet refuses to load a preset.
std::string PresetsListedInAnotherCodeSet(std::string_view codeSet, std::string_view path) {
  return "設定檔的自訂設定含有目前的字碼（" + std::string(codeSet) +
         "）無法解讀的位元組，名稱與地圖數可能不對：\n" + std::string(path) +
         std::string(kWrittenInAnotherCodeSet);
}

std::string SlotEmpty(int slot) { return "位置 " + std::to_string(slot) + " 沒有內容，無法載入。"; }

std::string MapNotAvailable(std::string_view map) { return "這不是可用的地圖：" + QuotedName(map); }

std::string NoRoomForMaps(int room, std::size_t asked) {
  return "目前的設定最多只能有" + std::to_string(MapList::kMaxCount) + "個項目，只能再加入" +
         std::to_string(room) + "個地圖，而指定了" + std::to_string(asked) + "個。";
}

std::string MapNotInRotation(std::string_view map) {
  return "地圖順序檔裡沒有這個項目：" + QuotedName(map);
}

namespace {

// An empty view means that there is no cause to name, and ProblemText then shows the bare error
// code.
std::string_view IoCauseText(platform::IoCause cause) {
  switch (cause) {
    case platform::IoCause::Unnamed:
      return {};
    case platform::IoCause::NoPermission:
      return "沒有權限";
    case platform::IoCause::DiskFull:
      return "磁碟空間不足";
    case platform::IoCause::ReadOnlyDisk:
      return "磁碟是唯讀的";
    case platform::IoCause::NotFound:
      return "找不到檔案或資料夾";
    case platform::IoCause::InUse:
      return "檔案正被其他程式使用";
    case platform::IoCause::DiskFailure:
      return "磁碟讀寫錯誤";
    case platform::IoCause::IsFolder:
      return "那裡是資料夾，不是檔案";
    case platform::IoCause::FileOnTheWay:
      return "路徑中有一段是檔案，不是資料夾";
    case platform::IoCause::NotAFile:
      return "那裡不是一般的檔案";
    case platform::IoCause::LinkLoop:
      return "符號連結太多層或形成迴圈";
    case platform::IoCause::TooLarge:
      return "檔案太大";
    case platform::IoCause::OutOfMemory:
      return "記憶體不足";
  }
  return {};
}

}  // namespace

// A problem without a system error is its sentence alone. Otherwise a last line follows: code 13
// with the cause NoPermission gives "(系統錯誤碼 13：沒有權限)", and without a cause "(系統錯誤碼 13)".
std::string ProblemText(const Problem& problem) {
  std::string text = Sentence(problem);
  if (!problem.io) return text;
  text += "\n(系統錯誤碼 " + std::to_string(problem.io->code);
  if (const std::string_view cause = IoCauseText(platform::CauseOf(problem.io->code));
      !cause.empty()) {
    (text += "：") += cause;
  }
  return text + ")";
}

// A blank line stands between two problems, with none before the first or after the last; an empty
// list gives an empty text.
std::string ProblemsText(const Problems& problems) {
  std::string text;
  for (std::size_t i = 0; i < problems.size(); ++i) {
    if (i > 0) text += "\n\n";
    text += ProblemText(problems[i]);
  }
  return text;
}

// Many of the texts say how far the harm reaches, to the entry itself or to those after it, so
// neighbouring faults are not interchangeable. None gives an empty view, as does a value without a
// case.
std::string_view ServerFaultText(ServerFault fault) {
  switch (fault) {
    case ServerFault::None:
      return {};
    case ServerFault::Unwritable:
      return "系統的字碼無法寫入這個項目，地圖順序檔無法存檔";
    case ServerFault::LostAfterStop:
      return "伺服器在前面的項目就停止讀取，不會播放這個項目";
    case ServerFault::StopsReading:
      return "空的引號 \"\" 會讓伺服器停止讀取，之後的項目都不會播放";
    case ServerFault::NulByte:
      return "含有 NUL 字元，伺服器讀到這裡就停止，之後的項目都不會播放";
    case ServerFault::InsideQuotes:
      return "被前面項目沒有結束的引號包了進去，伺服器不會當成地圖";
    case ServerFault::OpensQuotes:
      return "引號在這一行沒有結束：伺服器會把後面的項目也讀進這個引號裡";
    case ServerFault::Swallowed:
      return "被前面的項目吞掉：伺服器把它當成前一張地圖的規則，不會播放";
    case ServerFault::Comment:
      return "註解行，伺服器會略過";
    // SplitLines ends a line at a lone CR as well, while the server, as the text says, takes only
    // LF. Two entries here can therefore be one line there, which is what this fault and
    // LineRunsOn tell.
    case ServerFault::InsideComment:
      return "和前面的 // 註解在同一行（伺服器只把 LF 當成換行），伺服器會略過";
    case ServerFault::Blank:
      return "沒有地圖名稱，伺服器會略過";
    case ServerFault::TokenTooLong:
      return "含有 1500 位元組以上的字串，超過伺服器的緩衝區";
    case ServerFault::NotAComment:
      return "; 和 # 不是註解：伺服器會把這些字當成地圖名稱";
    case ServerFault::SplitByHighByte:
      return "含有中文等非 ASCII 字元：伺服器把它們當成空白，地圖名稱會被切斷";
    case ServerFault::SplitByOneCharacter:
      return "含有 { } ( ) ' , 其中之一：伺服器把它當成單獨的字，地圖名稱會被切斷";
    case ServerFault::NameHoldsSpace:
      return "地圖名稱含有空白：伺服器只讀到空白之前的部分，不會播放這張地圖";
    case ServerFault::SeveralNames:
      return "一行有好幾個地圖名稱，伺服器會分開讀取";
    case ServerFault::NameCut:
      return "地圖名稱超過 31 位元組，伺服器會截斷";
    case ServerFault::BrokenAtChange:
      return "地圖名稱含有空白或分號等字元，換地圖 (changelevel) 時會出錯";
    case ServerFault::BspSuffix:
      return "地圖名稱不必加上 .bsp：伺服器會再加一次 .bsp，找不到這張地圖";
    case ServerFault::NotInstalled:
      return "maps 資料夾裡沒有這張地圖，伺服器會略過";
    case ServerFault::SwallowsNext:
      return "名稱後面還有文字（例如 // 註解）：伺服器會把下一個項目當成這張地圖的規則";
    case ServerFault::LineRunsOn:
      return "這一行以單獨的 CR 結束，伺服器只把 LF "
             "當成換行：會把下一個項目當成這張地圖的規則（存檔後就會改成 CR LF）";
    case ServerFault::NotRules:
      return "名稱後面的文字不是 \\鍵\\值 的規則，伺服器會忽略";
    case ServerFault::NoPlayerCount:
      return "minplayers 大於 maxplayers，任何玩家人數都不會播放";
    // Differs from NulByte in that the map of this entry is still played; only the entries after
    // it are lost.
    case ServerFault::PlaysThenStops:
      return "這張地圖會播放，但後面含有 NUL 字元，伺服器讀到這裡就停止，之後的項目都不會播放";
  }
  return {};
}

}  // namespace marquell::texts
