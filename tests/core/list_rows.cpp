/*
 * Converts map lists between the forms the tests compare: marked rows, plain texts, entry values
 * and records in one store. It also draws random lists from a caller's generator, so a generator
 * in the same state gives the same list again with the same library.
 */
#include "list_rows.h"

#include <array>
#include <utility>

namespace marquell::testing {

// Only the first '*' is taken off: "*B" becomes the selected text "B", and "**B" the selected text
// "*B". An unselected text that itself begins with '*' therefore cannot be written as a row.
void Fill(MapList& list, const Rows& rows) {
  std::vector<MapList::Entry> entries;
  for (const std::string& row : rows) {
    const bool selected = row.starts_with('*');
    entries.push_back({selected ? row.substr(1) : row, selected});
  }
  list.Assign(std::move(entries));
}

// The reverse of Fill: a selected "B" gives "*B", and a selected empty text gives "*" alone.
Rows RowsOf(const MapList& list) {
  Rows rows;
  for (const ListEntries::View entry : list.Entries()) {
    rows.push_back(entry.selected ? "*" + std::string(entry.text) : std::string(entry.text));
  }
  return rows;
}

std::vector<MapList::Entry> RandomEntries(std::mt19937& random, int maxCount) {
  static const std::array<std::string, 17> kTexts = {"de_dust",
                                                     "De_Dust",
                                                     "DE_DUST",
                                                     "de_dust2",
                                                     "cs_italy",
                                                     "CS_Italy",
                                                     "as_oilrig",
                                                     "a",
                                                     "A",
                                                     "",
                                                     "_",
                                                     "(找不到) -> de_aztec",
                                                     "(找不到任何地圖檔)",
                                                     "(找不",
                                                     "地圖",
                                                     "z",
                                                     "Z"};
  // Both bounds are included, so an empty list can come up even with a large maxCount.
  const int count = std::uniform_int_distribution<int>(0, maxCount)(random);
  const int mode = std::uniform_int_distribution<int>(0, 3)(random);
  std::bernoulli_distribution scattered(std::uniform_real_distribution<double>(0.1, 0.9)(random));
  // The upper bound is included too, hence the last index and not the size.
  std::uniform_int_distribution<std::size_t> pick(0, kTexts.size() - 1);
  std::vector<MapList::Entry> entries;
  for (int i = 0; i < count; ++i) {
    // Mode 0 selects nothing, mode 1 everything, and modes 2 and 3 both scatter, so about half of
    // the lists have a mixed selection. The chance of 0.1 to 0.9 is drawn once per list, not per
    // entry.
    const bool selected = mode == 0 ? false : mode == 1 ? true : scattered(random);
    entries.push_back({kTexts[pick(random)], selected});
  }
  return entries;
}

std::vector<std::string> TextsOf(const MapList& list) {
  std::vector<std::string> texts;
  for (const ListEntries::View entry : list.Entries()) texts.emplace_back(entry.text);
  return texts;
}

ListEntries EntriesFrom(const std::vector<MapList::Entry>& values) {
  ListEntries entries;
  for (const MapList::Entry& value : values) entries.Append(value.text, value.selected);
  return entries;
}

std::vector<MapList::Entry> ValuesOf(const ListEntries& entries) {
  std::vector<MapList::Entry> values;
  for (const ListEntries::View entry : entries) {
    // The text is copied into a string of its own, so the values do not depend on the store
    // afterwards.
    values.push_back({std::string(entry.text), entry.selected});
  }
  return values;
}

}  // namespace marquell::testing
