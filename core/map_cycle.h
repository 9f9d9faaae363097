#pragma once

#include "core/problem.h"

#include <optional>

namespace marquell {

class Form1State;

// Replaces List2 with the non-empty lines of the rotation file, in file order, then refreshes
// its summary. A file that cannot be read leaves List2 as it was. Lines past the list's bound
// are left out and told (MapCycleTooLong), and List2LeftOut counts them.
Problems LoadMapCycle(Form1State& form);

// Replaces the rotation file with the entries of List2, each followed by CR LF. The question
// before it is the window's to ask. Nothing is written when an entry cannot be held by the code
// page, when List2 holds a part of a cut load of a longer file (List2LeftOut), or when the file
// cannot be replaced; the old file then stays whole.
std::optional<Problem> WriteMapCycle(const Form1State& form);

}  // namespace marquell
