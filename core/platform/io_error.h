#pragma once

namespace marquell::platform {

// The step of a file operation that failed, and the system's own error number for it (errno on
// POSIX, GetLastError on Windows).
enum class IoStep { Open, Read, Create, Write, Flush, Replace, List };

struct IoError {
  IoStep step;
  int code;
};

// What an error number means to the user, for the numbers that a user can act on; the others
// are Unnamed and told by their number alone.
enum class IoCause {
  Unnamed,
  NoPermission,
  DiskFull,
  ReadOnlyDisk,
  NotFound,
  InUse,
  DiskFailure,
  IsFolder,
  FileOnTheWay,
  TooLarge,
  OutOfMemory
};

IoCause CauseOf(int code);

}  // namespace marquell::platform
