#pragma once

namespace marquell::platform {

// The step of a file operation that failed, and the system's own error number for it (errno on
// POSIX, GetLastError on Windows).
enum class IoStep { Open, Read, Create, Write, Flush, Replace, List };

struct IoError {
  IoStep step;
  int code;
};

}  // namespace marquell::platform
