/*
 * Holds the main window's values and tells one observer of real changes: the setters go through
 * SetText or SetFlag, which ignore a value already held. SetLabel1 goes on to the path check even
 * when its text is unchanged, so assigning the same path again repeats the check.
 */
#include "core/form1_state.h"

#include "core/install_path.h"

#include <utility>

namespace marquell {

namespace {

bool SameFailure(const Problem& a, const Problem& b) {
  // The first half makes both sides have an io part or both lack one, so b.io is read only where
  // it exists.
  const bool sameIo = a.io.has_value() == b.io.has_value() &&
                      (!a.io || (a.io->step == b.io->step && a.io->code == b.io->code));
  return a.kind == b.kind && a.path == b.path && sameIo && a.detail == b.detail;
}

}  // namespace

Form1State::Form1State() : label2_("可用的地圖："), label3_("目前的設定：") {}

const std::string& Form1State::Label1() const { return label1_; }

Problems Form1State::SetLabel1(std::string text) {
  SetText(label1_, std::move(text), Control::Label1);
  return CheckInstallPath(*this);
}

void Form1State::UseInstallPath(std::string path) {
  SetText(label1_, std::move(path), Control::Label1);
}

const std::string& Form1State::Label2() const { return label2_; }
void Form1State::SetLabel2(std::string text) { SetText(label2_, std::move(text), Control::Label2); }
const std::string& Form1State::Label3() const { return label3_; }
void Form1State::SetLabel3(std::string text) { SetText(label3_, std::move(text), Control::Label3); }
const std::string& Form1State::Label8() const { return label8_; }
void Form1State::SetLabel8(std::string text) { SetText(label8_, std::move(text), Control::Label8); }

bool Form1State::Frame2Visible() const { return frame2Visible_; }
void Form1State::SetFrame2Visible(bool visible) {
  SetFlag(frame2Visible_, visible, Control::Frame2);
}
bool Form1State::Command11Enabled() const { return command11Enabled_; }
void Form1State::SetCommand11Enabled(bool enabled) {
  SetFlag(command11Enabled_, enabled, Control::Command11);
}
bool Form1State::Command15Enabled() const { return command15Enabled_; }
void Form1State::SetCommand15Enabled(bool enabled) {
  SetFlag(command15Enabled_, enabled, Control::Command15);
}

std::optional<Problem> Form1State::TellStoreProblemOnce(std::optional<Problem> problem) {
  if (!problem) {
    // A success forgets the last failure, so the same failure is told again if it comes back
    // later.
    toldStoreProblem_.reset();
    return std::nullopt;
  }
  // Only the latest failure is remembered: the run A, A, B, A is told as A, B, A.
  if (toldStoreProblem_ && SameFailure(*toldStoreProblem_, *problem)) return std::nullopt;
  toldStoreProblem_ = problem;
  return problem;
}

void Form1State::SetObserver(Observer observer) { observer_ = std::move(observer); }

void Form1State::SetText(std::string& field, std::string text, Control control) {
  // An observer that writes the shown value back ends here instead of calling itself without end.
  if (field == text) return;
  field = std::move(text);
  // Called after the field is assigned, so an observer that reads the getter sees the new value.
  if (observer_) observer_(control);
}

void Form1State::SetFlag(bool& field, bool value, Control control) {
  if (field == value) return;
  field = value;
  if (observer_) observer_(control);
}

}  // namespace marquell
