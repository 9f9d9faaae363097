#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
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

  // Equal tables hold the same maps; the same maps found in another order may make unequal ones.
  friend bool operator==(const InstalledMaps&, const InstalledMaps&) = default;

 private:
  // The names lie in lower case in one buffer, with a table of open addressing over them: a
  // look-up reads one slot and one name, and folds no copy of the name it looks for.
  struct Slot {
    std::uint64_t hash = 0;
    std::uint32_t offset = 0;
    std::uint32_t size = 0;
    bool used = false;
    friend bool operator==(const Slot&, const Slot&) = default;
  };

  // The slot that holds the name, or the free slot where it would go.
  std::size_t SlotOf(std::string_view name, std::uint64_t hash) const;

  std::string lowerCaseNames_;
  std::vector<Slot> slots_;
};

// The maps of the "*.bsp" files that a scan of a maps folder found (UTF-8 names, as the file
// system gives them). A file whose name the code page cannot write can be named by no rotation
// file, so it is left out.
InstalledMaps InstalledMapsOf(const std::vector<std::string>& mapFiles,
                              const platform::CodePage& codePage);

}  // namespace marquell
