#pragma once

#include "core/map_list.h"
#include "core/problem.h"

#include <QString>
#include <QWidget>

#include <optional>
#include <string>

class QCloseEvent;
class QLabel;
class QListView;
class QPlainTextEdit;
class QPushButton;

namespace marquell {
class Form1State;
}

namespace marquell::ui {

// The presets dialog: the ten slots by name and a preview of the chosen one. The caption of
// Command1 carries the mode, "載入設定" for loading and anything else for saving. The dialog is
// built afresh at every opening, reads the settings file again, and enables its opener again
// however it closes.
class Form3 : public QWidget {
  Q_OBJECT

 public:
  // Command14 and Command15 of the main window: disable the opener and show the dialog, to load
  // a slot into the rotation, or to save the rotation into a slot or clear one.
  static void OpenToLoad(Form1State& form1, QWidget* opener);
  static void OpenToSave(Form1State& form1, QWidget* opener);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  Form3(Form1State& form1, QWidget* opener);
  static void Open(Form1State& form1, QWidget* opener, const QString& title, const QString& prompt,
                   const QString& action);

  void List1Click();
  void Command1Click();
  void Command3Click();
  std::optional<Problem> SaveIntoChosen(const std::string& name);

  bool InLoadMode() const;
  int ChosenRow() const;
  void SetPreview(const std::string& text);

  Form1State& form1_;
  QWidget* opener_;
  std::optional<Problem> readProblem_;
  // The slot rows themselves; the list view only shows them.
  MapList list1_{MapList::Sorting::Unsorted};
  QLabel* label1_;
  QPlainTextEdit* text1_;
  QPushButton* command1_;
  QPushButton* command3_;
};

}  // namespace marquell::ui
