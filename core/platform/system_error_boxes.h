#pragma once

namespace marquell::platform {

// Keeps the system from asking the user in a box of its own, in the middle of a listing, to
// insert a disk into a drive without media (Windows does unless a program tells it not to): the
// call that touched the drive fails instead, and the tool tells of it in its own words. Called
// once at start; nothing to do on POSIX systems.
void TurnOffSystemErrorBoxes();

}  // namespace marquell::platform
