#include "core/platform/io_error.h"

#include <cerrno>

namespace marquell::platform {

IoCause CauseOf(int code) {
  switch (code) {
    case EACCES:
    case EPERM:
      return IoCause::NoPermission;
    case ENOSPC:
    case EDQUOT:
      return IoCause::DiskFull;
    case EROFS:
      return IoCause::ReadOnlyDisk;
    case ENOENT:
      return IoCause::NotFound;
    case EBUSY:
    case ETXTBSY:
      return IoCause::InUse;
    case EIO:
      return IoCause::DiskFailure;
    case EISDIR:
      return IoCause::IsFolder;
    case ENOTDIR:
      return IoCause::FileOnTheWay;
    case EFBIG:
      return IoCause::TooLarge;
    case ENOMEM:
      return IoCause::OutOfMemory;
    default:
      return IoCause::Unnamed;
  }
}

}  // namespace marquell::platform
