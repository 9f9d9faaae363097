#include "core/rotation_order.h"

#include "core/map_list.h"
#include "core/map_order.h"
#include "core/map_text_sort.h"
#include "core/rotation_shuffle.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <random>
#include <string>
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

// Puts the entries in the given order where they lie, every one unselected: the texts move
// along each cycle of the order, uncopied, and no second list is built, whose fresh memory
// would cost more than the moves.
void Rearrange(Entries& entries, const std::vector<std::uint32_t>& positions) {
  std::vector<bool> placed(entries.size(), false);
  for (std::size_t start = 0; start < entries.size(); ++start) {
    if (placed[start]) continue;
    std::string first = std::move(entries[start].text);
    std::size_t at = start;
    for (std::size_t from = positions[at]; from != start; from = positions[at]) {
      entries[at].text = std::move(entries[from].text);
      placed[at] = true;
      at = from;
    }
    entries[at].text = std::move(first);
    placed[at] = true;
  }
  for (MapList::Entry& entry : entries) entry.selected = false;
}

// The system's entropy, which may be missing or fixed on some platforms, mixed with the clock,
// which differs from one shuffle to the next.
std::mt19937 SeededGenerator() {
  std::random_device device;
  const auto ticks =
      static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  std::seed_seq seed{device(),
                     device(),
                     device(),
                     device(),
                     static_cast<std::uint32_t>(ticks),
                     static_cast<std::uint32_t>(ticks >> 32)};
  return std::mt19937(seed);
}

// Shuffles with the generator's draws; afterwards no entry is selected.
void ShuffleWith(MapList& rotation, std::mt19937& generator) {
  if (rotation.ListCount() < 2) return;
  rotation.EditEntries([&generator](Entries& entries) {
    ShuffleTexts(entries, [&generator](std::uint32_t bound) {
      return BoundedDraw(bound, [&generator] { return static_cast<std::uint32_t>(generator()); });
    });
    for (MapList::Entry& entry : entries) entry.selected = false;
  });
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
  if (rotation.ListCount() < 2) return;
  std::mt19937 generator = SeededGenerator();
  ShuffleWith(rotation, generator);
}

void SortRandom(MapList& rotation, std::uint64_t seed) {
  std::seed_seq seeds{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32)};
  std::mt19937 generator(seeds);
  ShuffleWith(rotation, generator);
}

}  // namespace marquell
