/*
 * Sorts Windows error numbers into the causes of IoCause, several numbers to one cause where they
 * tell the user the same thing. It keeps no state, and a number without a case ends as Unnamed.
 * IsFolder and NotAFile have no case here.
 */
#include "core/platform/io_error.h"

#include <windows.h>

namespace marquell::platform {

IoCause CauseOf(int code) {
  // IoError keeps the number as an int, while the ERROR_ constants compare as DWORD.
  switch (static_cast<DWORD>(code)) {
    case ERROR_ACCESS_DENIED:
      return IoCause::NoPermission;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return IoCause::DiskFull;
    case ERROR_WRITE_PROTECT:
      return IoCause::ReadOnlyDisk;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return IoCause::NotFound;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return IoCause::InUse;
    case ERROR_CRC:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
      return IoCause::DiskFailure;
    case ERROR_DIRECTORY:
      return IoCause::FileOnTheWay;
    case ERROR_CANT_RESOLVE_FILENAME:
      return IoCause::LinkLoop;
    case ERROR_FILE_TOO_LARGE:
      return IoCause::TooLarge;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return IoCause::OutOfMemory;
    default:
      return IoCause::Unnamed;
  }
}

}  // namespace marquell::platform
