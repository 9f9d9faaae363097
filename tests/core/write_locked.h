#pragma once

#include <filesystem>

namespace marquell::testing {

// While it lives, the file or folder may not be written: it is immutable for root, whom
// permissions do not stop, and without write permission for anyone else. A folder so locked
// takes no new file. Locked() is false where the file system keeps no immutable flag.
class WriteLocked {
 public:
  explicit WriteLocked(const std::filesystem::path& path);
  ~WriteLocked();
  WriteLocked(const WriteLocked&) = delete;
  WriteLocked& operator=(const WriteLocked&) = delete;

  bool Locked() const { return locked_; }

 private:
  std::filesystem::path path_;
  int descriptor_ = -1;
  int flags_ = 0;
  bool immutable_ = false;
  bool locked_ = false;
};

}  // namespace marquell::testing
