#include "scratch_folder.h"

#include "core/installed_maps.h"
#include "core/server_reading.h"
#include "core/text_lines.h"

#include <cstdint>
#include <string_view>
#include <vector>

// Any bytes, cut into entries after each LF, give one reading per entry, and the reading stays
// inside them; read as a rotation file, they give one reading per non-empty line, as the list
// cuts them.
namespace {

using marquell::InstalledMaps;
using marquell::fuzz::Check;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const InstalledMaps installed({"de_dust", "cs_office", "a"});
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::vector<std::size_t> ends;
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    if (bytes[at] == '\n' || at + 1 == bytes.size()) ends.push_back(at + 1);
  }
  const std::vector<marquell::EntryReading> readings =
      marquell::ReadAsServer(bytes, ends, installed);
  Check(readings.size() == ends.size());

  // A byte-order mark in front of the file is no line, as loading the file takes it.
  const std::string_view mark = "\xEF\xBB\xBF";
  std::size_t lines = 0;
  marquell::ForEachFilledLine(bytes.starts_with(mark) ? bytes.substr(mark.size()) : bytes,
                              [&lines](std::string_view) { ++lines; });
  Check(marquell::ReadMapCycleFileAsServer(bytes, installed).size() == lines);
  return 0;
}
