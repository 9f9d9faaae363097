#pragma once

#include "ui/utf8.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QRect>
#include <QString>
#include <QWidget>

#include <span>
#include <string_view>
#include <type_traits>

namespace marquell::ui {

// One control of a window as its design gives it: the object name by meaning, the name it had
// in the window's original design, its caption (empty where the window fills it in), its place
// in its parent and its position in the tab order (0 for a control that Tab does not reach).
struct ControlRow {
  std::u16string_view objectName;
  std::string_view originalName;
  std::string_view caption;
  QRect geometry;
  int tabPosition;
};

// The controls of each window.
std::span<const ControlRow> MainWindowControls();
std::span<const ControlRow> InstallFolderDialogControls();
std::span<const ControlRow> PresetsDialogControls();
std::span<const ControlRow> PresetNameDialogControls();

// The control of that object name in the table; a name that the table lacks is a fault of the
// window's code, so it aborts.
const ControlRow& FindControlRow(std::span<const ControlRow> table, std::u16string_view objectName);

// Gives the widget its object name, place and caption from the table, and returns it.
template <typename Widget>
Widget* Place(Widget* widget, std::span<const ControlRow> table, std::u16string_view objectName) {
  const ControlRow& row = FindControlRow(table, objectName);
  widget->setObjectName(FromUtf16(row.objectName));
  widget->setGeometry(row.geometry);
  const QString caption = FromUtf8(row.caption);
  if constexpr (std::is_base_of_v<QGroupBox, Widget>) {
    widget->setTitle(caption);
  } else if constexpr (std::is_base_of_v<QAbstractButton, Widget>) {
    widget->setText(caption);
  } else if constexpr (std::is_base_of_v<QLabel, Widget>) {
    widget->setTextFormat(Qt::PlainText);
    widget->setText(caption);
  }
  return widget;
}

// Links the controls of the window that Tab reaches in the table's tab order.
void SetTabOrder(QWidget& window, std::span<const ControlRow> table);

}  // namespace marquell::ui
