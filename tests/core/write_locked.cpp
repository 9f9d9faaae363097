/*
 * Locks a file or folder against writing for a test and unlocks it at the end, choosing between
 * permissions and the immutable flag by the effective user.
 */
#include "write_locked.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace marquell::testing {

namespace {

namespace fs = std::filesystem;

constexpr fs::perms kWrite =
    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;

}  // namespace

WriteLocked::WriteLocked(const fs::path& path) : path_(path) {
  if (::geteuid() != 0) {
    std::error_code error;
    fs::permissions(path_, kWrite, fs::perm_options::remove, error);
    locked_ = !error;
    return;
  }
  descriptor_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor_ < 0 || ::ioctl(descriptor_, FS_IOC_GETFLAGS, &flags_) != 0) return;
  // The other flags are kept, and flags_ still holds the old set for the destructor.
  int immutable = flags_ | FS_IMMUTABLE_FL;
  immutable_ = ::ioctl(descriptor_, FS_IOC_SETFLAGS, &immutable) == 0;
  locked_ = immutable_;
}

WriteLocked::~WriteLocked() {
  if (immutable_) ::ioctl(descriptor_, FS_IOC_SETFLAGS, &flags_);
  if (descriptor_ >= 0) ::close(descriptor_);
  if (::geteuid() != 0) {
    std::error_code ignored;
    // Only the owner's write permission comes back, whatever group and others had before.
    fs::permissions(path_, fs::perms::owner_write, fs::perm_options::add, ignored);
  }
}

}  // namespace marquell::testing
