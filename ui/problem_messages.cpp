/*
 * Turns problems into the text of a modal warning box. A switch on the kind picks the sentence and
 * fills in the path or detail, a system error code follows where there is one, and the texts of a
 * list are joined with a blank line between them. The single box at the end blocks the caller
 * until it is closed.
 */
#include "ui/problem_messages.h"

#include "core/map_list.h"

#include <QMessageBox>
#include <QPushButton>
#include <QStringList>

namespace marquell::ui {

using namespace Qt::StringLiterals;

namespace {

QString Utf8(const std::string& text) { return QString::fromStdString(text); }

// What detail holds depends on the kind: the offending text or map name for some, for others a
// count already written as text, such as "3" for entries left out.
QString Sentence(const Problem& problem) {
  const QString path = Utf8(problem.path);
  const QString detail = Utf8(problem.detail);
  const QString bound = QString::number(MapList::kMaxCount);
  switch (problem.kind) {
    case ProblemKind::SettingsUnreadable:
      return u"無法讀取設定檔：\n%1"_s.arg(path);
    case ProblemKind::SettingsUnwritable:
      return u"無法寫入設定檔，變更沒有存入檔案：\n%1"_s.arg(path);
    case ProblemKind::SettingsNotEncodable:
      // Both values go through one arg call, which fills the places in a single pass; chained
      // calls would also replace a "%2" that stands inside the detail.
      return u"設定檔沒有寫入，因為這段文字無法以系統的字碼存檔：\n%1\n%2"_s.arg(detail, path);
    case ProblemKind::SettingsLineBreak:
      return u"設定檔沒有寫入，因為這段文字含有換行，而設定檔的每一項設定只能占一行：\n「%1」\n%2"_s
          .arg(detail, path);
    case ProblemKind::MapCycleUnreadable:
      return u"無法讀取地圖順序檔，目前的設定沒有變更：\n%1"_s.arg(path);
    case ProblemKind::MapCycleUnwritable:
      return u"無法寫入地圖順序檔，檔案沒有變更：\n%1"_s.arg(path);
    case ProblemKind::MapCycleNotEncodable:
      return u"地圖順序檔沒有寫入，因為這個地圖名稱無法以系統的字碼存檔：\n%1"_s.arg(detail);
    case ProblemKind::MapCycleTooLong:
      return u"地圖順序檔超過%1個項目，有%2個項目沒有載入：\n%3"_s.arg(bound, detail, path);
    case ProblemKind::MapsFolderUnreadable:
      return u"無法讀取地圖資料夾：\n%1"_s.arg(path);
    case ProblemKind::MapsFolderTooLarge:
      return u"地圖資料夾裡的地圖超過%1個，有%2個地圖沒有列出：\n%3"_s.arg(bound, detail, path);
    case ProblemKind::RotationFull:
      return u"目前的設定最多只能有%1個項目，有%2個地圖沒有加入。"_s.arg(bound, detail);
    case ProblemKind::RotationEmpty:
      return u"目前的設定沒有任何地圖，無法存為自訂設定。"_s;
    case ProblemKind::PresetEntryHoldsComma:
      return u"這個地圖名稱含有「,」，存入自訂設定後會變成兩個地圖，所以沒有存入：\n%1"_s.arg(
          detail);
    case ProblemKind::SettingsNotRead:
      return u"設定檔無法讀取，為了不蓋掉其中的內容，變更沒有存入檔案：\n%1"_s.arg(path);
    case ProblemKind::MapCycleSaveWouldDrop:
      return u"地圖順序檔超過%1個項目，儲存會刪去沒有載入的%2個項目，所以檔案沒有寫入：\n%3"_s.arg(
          bound, detail, path);
  }
  // A kind without a case gives an empty sentence, so its message is at most the error code.
  return {};
}

}  // namespace

QString ProblemText(const Problem& problem) {
  QString text = Sentence(problem);
  if (problem.io) text += u"\n(系統錯誤碼 %1)"_s.arg(problem.io->code);
  return text;
}

void ShowProblems(QWidget* parent, const Problems& problems) {
  if (problems.empty()) return;
  QStringList texts;
  for (const Problem& problem : problems) texts.append(ProblemText(problem));
  ShowWarning(parent, texts.join(u"\n\n"_s));
}

void ShowWarning(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::Warning, u"Marquell v1.0"_s, text, QMessageBox::NoButton, parent);
  box.setObjectName(u"ProblemBox"_s);
  QPushButton* ok = box.addButton(u"確定"_s, QMessageBox::AcceptRole);
  box.setDefaultButton(ok);
  // Escape and closing the box count as pressing this button.
  box.setEscapeButton(ok);
  box.exec();
}

}  // namespace marquell::ui
