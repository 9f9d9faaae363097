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
  // The same look-up in two steps, for a caller of many names: asked for the hash of each name
  // well ahead, Prefetch brings the table's memory in while other work goes on, which a look-up
  // would otherwise wait for.
  static std::uint64_t HashOf(std::string_view name);
  void Prefetch(std::uint64_t hash) const;
  bool Holds(std::string_view name, std::uint64_t hash) const;

  // Equal tables hold the same maps; the same maps found in another order may make unequal ones.
  friend bool operator==(const InstalledMaps&, const InstalledMaps&) = default;

 private:
  friend InstalledMaps InstalledMapsOf(const std::vector<std::string>& mapFiles,
                                       const platform::CodePage& codePage);

  // An empty table with room for count names of nameBytes bytes in all, which Add then puts in
  // one by one. Only the two makers of tables, which know how many names there are, make one,
  // so that no table is given more names than its room.
  InstalledMaps(std::size_t count, std::size_t nameBytes);
  // A name already held is left out. The hash is HashOf's, which a caller may ask for ahead
  // and have its slot fetched with Prefetch, as for Holds.
  void Add(std::string_view name, std::uint64_t hash);
  // The slot that holds the name, or the free slot where it would go.
  std::size_t SlotOf(std::string_view name, std::uint64_t hash) const;
  bool NameAtEquals(std::uint32_t offset, std::string_view name) const;

  // Each name lies in lower case in one buffer after its size (4 bytes), in words of 8 bytes. A
  // slot of the table of open addressing over them holds the high half of the name's hash and its
  // offset + 1 (0 for a free slot): 8 bytes, so that the table of 32767 maps keeps to half a
  // megabyte, and a look-up reads one slot and, where the halves agree, one name.
  std::string lowerCaseNames_;
  std::vector<std::uint64_t> slots_;
};

// The maps of the "*.bsp" files that a scan of a maps folder found (UTF-8 names, as the file
// system gives them). A file whose name the code page cannot write can be named by no rotation
// file, so it is left out.
InstalledMaps InstalledMapsOf(const std::vector<std::string>& mapFiles,
                              const platform::CodePage& codePage);

}  // namespace marquell
