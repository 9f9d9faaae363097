#pragma once

#include "core/problem.h"

#include <optional>

namespace marquell {

class EditorState;
class MapList;

// The commands that move maps from the available maps into the rotation and out of it. Those
// that change the rotation end with ShowRotationCount.

// Appends the selected available maps to the rotation in their order, selecting exactly them.
// What would take the rotation past its bound is not added, and the problem says how much was
// left out.
std::optional<Problem> AddSelected(EditorState& editor);
// As AddSelected, for every available map that is not a warning row.
std::optional<Problem> AddAll(EditorState& editor);
// Removes the selected entries of the rotation; an empty one is left alone without a refresh.
void RemoveSelected(EditorState& editor);
void RemoveAll(EditorState& editor);

// Sets or clears every flag of one list; nothing is refreshed.
void SelectAll(MapList& list);
void SelectNone(MapList& list);

}  // namespace marquell
