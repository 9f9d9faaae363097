#pragma once

#include "core/map_list.h"
#include "core/problem.h"

#include <QString>
#include <QWidget>

#include <optional>
#include <string>

class QCloseEvent;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace marquell {
class Form1State;
}

namespace marquell::ui {

class MapListModel;

// The presets dialog: the ten slots by name and a preview of the chosen one. The caption of
// Command1 carries the mode, "載入設定" for loading and any other for saving. A fresh dialog is
// made at every opening and reads the settings file again; the slot rows are a list of the
// core, which the list view only shows.
class Form3 : public QWidget {
  Q_OBJECT

 public:
  // Command14 and Command15 of the main window: the dialog opens over the opener, which takes
  // no input until the dialog is gone, to load a slot into the rotation, or to save the
  // rotation into a slot or clear one.
  static void OpenToLoad(Form1State& form1, QWidget& opener);
  static void OpenToSave(Form1State& form1, QWidget& opener);

  ~Form3() override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  explicit Form3(Form1State& form1);
  static void Open(Form1State& form1, QWidget& opener, const QString& title, const QString& prompt,
                   const QString& action);

  void List1Click();
  void Command1Click();
  void Command3Click();
  std::optional<Problem> SaveIntoChosen(const std::string& name);

  bool InLoadMode() const;
  int ChosenRow() const;
  void SetPreview(const std::string& text);

  Form1State& form1_;
  std::optional<Problem> readProblem_;
  MapList list1_{MapList::Sorting::Unsorted};
  MapListModel* list1Model_ = nullptr;
  QLabel* label1_ = nullptr;
  QPlainTextEdit* text1_ = nullptr;
  QPushButton* command1_ = nullptr;
  QPushButton* command3_ = nullptr;
};

}  // namespace marquell::ui
