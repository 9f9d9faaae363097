#pragma once

#include "core/problem.h"

#include <optional>
#include <string>

namespace marquell {

class EditorState;

// Replaces the rotation with the non-empty lines of the rotation file, in file order, then
// refreshes its count. A file that cannot be read leaves the rotation as it was. Lines past the
// list's bound are left out and told (MapCycleTooLong), and noted as RotationLeftOut.
Problems LoadMapCycle(EditorState& editor);
// The same, keeping a copy of the bytes read in bytesRead (empty when none could be read), for a
// reading of the file as it lies on the disk.
Problems LoadMapCycleKeepingBytes(EditorState& editor, std::string& bytesRead);

// Why the rotation cannot be saved as it is, before anything is written: an entry that the code
// page cannot hold, an entry holding a line break (which the file would read back as two), or a
// rotation that still holds a part of a cut read of a longer file (RotationLeftOut).
std::optional<Problem> MapCycleSaveRefusal(const EditorState& editor);
// Replaces the rotation file with the entries of the rotation, each followed by CR LF, behind
// the byte-order mark that the file began with when it was read (MapCycleByteOrderMark). The
// question before it is the window's to ask. Nothing is written when the save is refused
// (MapCycleSaveRefusal) or when the file cannot be replaced; the old file then stays whole, but
// for a write in place whose old bytes could not be written back (IoStep::Restore). The
// file as the write left it is then the one that MapCycleChangeSinceRead compares with.
std::optional<Problem> WriteMapCycle(EditorState& editor);

// What another program has done to the rotation file since the tool last read or wrote it, which
// a save would put the rotation over: written it or put another thing in its place (Written),
// or removed it (Removed).
enum class MapCycleChange { None, Written, Removed };
MapCycleChange MapCycleChangeSinceRead(const EditorState& editor);

}  // namespace marquell
