/*
 * Keeps the editor's plain fields and tells one observer when a shown value really changes. The
 * text and flag setters pass through SetText and SetFlag, which store before they call, so an
 * observer that reads the field back finds the new value. What is noted about the rotation file is
 * stored without telling. The install path decides which maps folder is read, so it has to be set
 * before a listing is asked for.
 */
#include "core/editor_state.h"

#include "core/install_path.h"
#include "core/texts.h"

#include <utility>

namespace marquell {

namespace {

bool SameFailure(const Problem& a, const Problem& b) {
  // Once both are known to agree on holding a value, testing a.io alone makes both dereferences
  // valid; two problems without one match here.
  const bool sameIo = a.io.has_value() == b.io.has_value() &&
                      (!a.io || (a.io->step == b.io->step && a.io->code == b.io->code));
  return a.kind == b.kind && a.path == b.path && sameIo && a.detail == b.detail;
}

}  // namespace

EditorState::EditorState()
    : availableMapsCaption_(texts::kAvailableMapsCaption),
      rotationCaption_(texts::kRotationCaption) {}

const std::string& EditorState::InstallPath() const { return installPath_; }

Problems EditorState::ChangeInstallPathAndReload(std::string path) {
  SetText(installPath_, std::move(path), EditorField::InstallPath);
  // Runs even where SetText found the same path and told nothing, so choosing the same folder
  // again still checks it.
  return CheckInstallPath(*this);
}

void EditorState::UseInstallPath(std::string path) {
  SetText(installPath_, std::move(path), EditorField::InstallPath);
}

int EditorState::RotationLeftOut() const {
  // If a read left out 5 at count 3, this gives 5 while the count stays 3, and 0 once a whole
  // replacement moves it on.
  return rotation.Replacements() == cutRead_ ? rotationLeftOut_ : 0;
}

void EditorState::NoteRotationFileRead(int leftOut) {
  rotationLeftOut_ = leftOut;
  // Taken after the rotation is filled: a count from before that replacement would no longer
  // match, and the entries left out would be forgotten at once.
  cutRead_ = rotation.Replacements();
}

const std::optional<platform::FileStamp>& EditorState::MapCycleStamp() const {
  return mapCycleStamp_;
}

void EditorState::NoteMapCycleStamp(std::optional<platform::FileStamp> stamp) {
  mapCycleStamp_ = stamp;
}

bool EditorState::MapCycleByteOrderMark() const { return mapCycleByteOrderMark_; }
void EditorState::NoteMapCycleByteOrderMark(bool mark) { mapCycleByteOrderMark_ = mark; }

const std::string& EditorState::AvailableMapsCaption() const { return availableMapsCaption_; }
void EditorState::SetAvailableMapsCaption(std::string text) {
  SetText(availableMapsCaption_, std::move(text), EditorField::AvailableMapsCaption);
}
const std::string& EditorState::RotationCaption() const { return rotationCaption_; }
void EditorState::SetRotationCaption(std::string text) {
  SetText(rotationCaption_, std::move(text), EditorField::RotationCaption);
}
const std::string& EditorState::EditorHiddenReason() const { return editorHiddenReason_; }
void EditorState::SetEditorHiddenReason(std::string text) {
  SetText(editorHiddenReason_, std::move(text), EditorField::EditorHiddenReason);
}

bool EditorState::EditorShown() const { return editorShown_; }
void EditorState::SetEditorShown(bool shown) {
  SetFlag(editorShown_, shown, EditorField::EditorShown);
}
bool EditorState::SaveRotationAllowed() const { return saveRotationAllowed_; }
void EditorState::SetSaveRotationAllowed(bool allowed) {
  SetFlag(saveRotationAllowed_, allowed, EditorField::SaveRotationAllowed);
}
bool EditorState::SavePresetAllowed() const { return savePresetAllowed_; }
void EditorState::SetSavePresetAllowed(bool allowed) {
  SetFlag(savePresetAllowed_, allowed, EditorField::SavePresetAllowed);
}

std::optional<Problem> EditorState::TellStoreProblemOnce(std::optional<Problem> problem) {
  if (!problem) {
    // A success forgets the last failure, so the same one is told again if it returns later.
    toldStoreProblem_.reset();
    return std::nullopt;
  }
  if (toldStoreProblem_ && SameFailure(*toldStoreProblem_, *problem)) return std::nullopt;
  // Only the latest failure is kept: A, A, B, A tells A, B and A.
  toldStoreProblem_ = problem;
  return problem;
}

const MapsFolderListing& EditorState::ReadMapsFolderUnlessUnchanged() {
  // As with every field: no news when nothing changed, which spares the window a new reading
  // of the whole rotation each time a list of maps is shown again.
  if (mapsFolder_.ReadUnlessUnchanged(MapsFolderPath(installPath_)) && observer_) {
    observer_(EditorField::InstalledMaps);
  }
  return mapsFolder_;
}

const InstalledMaps& EditorState::InstalledMaps() const { return mapsFolder_.Installed(); }

void EditorState::SetObserver(Observer observer) { observer_ = std::move(observer); }

void EditorState::SetText(std::string& field, std::string text, EditorField changed) {
  if (field == text) return;
  field = std::move(text);
  // Calling an empty std::function throws, hence the test while no observer is set.
  if (observer_) observer_(changed);
}

void EditorState::SetFlag(bool& field, bool value, EditorField changed) {
  if (field == value) return;
  field = value;
  if (observer_) observer_(changed);
}

}  // namespace marquell
