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
    // The file layer's own answer for what is not a regular file, and fsync's for a pipe.
    case EINVAL:
      return IoCause::NotAFile;
    case ELOOP:
      return IoCause::LinkLoop;
    case EFBIG:
      return IoCause::TooLarge;
    case ENOMEM:
      return IoCause::OutOfMemory;
    default:
      return IoCause::Unnamed;
  }
}

}  // namespace marquell::platform
