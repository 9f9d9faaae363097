#include "core/map_cycle_bytes.h"

#include "core/platform/code_page.h"

namespace marquell {

MapCycleBytes EncodeMapCycle(std::span<const MapList::Entry> entries,
                             const platform::CodePage& codePage) {
  MapCycleBytes result;
  std::size_t size = 0;
  for (const MapList::Entry& entry : entries) size += entry.text.size() + 2;
  result.bytes.reserve(size);
  result.entryEnds.reserve(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const std::size_t start = result.bytes.size();
    if (codePage.EncodeAppend(entries[i].text, result.bytes)) {
      result.bytes += "\r\n";
    } else {
      result.bytes.resize(start);
      result.unwritable.push_back(i);
    }
    result.entryEnds.push_back(result.bytes.size());
  }
  return result;
}

}  // namespace marquell
