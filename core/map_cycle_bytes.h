#pragma once

#include "core/map_list.h"

#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace marquell {

namespace platform {
class CodePage;
}

// The bytes that saving writes for the rotation: each entry in the code page, followed by CR LF.
struct MapCycleBytes {
  std::string bytes;
  // Where the bytes of each entry end, its CR LF included; entry i starts where i − 1 ends.
  std::vector<std::size_t> entryEnds;
  // The indexes of the entries that the code page cannot write, in list order. Such an entry
  // has no bytes at all, not even its line end; the file is never saved while there is one.
  std::vector<std::size_t> unwritable;
};

MapCycleBytes EncodeMapCycle(std::span<const MapList::Entry> entries,
                             const platform::CodePage& codePage);

}  // namespace marquell
