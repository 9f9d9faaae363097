#pragma once

#include "core/map_list.h"
#include "core/problem.h"
#include "core/settings_file.h"

#include "ui/map_list_model.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <string>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace marquell::ui {

// The presets dialog: the ten slots by name and a preview of the chosen one, to load a slot into
// the rotation, or to save the rotation into a slot or clear one. A fresh dialog is made at
// every opening and reads the settings file again; the slot rows are a list of the core, which
// the list view only shows.
class PresetsDialog : public QWidget {
  Q_OBJECT

 public:
  enum class Mode { Load, Save };
  // Replaces the rotation with the slot's maps and refreshes its count; false where the load was
  // refused, which it has told.
  using LoadSlotIntoRotation = std::function<bool(int slot)>;

  // The settings are read again here and rewritten by every save and clear; the rotation is
  // what a save stores. Loading goes through loadSlot alone.
  PresetsDialog(Mode mode, Settings& settings, const MapList& rotation,
                LoadSlotIntoRotation loadSlot);

  // What went wrong in reading the settings file, to tell once the dialog shows.
  Problems ReadProblems() const;

 private:
  void ShowChosenSlot();
  void UseChosenSlot();
  void ClearChosenSlot();
  std::optional<Problem> SaveIntoChosen(const std::string& name);

  int ChosenRow() const;
  // Every row from the settings, which a save or a clear reads again from the file.
  void ShowSlotNames();
  void SetPreview(std::string_view text);

  Mode mode_;
  Settings& settings_;
  const MapList& rotation_;
  LoadSlotIntoRotation loadSlot_;
  Problems readProblems_;
  // The model reads the slot rows until it is gone, so it comes after them.
  MapList slots_{MapList::Sorting::Unsorted};
  MapListModel slotsModel_{slots_, nullptr};
  QPlainTextEdit* previewText_ = nullptr;
  QPushButton* slotButton_ = nullptr;
  QPushButton* clearSlotButton_ = nullptr;
};

}  // namespace marquell::ui
