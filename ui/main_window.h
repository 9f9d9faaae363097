#pragma once

#include "core/form1_state.h"
#include "core/problem.h"

#include "ui/qt_event_pump.h"

#include <QWidget>

#include <array>
#include <functional>
#include <string_view>

class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;

namespace marquell::ui {

class MapListModel;
class MapListView;

// The main window: the install path, the two lists with their summaries, the buttons of every
// command and the credits band. Its controls show the core's Form1State and hold no state of
// their own; every handler runs one core operation and the window then shows what the core
// says. Creating the window runs start-up with the settings file given (ChooseSettingsFile).
class Form1 : public QWidget {
  Q_OBJECT

 public:
  explicit Form1(std::string settingsPath, QWidget* parent = nullptr);
  ~Form1() override;

  // The state that the dialogs read and write (the install path, the rotation, the settings).
  Form1State& State();

  // Runs one operation on the state as a handler of this window does: both lists show its
  // changes once, when it ends. Gives what went wrong, for the caller to show.
  Problems Run(const std::function<Problems(Form1State&)>& operation);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void BuildControls();
  void SetTabOrder();
  void WireCommands();
  void ShowControl(Control control);
  // Runs a handler and tells the user what went wrong in it.
  void Handle(const std::function<Problems(Form1State&)>& handler);
  void SaveMapCycle();
  void OpenInstallFolderDialog();

  Form1State state_;
  QtEventPump eventPump_;
  Problems startUpProblems_;

  QGroupBox* frame1_ = nullptr;
  QGroupBox* frame3_ = nullptr;
  QFrame* frame2_ = nullptr;
  QLabel* label1_ = nullptr;
  QLabel* label2_ = nullptr;
  QLabel* label3_ = nullptr;
  QLabel* label8_ = nullptr;
  MapListView* list1_ = nullptr;
  MapListView* list2_ = nullptr;
  MapListModel* list1Model_ = nullptr;
  MapListModel* list2Model_ = nullptr;
  QMenu* l1Pop_ = nullptr;
  QMenu* l2Pop_ = nullptr;
  // Command1 to Command17 by their number; index 0 is unused.
  std::array<QPushButton*, 18> command_{};
};

}  // namespace marquell::ui
