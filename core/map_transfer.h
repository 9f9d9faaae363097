#pragma once

#include "core/problem.h"

#include <optional>

namespace marquell {

class Form1State;
class MapList;

// The commands that move maps from the available maps (List1) into the rotation (List2) and
// out of it. Those that change List2 end with ShowList2Count.

// Appends the selected rows of List1 to List2 in List1's order, selecting exactly them. What
// would take List2 past its bound is not added, and the problem says how much was left out.
std::optional<Problem> AddSelected(Form1State& form);
// As AddSelected, for every row of List1 that is not a warning row.
std::optional<Problem> AddAll(Form1State& form);
// Removes the selected entries of List2; an empty List2 is left alone without a refresh.
void RemoveSelected(Form1State& form);
void RemoveAll(Form1State& form);

// Sets or clears every flag of one list; nothing is refreshed.
void SelectAll(MapList& list);
void SelectNone(MapList& list);

}  // namespace marquell
