#pragma once

#include <cstdint>

namespace marquell {

class MapList;

// The commands that reorder the rotation without adding or removing maps. None of them
// refreshes a count.

// Each selected entry changes place with the one above (below), scanning in the direction of
// the move, so a run of selected entries moves as a block.
void MoveSelectedUp(MapList& rotation);
void MoveSelectedDown(MapList& rotation);
// Ascending with letter case ignored, entries that compare equal in their old order; a list of
// fewer than two entries is left alone.
void SortAscending(MapList& rotation);
// The exact reverse of the ascending order; an empty list is left alone.
void SortDescending(MapList& rotation);
// Puts the entries in a random order, every order equally likely, with a generator seeded
// afresh at every call.
void SortRandom(MapList& rotation);
// The same shuffle from a given seed, which gives the same order for the same list every time.
void SortRandom(MapList& rotation, std::uint64_t seed);

}  // namespace marquell
