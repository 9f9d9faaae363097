/*
 * Makes a file unwritable for a test, through its mode for ordinary users and the immutable flag
 * for root, and puts the old flags back at the end.
 */
#include "unwritable_file.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace marquell::testing {

UnwritableFile::UnwritableFile(const std::filesystem::path& file) {
  if (::geteuid() != 0) {
    made_ = ::chmod(file.c_str(), 0444) == 0;
    return;
  }
  descriptor_ = ::open(file.c_str(), O_RDONLY);
  // Returning here leaves made_ false; the destructor still closes the descriptor.
  if (descriptor_ < 0 || ::ioctl(descriptor_, FS_IOC_GETFLAGS, &flags_) != 0) return;
  int locked = flags_ | FS_IMMUTABLE_FL;
  immutable_ = ::ioctl(descriptor_, FS_IOC_SETFLAGS, &locked) == 0;
  made_ = immutable_;
}

UnwritableFile::~UnwritableFile() {
  if (immutable_) ::ioctl(descriptor_, FS_IOC_SETFLAGS, &flags_);
  if (descriptor_ >= 0) ::close(descriptor_);
}

}  // namespace marquell::testing
