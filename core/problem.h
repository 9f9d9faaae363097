#pragma once

#include "core/platform/io_error.h"

#include <optional>
#include <string>
#include <vector>

namespace marquell {

// What went wrong with a file, as the tool tells it to the user; texts::ProblemText words it.
enum class ProblemKind {
  SettingsUnreadable,
  SettingsUnwritable,
  // A text for the settings file holds bytes that did not decode (a name typed in a terminal of
  // another code set), which no form of the file can hold as text: nothing was written.
  SettingsNotEncodable,
  // A text meant for one line of the settings file holds a line break, which would cut its
  // record in two: nothing was written. The detail is the text.
  SettingsLineBreak,
  MapCycleUnreadable,
  MapCycleUnwritable,
  MapCycleNotEncodable,
  // A rotation entry holds a line break (a map file may be so named), which the file would give
  // back as two entries: nothing was written. The detail is the entry.
  MapCycleLineBreak,
  MapCycleTooLong,
  MapsFolderUnreadable,
  MapsFolderTooLarge,
  // An add that would take the rotation past the list's bound: what fits was added.
  RotationFull,
  // A preset cannot be saved from an empty rotation.
  RotationEmpty,
  // A rotation entry holds ",", which a preset record cannot tell from the separator of its
  // maps: nothing was stored. The detail is the entry.
  PresetEntryHoldsComma,
  // The settings file could not be read when it was last read, so it is not written over:
  // the change was not stored.
  SettingsNotRead,
  // The rotation holds the front of a rotation file longer than the list can hold, so saving it
  // would drop the rest of that file: nothing was written. The detail is the number of entries
  // left.
  MapCycleSaveWouldDrop,
  // A preset slot holds more maps than the rotation can, so loading it would give a list cut
  // short: the rotation was left as it was. The detail is the number of the slot's maps.
  PresetTooLong,
  // A preset slot's maps hold bytes that the code set did not decode: the settings file was
  // written in another one (a Big5 file read in UTF-8), and its empty mark would be loaded as a
  // map. The rotation was left as it was. The detail is the code set's name.
  PresetInAnotherCodeSet,
  // A rotation entry holds bytes that the code set did not decode (a rotation file written in
  // another one), which a preset would hold as no map name of this code set: nothing was stored.
  // The detail is the entry.
  PresetEntryNotDecoded,
  // The settings file holds bytes that the code set did not decode (in its presets, or as its
  // placeholder of no install path), so it was written in another one, and text of this one
  // written beside them would make it a file of two: nothing was stored. The detail is the code
  // set's name.
  SettingsInAnotherCodeSet,
};

struct Problem {
  ProblemKind kind;
  std::string path;
  // The failed system call, where one failed.
  std::optional<platform::IoError> io;
  // The text that the code page cannot hold, or the number of entries that did not fit.
  std::string detail;
};

using Problems = std::vector<Problem>;

inline void Append(Problems& problems, std::optional<Problem> problem) {
  if (problem) problems.push_back(std::move(*problem));
}

inline void Append(Problems& problems, Problems more) {
  for (Problem& problem : more) problems.push_back(std::move(problem));
}

}  // namespace marquell
