#pragma once

#include "core/installed_maps.h"
#include "core/map_list.h"
#include "core/maps_folder_listing.h"
#include "core/platform/file_system.h"
#include "core/problem.h"
#include "core/settings_file.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace marquell {

// The parts of the editor's state, besides its two lists, that a window shows.
enum class EditorField {
  InstallPath,
  AvailableMapsCaption,
  RotationCaption,
  EditorHiddenReason,
  EditorShown,
  SaveRotationAllowed,
  SavePresetAllowed,
  // Shown by no control, but the marks of the rotation follow it.
  InstalledMaps,
};

// The editor as plain values: the available maps and the rotation, the install path, the
// captions of the two counts, why the editor is hidden, whether it is shown and whether the
// rotation and a preset may be saved, plus the settings table that start-up and the path check
// keep. A window toolkit shows it and is told of every change; it keeps no copy.
class EditorState {
 public:
  using Observer = std::function<void(EditorField)>;

  EditorState();
  EditorState(const EditorState&) = delete;
  EditorState& operator=(const EditorState&) = delete;

  MapList availableMaps{MapList::Sorting::Sorted};
  MapList rotation{MapList::Sorting::Sorted};
  Settings settings;

  // Takes the outcome of a settings write that the tool makes on its own account (a first
  // start, a passing path check) and gives what to tell: a failure the first time, and nothing
  // while the same failure repeats, so that it is not told again at every path check.
  std::optional<Problem> TellStoreProblemOnce(std::optional<Problem> problem);

  // The install path, or the placeholder "(尚未指定)".
  const std::string& InstallPath() const;
  // Shows the path and checks its folder (CheckInstallPath): a folder without a rotation file
  // hides the editor; any other is stored in the settings file, which is rewritten, and both
  // lists are reloaded from it. Gives what went wrong on the way.
  Problems ChangeInstallPathAndReload(std::string path);
  // Takes the install path for this run alone, without the check: for a caller that judges the
  // path itself (JudgeInstallPath) and stores nothing, as the command line does.
  void UseInstallPath(std::string path);

  // The entries of the rotation file that its last read could not fit into the rotation, while
  // the rotation still holds a part of that cut read. While there are any, WriteMapCycle will not
  // put the rotation over the file, which would drop them.
  int RotationLeftOut() const;
  // The one rule for that count: each read of the rotation file sets it to what that read left
  // out, and it ends once nothing of the cut read is left in the rotation, that is once the
  // rotation has been replaced whole since (emptied, or filled from a preset or from the file).
  // An edit that keeps any entry of the cut read (an add, a move, a sort, a removal of some)
  // keeps it.
  void NoteRotationFileRead(int leftOut);

  // The rotation file as the tool last read it into the rotation or wrote it (nothing where
  // there was none), which a save compares with the file on the disk (MapCycleChangeSinceRead).
  const std::optional<platform::FileStamp>& MapCycleStamp() const;
  void NoteMapCycleStamp(std::optional<platform::FileStamp> stamp);
  // Whether the rotation file as last read began with UTF-8's byte-order mark (a file that
  // Notepad saved), which is no part of its first entry and which a save writes back in front.
  bool MapCycleByteOrderMark() const;
  void NoteMapCycleByteOrderMark(bool mark);

  const std::string& AvailableMapsCaption() const;
  void SetAvailableMapsCaption(std::string text);
  const std::string& RotationCaption() const;
  void SetRotationCaption(std::string text);
  const std::string& EditorHiddenReason() const;
  void SetEditorHiddenReason(std::string text);

  bool EditorShown() const;
  void SetEditorShown(bool shown);
  bool SaveRotationAllowed() const;
  void SetSaveRotationAllowed(bool allowed);
  bool SavePresetAllowed() const;
  void SetSavePresetAllowed(bool allowed);

  // Reads the install path's maps folder again unless its last listing still holds (see
  // MapsFolderListing), and tells the installed maps when they changed.
  const MapsFolderListing& ReadMapsFolderUnlessUnchanged();
  // The maps of the maps folder as its last listing found them, which the server's reading of
  // the rotation looks its names up in.
  const marquell::InstalledMaps& InstalledMaps() const;

  // Told of every change of the fields above; the lists have observers of their own.
  void SetObserver(Observer observer);

 private:
  void SetText(std::string& field, std::string text, EditorField changed);
  void SetFlag(bool& field, bool value, EditorField changed);

  std::string installPath_;
  std::string availableMapsCaption_;
  std::string rotationCaption_;
  std::string editorHiddenReason_;
  bool editorShown_ = true;
  bool saveRotationAllowed_ = true;
  bool savePresetAllowed_ = true;
  int rotationLeftOut_ = 0;
  // The rotation's count of whole replacements right after the cut read.
  std::uint64_t cutRead_ = 0;
  std::optional<platform::FileStamp> mapCycleStamp_;
  bool mapCycleByteOrderMark_ = false;
  MapsFolderListing mapsFolder_;
  Observer observer_;
  std::optional<Problem> toldStoreProblem_;
};

}  // namespace marquell
