#pragma once

#include "core/problem.h"

#include <optional>

namespace marquell {

class EditorState;

// Replaces the rotation with the non-empty lines of the rotation file, in file order, then
// refreshes its count. A file that cannot be read leaves the rotation as it was. Lines past the
// list's bound are left out and told (MapCycleTooLong), and noted as RotationLeftOut.
Problems LoadMapCycle(EditorState& editor);

// Replaces the rotation file with the entries of the rotation, each followed by CR LF. The
// question before it is the window's to ask. Nothing is written when an entry cannot be held by
// the code page, when the rotation still holds a part of a cut read of a longer file
// (RotationLeftOut), or when the file cannot be replaced; the old file then stays whole.
std::optional<Problem> WriteMapCycle(const EditorState& editor);

}  // namespace marquell
