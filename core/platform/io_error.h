#pragma once

namespace marquell::platform {

// The step of a file operation that failed, and the system's own error number for it (errno on
// POSIX, GetLastError on Windows). Restore: a write over the file itself failed, and so did
// writing its old bytes back, so the file may hold a mix of both; the number is the write's.
enum class IoStep { Open, Read, Create, Write, Flush, Replace, List, Restore };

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
  // A pipe, a socket or a device where a file belongs.
  NotAFile,
  LinkLoop,
  TooLarge,
  OutOfMemory
};

IoCause CauseOf(int code);

}  // namespace marquell::platform
