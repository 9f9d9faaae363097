#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace marquell {

namespace platform {
class CodePage;
}

// The maps that a server finds in an install folder, looked up as the server does: by the bytes
// of a name in the rotation file's code page, with ASCII letter case ignored.
class InstalledMaps {
 public:
  InstalledMaps() = default;
  // Names in the code page's bytes, without the ".bsp" of their files.
  explicit InstalledMaps(const std::vector<std::string>& names);

  bool Holds(std::string_view name) const;

 private:
  // Hashing and comparing with letter case ignored, so a look-up folds no copy of the name.
  struct CaseBlindHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const;
  };
  struct CaseBlindEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
  };

  std::unordered_set<std::string, CaseBlindHash, CaseBlindEqual> names_;
};

// The maps of the "*.bsp" files that a scan of a maps folder found (UTF-8 names, as the file
// system gives them). A file whose name the code page cannot write can be named by no rotation
// file, so it is left out.
InstalledMaps InstalledMapsOf(const std::vector<std::string>& mapFiles,
                              const platform::CodePage& codePage);

}  // namespace marquell
