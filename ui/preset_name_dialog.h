#pragma once

#include "core/problem.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>

class QLineEdit;
class QPushButton;

namespace marquell::ui {

// The preset name dialog of the presets dialog in save mode: the name under which the rotation
// is saved, pre-filled with the slot's name and all of it selected. A name never holds ",".
class PresetNameDialog : public QWidget {
  Q_OBJECT

 public:
  // Saves under the name. A problem means that nothing was saved; it is told, and the dialog
  // stays open so that the name can be changed or the save given up.
  using Save = std::function<std::optional<Problem>(const std::string& name)>;

  // The name is the core's text, which may hold bytes that did not decode: left as it is, it is
  // saved as it was, not as the marks that show those bytes.
  PresetNameDialog(std::string name, Save save);

 private:
  void CleanName();
  void SaveUnderName();

  std::string name_;
  Save save_;
  QLineEdit* nameEdit_ = nullptr;
  QPushButton* okButton_ = nullptr;
};

}  // namespace marquell::ui
