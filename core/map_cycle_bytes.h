#pragma once

#include "core/list_entries.h"
#include "core/platform/file_system.h"

#include <cstddef>
#include <optional>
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

MapCycleBytes EncodeMapCycle(const ListEntries& entries, const platform::CodePage& codePage);

// The first entry that the code page cannot write, if there is one.
std::optional<std::size_t> FirstUnwritable(const ListEntries& entries,
                                           const platform::CodePage& codePage);

// The same bytes as EncodeMapCycle's for entries that the code page can all write, given to the
// sink in pieces of a buffer that is used again for each, so that they are never held whole.
bool WriteMapCycleBytes(const ListEntries& entries, const platform::CodePage& codePage,
                        const platform::ByteSink& sink);

}  // namespace marquell
