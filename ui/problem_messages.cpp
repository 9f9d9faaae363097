#include "ui/problem_messages.h"

#include <QMessageBox>

namespace marquell::ui {

void ShowProblem(QWidget* parent, const Problem& problem) {
  const QString path = QString::fromStdString(problem.path);
  QString text;
  switch (problem.kind) {
    case ProblemKind::SettingsUnreadable:
      text = QStringLiteral("無法讀取設定檔：%1").arg(path);
      break;
    case ProblemKind::SettingsUnwritable:
      text = QStringLiteral("無法寫入設定檔：%1").arg(path);
      break;
    default:
      text =
          QStringLiteral("設定檔無法存入這段文字：%1").arg(QString::fromStdString(problem.detail));
      break;
  }
  QMessageBox::warning(parent, QStringLiteral("Marquell"), text);
}

}  // namespace marquell::ui
