#pragma once

#include <filesystem>

namespace marquell::testing {

// While it lives, the file may not be written, not even by root: read-only for anyone but root,
// immutable for root, whom no permission stops. Made() is false where that cannot be done (a
// file system that keeps no immutable flag).
class UnwritableFile {
 public:
  explicit UnwritableFile(const std::filesystem::path& file);
  ~UnwritableFile();
  UnwritableFile(const UnwritableFile&) = delete;
  UnwritableFile& operator=(const UnwritableFile&) = delete;

  bool Made() const { return made_; }

 private:
  int descriptor_ = -1;
  int flags_ = 0;
  bool immutable_ = false;
  bool made_ = false;
};

}  // namespace marquell::testing
