#include "core/texts.h"

namespace marquell::texts {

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
    case ServerFault::Swallowed:
      return "被上一個項目吞掉：伺服器把它當成上一張地圖的規則，不會播放";
    case ServerFault::Comment:
      return "註解行，伺服器會略過";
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
    case ServerFault::SeveralNames:
      return "一行有好幾個地圖名稱，伺服器會分開讀取";
    case ServerFault::NameCut:
      return "地圖名稱超過 31 位元組，伺服器會截斷";
    case ServerFault::BrokenAtChange:
      return "地圖名稱含有空白或分號等字元，換地圖 (changelevel) 時會出錯";
    case ServerFault::NotInstalled:
      return "maps 資料夾裡沒有這張地圖，伺服器會略過";
    case ServerFault::SwallowsNext:
      return "名稱後面還有文字（例如 // 註解）：伺服器會把下一個項目當成這張地圖的規則";
    case ServerFault::NotRules:
      return "名稱後面的文字不是 \\鍵\\值 的規則，伺服器會忽略";
    case ServerFault::NoPlayerCount:
      return "minplayers 大於 maxplayers，任何玩家人數都不會播放";
  }
  return {};
}

}  // namespace marquell::texts
