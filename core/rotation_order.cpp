#include "core/rotation_order.h"

#include "core/map_list.h"
#include "core/map_order.h"
#include "core/rotation_shuffle.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>
#include <utility>

namespace marquell {

namespace {

std::vector<MapList::Entry> CopyEntries(const MapList& list) {
  const auto entries = list.Entries();
  return {entries.begin(), entries.end()};
}

std::vector<std::string> CopyTexts(const MapList& list) {
  std::vector<std::string> texts;
  texts.reserve(static_cast<std::size_t>(list.ListCount()));
  for (const MapList::Entry& entry : list.Entries()) texts.push_back(entry.text);
  return texts;
}

// Rebuilds the list from the texts in their order, every entry unselected, in one change.
void AssignUnselected(MapList& list, std::vector<std::string> texts) {
  std::vector<MapList::Entry> entries;
  entries.reserve(texts.size());
  for (std::string& text : texts) entries.push_back(MapList::Entry{std::move(text), false});
  list.Assign(std::move(entries));
}

// Re-adding the texts one by one through sorted insertion puts each behind the equal texts
// already in place, which is what a stable sort gives.
void SortTextsAscending(std::vector<std::string>& texts) {
  std::stable_sort(texts.begin(), texts.end(),
                   [](const std::string& a, const std::string& b) { return MapTextLess(a, b); });
}

}  // namespace

// The moves swap texts and then write both flags, so the entry left behind by a selected entry
// at the edge of a run ends unselected.
void MoveSelectedUp(MapList& rotation) {
  if (rotation.SelCount() == 0) return;
  std::vector<MapList::Entry> entries = CopyEntries(rotation);
  for (std::size_t i = 1; i < entries.size(); ++i) {
    if (!entries[i].selected) continue;
    std::swap(entries[i].text, entries[i - 1].text);
    entries[i].selected = false;
    entries[i - 1].selected = true;
  }
  rotation.Assign(std::move(entries));
}

void MoveSelectedDown(MapList& rotation) {
  if (rotation.SelCount() == 0) return;
  std::vector<MapList::Entry> entries = CopyEntries(rotation);
  // From the last but one up to the first: the last entry has none below it.
  for (std::size_t i = entries.size() - 1; i-- > 0;) {
    if (!entries[i].selected) continue;
    std::swap(entries[i].text, entries[i + 1].text);
    entries[i].selected = false;
    entries[i + 1].selected = true;
  }
  rotation.Assign(std::move(entries));
}

void SortAscending(MapList& rotation) {
  if (rotation.ListCount() < 2) return;
  std::vector<std::string> texts = CopyTexts(rotation);
  SortTextsAscending(texts);
  AssignUnselected(rotation, std::move(texts));
}

void SortDescending(MapList& rotation) {
  if (rotation.ListCount() == 0) return;
  std::vector<std::string> texts = CopyTexts(rotation);
  SortTextsAscending(texts);
  std::reverse(texts.begin(), texts.end());
  AssignUnselected(rotation, std::move(texts));
}

void SortRandom(MapList& rotation) {
  if (rotation.ListCount() < 2) return;
  std::vector<std::string> texts = CopyTexts(rotation);
  const auto ticks =
      static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  std::seed_seq seed{static_cast<std::uint32_t>(ticks), static_cast<std::uint32_t>(ticks >> 32)};
  std::mt19937 generator(seed);
  ShuffleTexts(texts, [&generator] { return DrawUnit(static_cast<std::uint32_t>(generator())); });
  AssignUnselected(rotation, std::move(texts));
}

float DrawUnit(std::uint32_t bits) { return static_cast<float>(bits >> 8) * 0x1p-24f; }

int PartnerIndex(float r, int count) {
  // r has 24 significant bits and count at most 15, so their product is exact in a double.
  return static_cast<int>(std::floor(static_cast<double>(r) * count));
}

void ShuffleTexts(std::vector<std::string>& texts, const std::function<float()>& draw) {
  const int count = static_cast<int>(texts.size());
  for (int i = 0; i < count; ++i) {
    const int j = PartnerIndex(draw(), count);
    texts[static_cast<std::size_t>(i)].swap(texts[static_cast<std::size_t>(j)]);
  }
}

}  // namespace marquell
