#pragma once

#include "core/map_list.h"
#include "core/problem.h"
#include "core/settings_file.h"

#include <functional>
#include <optional>
#include <string>

namespace marquell {

// The controls of the main window whose state the core keeps, besides its two lists.
enum class Control { Label1, Label2, Label3, Label8, Frame2, Command11, Command15 };

// The main window's state as plain values under the controls' names: the lists, the captions
// of the labels, the visibility of the editor frame and the enabled flags of the two save
// buttons, plus the settings table that start-up and the path check keep. A window toolkit shows
// it and is told of every change; it keeps no copy.
class Form1State {
 public:
  using Observer = std::function<void(Control)>;

  Form1State();
  Form1State(const Form1State&) = delete;
  Form1State& operator=(const Form1State&) = delete;

  MapList List1{MapList::Sorting::Sorted};
  MapList List2{MapList::Sorting::Sorted};
  Settings settings;
  // The entries of the rotation file that its last load could not fit into List2. While there
  // are any, List2 is a cut of that file, and WriteMapCycle will not put it over the file.
  int list2LeftOut = 0;

  // Takes the outcome of a settings write that the tool makes on its own account (a first
  // start, a passing path check) and gives what to tell: a failure the first time, and nothing
  // while the same failure repeats, so that it is not told again at every path check.
  std::optional<Problem> TellStoreProblemOnce(std::optional<Problem> problem);

  // The install path, or the placeholder "(尚未指定)". Every assignment runs CheckInstallPath
  // before it returns, and gives what went wrong in it.
  const std::string& Label1() const;
  Problems SetLabel1(std::string text);
  // Takes the install path for this run alone, without the check: for a caller that judges the
  // path itself (JudgeInstallPath) and stores nothing, as the command line does.
  void UseInstallPath(std::string path);

  const std::string& Label2() const;
  void SetLabel2(std::string text);
  const std::string& Label3() const;
  void SetLabel3(std::string text);
  const std::string& Label8() const;
  void SetLabel8(std::string text);

  bool Frame2Visible() const;
  void SetFrame2Visible(bool visible);
  bool Command11Enabled() const;
  void SetCommand11Enabled(bool enabled);
  bool Command15Enabled() const;
  void SetCommand15Enabled(bool enabled);

  // Told of every change of the controls above; the lists have observers of their own.
  void SetObserver(Observer observer);

 private:
  void SetText(std::string& field, std::string text, Control control);
  void SetFlag(bool& field, bool value, Control control);

  std::string label1_;
  std::string label2_;
  std::string label3_;
  std::string label8_;
  bool frame2Visible_ = true;
  bool command11Enabled_ = true;
  bool command15Enabled_ = true;
  Observer observer_;
  std::optional<Problem> toldStoreProblem_;
};

}  // namespace marquell
