#pragma once

#include <filesystem>

namespace marquell::testing {

// While it lives, the folder takes no new file: it is immutable for root, whom permissions do not
// stop, and without write permission for anyone else. Locked() is false where the file system
// keeps no immutable flag.
class LockedFolder {
 public:
  explicit LockedFolder(const std::filesystem::path& folder);
  ~LockedFolder();
  LockedFolder(const LockedFolder&) = delete;
  LockedFolder& operator=(const LockedFolder&) = delete;

  bool Locked() const { return locked_; }

 private:
  std::filesystem::path folder_;
  int dir_ = -1;
  int flags_ = 0;
  bool immutable_ = false;
  bool locked_ = false;
};

}  // namespace marquell::testing
