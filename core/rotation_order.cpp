#include "core/rotation_order.h"

#include "core/map_list.h"
#include "core/map_order.h"
#include "core/map_text_sort.h"
#include "core/rotation_shuffle.h"
#include "core/shuffle_engine.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <random>
#include <span>
#include <utility>
#include <vector>

namespace marquell {

namespace {

// The order of a stable sort of the entries' texts by MapTextLess, as positions into them.
TextOrder AscendingOrder(const ListEntries& entries) {
  return SortByMapText(
      entries.size(), [&entries](std::size_t i) { return entries.Text(i); }, MapTextLess);
}

// Puts the entries in the given order where they lie, every one unselected.
void Rearrange(ListEntries& entries, TextOrder order) {
  std::move(order).Apply(entries.Records());
  entries.SelectEvery(false);
}

// The system's entropy, which may be missing or fixed on some platforms, mixed with the clock,
// which differs from one shuffle to the next.
ShuffleEngine SeededGenerator() {
  std::random_device device;
  const auto ticks =
      static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  std::seed_seq seed{device(),
                     device(),
                     device(),
                     device(),
                     static_cast<std::uint32_t>(ticks),
                     static_cast<std::uint32_t>(ticks >> 32)};
  return ShuffleEngine(seed);
}

// Shuffles with the generator's draws; afterwards no entry is selected.
void ShuffleWith(MapList& rotation, ShuffleEngine& generator) {
  if (rotation.ListCount() < 2) return;
  rotation.EditEntries([&generator](ListEntries& entries) {
    ShuffleTexts(entries, [&generator](std::uint32_t bound) {
      return BoundedDraw(bound, [&generator] { return generator(); });
    });
    entries.SelectEvery(false);
  });
}

}  // namespace

// The moves swap texts and then write both flags, so the entry left behind by a selected entry
// at the edge of a run ends unselected.
void MoveSelectedUp(MapList& rotation) {
  if (rotation.SelCount() == 0) return;
  rotation.EditEntries([](ListEntries& entries) {
    const std::span<ListEntries::Record> records = entries.Records();
    for (std::size_t i = 1; i < records.size(); ++i) {
      if (!records[i].Selected()) continue;
      SwapTexts(records[i], records[i - 1]);
      records[i].Select(false);
      records[i - 1].Select(true);
    }
  });
}

void MoveSelectedDown(MapList& rotation) {
  if (rotation.SelCount() == 0) return;
  rotation.EditEntries([](ListEntries& entries) {
    const std::span<ListEntries::Record> records = entries.Records();
    // From the last but one up to the first: the last entry has none below it.
    for (std::size_t i = records.size() - 1; i-- > 0;) {
      if (!records[i].Selected()) continue;
      SwapTexts(records[i], records[i + 1]);
      records[i].Select(false);
      records[i + 1].Select(true);
    }
  });
}

void SortAscending(MapList& rotation) {
  if (rotation.ListCount() < 2) return;
  rotation.EditEntries([](ListEntries& entries) { Rearrange(entries, AscendingOrder(entries)); });
}

void SortDescending(MapList& rotation) {
  if (rotation.ListCount() == 0) return;
  rotation.EditEntries([](ListEntries& entries) {
    TextOrder order = AscendingOrder(entries);
    order.Reverse();
    Rearrange(entries, std::move(order));
  });
}

void SortRandom(MapList& rotation) {
  if (rotation.ListCount() < 2) return;
  ShuffleEngine generator = SeededGenerator();
  ShuffleWith(rotation, generator);
}

void SortRandom(MapList& rotation, std::uint64_t seed) {
  std::seed_seq seeds{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32)};
  ShuffleEngine generator(seeds);
  ShuffleWith(rotation, generator);
}

}  // namespace marquell
