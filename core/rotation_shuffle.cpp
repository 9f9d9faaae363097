#include "core/rotation_shuffle.h"

#include <span>

namespace marquell {

std::uint32_t BoundedDraw(std::uint32_t bound, const std::function<std::uint32_t()>& word) {
  std::uint64_t product = std::uint64_t{word()} * bound;
  auto low = static_cast<std::uint32_t>(product);
  if (low < bound) {
    // 2^32 mod bound, computed in 32 bits; only a low half below bound can be one to reject.
    const std::uint32_t rejected = (0u - bound) % bound;
    while (low < rejected) {
      product = std::uint64_t{word()} * bound;
      low = static_cast<std::uint32_t>(product);
    }
  }
  return static_cast<std::uint32_t>(product >> 32);
}

void ShuffleTexts(ListEntries& entries,
                  const std::function<std::uint32_t(std::uint32_t bound)>& draw) {
  const std::span<ListEntries::Record> records = entries.Records();
  for (std::size_t i = records.size(); i-- > 1;) {
    const std::uint32_t j = draw(static_cast<std::uint32_t>(i + 1));
    SwapTexts(records[i], records[j]);
  }
}

}  // namespace marquell
