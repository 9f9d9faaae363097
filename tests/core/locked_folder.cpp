/*
 * Withdraws write access to a folder in the constructor and restores it in the destructor, by mode
 * bits or by the immutable flag depending on the effective user.
 */
#include "locked_folder.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace marquell::testing {

LockedFolder::LockedFolder(const std::filesystem::path& folder) : folder_(folder) {
  if (::geteuid() != 0) {
    locked_ = ::chmod(folder_.c_str(), 0555) == 0;
    return;
  }
  dir_ = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir_ < 0 || ::ioctl(dir_, FS_IOC_GETFLAGS, &flags_) != 0) return;
  int immutable = flags_ | FS_IMMUTABLE_FL;
  immutable_ = ::ioctl(dir_, FS_IOC_SETFLAGS, &immutable) == 0;
  locked_ = immutable_;
}

LockedFolder::~LockedFolder() {
  // Writes back the flags read before locking, so other flags keep their values.
  if (immutable_) ::ioctl(dir_, FS_IOC_SETFLAGS, &flags_);
  if (dir_ >= 0) ::close(dir_);
  if (::geteuid() != 0) ::chmod(folder_.c_str(), 0755);
}

}  // namespace marquell::testing
