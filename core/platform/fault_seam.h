#pragma once

namespace marquell::platform {

// The steps of the file layer's reads and writes, at which a test can make the system fail.
// Without a hook, which is how the tool runs, every step goes to the system.
enum class FaultPoint {
  // Opening and reading a file whole.
  Read,
  // Listing a folder's entries.
  List,
  // Replacing a file: the temporary file beside it is created, written, flushed and closed,
  // then put in the file's place, then the folder is flushed.
  Create,
  Write,
  Flush,
  Replace,
  FlushFolder,
  // Writing over the file itself, where its folder takes no new file.
  InPlaceOpen,
  InPlaceWrite,
  InPlaceTruncate,
  InPlaceFlush,
  // Writing the old bytes back after one of the three steps before failed.
  InPlaceRestore,
};

// Gives the error number with which the step fails, or 0 to let it run.
using FaultHook = int (*)(FaultPoint point);
// A null hook lets every step run.
void SetFaultHook(FaultHook hook);

// For the file layer: the error number that the hook gives before this step, 0 for none.
int InjectedFault(FaultPoint point);

}  // namespace marquell::platform
