#pragma once

#include "core/problem.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>

class QCloseEvent;
class QLineEdit;
class QPushButton;

namespace marquell::ui {

// The preset name dialog, opened by the presets dialog in save mode: the name under which the
// rotation is saved, pre-filled and selected, never holding ",". It enables its opener again
// however it closes.
class Form4 : public QWidget {
  Q_OBJECT

 public:
  // Saves under the name; a problem means nothing was saved, and the dialog then stays open.
  using Save = std::function<std::optional<Problem>(const std::string& name)>;

  Form4(const QString& name, Save save, QWidget* opener);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void Text1Change();
  void Command1Click();

  Save save_;
  QWidget* opener_;
  QLineEdit* text1_;
  QPushButton* command1_;
};

}  // namespace marquell::ui
