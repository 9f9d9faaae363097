#include "core/rotation_order.h"

#include "core/map_list.h"
#include "core/map_order.h"
#include "core/map_text_sort.h"
#include "core/rotation_shuffle.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace marquell {

namespace {

using Entries = std::vector<MapList::Entry>;

// The order of a stable sort of the entries' texts by MapTextLess, as positions into them.
std::vector<std::uint32_t> AscendingOrder(const Entries& entries) {
  return MapTextOrder(
      entries.size(), [&entries](std::size_t i) -> const std::string& { return entries[i].text; },
      MapTextLess);
}

// Rebuilds the entries in the given order, every one unselected; the texts move, uncopied.
void Rearrange(Entries& entries, const std::vector<std::uint32_t>& positions) {
  Entries rearranged;
  rearranged.reserve(entries.size());
  for (const std::uint32_t position : positions) {
    rearranged.push_back(MapList::Entry{std::move(entries[position].text), false});
  }
  entries = std::move(rearranged);
}

}  // namespace

// The moves swap texts and then write both flags, so the entry left behind by a selected entry
// at the edge of a run ends unselected.
void MoveSelectedUp(MapList& rotation) {
  if (rotation.SelCount() == 0) return;
  rotation.EditEntries([](Entries& entries) {
    for (std::size_t i = 1; i < entries.size(); ++i) {
      if (!entries[i].selected) continue;
      std::swap(entries[i].text, entries[i - 1].text);
      entries[i].selected = false;
      entries[i - 1].selected = true;
    }
  });
}

void MoveSelectedDown(MapList& rotation) {
  if (rotation.SelCount() == 0) return;
  rotation.EditEntries([](Entries& entries) {
    // From the last but one up to the first: the last entry has none below it.
    for (std::size_t i = entries.size() - 1; i-- > 0;) {
      if (!entries[i].selected) continue;
      std::swap(entries[i].text, entries[i + 1].text);
      entries[i].selected = false;
      entries[i + 1].selected = true;
    }
  });
}

void SortAscending(MapList& rotation) {
  if (rotation.ListCount() < 2) return;
  rotation.EditEntries([](Entries& entries) { Rearrange(entries, AscendingOrder(entries)); });
}

void SortDescending(MapList& rotation) {
  if (rotation.ListCount() == 0) return;
  rotation.EditEntries([](Entries& entries) {
    std::vector<std::uint32_t> order = AscendingOrder(entries);
    std::reverse(order.begin(), order.end());
    Rearrange(entries, order);
  });
}

void SortRandom(MapList& rotation) {
  SortRandom(rotation, static_cast<std::uint64_t>(
                           std::chrono::system_clock::now().time_since_epoch().count()));
}

void SortRandom(MapList& rotation, std::uint64_t seed) {
  if (rotation.ListCount() < 2) return;
  std::seed_seq seeds{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32)};
  std::mt19937 generator(seeds);
  rotation.EditEntries([&generator](Entries& entries) {
    ShuffleTexts(entries,
                 [&generator] { return DrawUnit(static_cast<std::uint32_t>(generator())); });
    for (MapList::Entry& entry : entries) entry.selected = false;
  });
}

float DrawUnit(std::uint32_t bits) { return static_cast<float>(bits >> 8) * 0x1p-24f; }

int PartnerIndex(float r, int count) {
  // r has 24 significant bits and count at most 15, so their product is exact in a double.
  return static_cast<int>(std::floor(static_cast<double>(r) * count));
}

void ShuffleTexts(std::vector<MapList::Entry>& entries, const std::function<float()>& draw) {
  const int count = static_cast<int>(entries.size());
  for (int i = 0; i < count; ++i) {
    const int j = PartnerIndex(draw(), count);
    entries[static_cast<std::size_t>(i)].text.swap(entries[static_cast<std::size_t>(j)].text);
  }
}

}  // namespace marquell
