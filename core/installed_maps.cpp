#include "core/installed_maps.h"

#include "core/map_sources.h"
#include "core/platform/code_page.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace marquell {

namespace {

constexpr std::uint64_t kEveryByte = 0x0101010101010101ull;
constexpr std::uint64_t kHighBits = 0x8080808080808080ull;

// The first byte of a word is its lowest: the tail of a name is cut from a load by shifts.
static_assert(std::endian::native == std::endian::little);

std::uint64_t Load(const char* bytes, std::size_t size) {
  std::uint64_t word = 0;
  std::memcpy(&word, bytes, size);
  return word;
}

// Up to eight bytes of the text from the given offset, the missing ones 0, read in loads of a
// fixed size (which may overlap) rather than byte by byte.
std::uint64_t WordAt(std::string_view text, std::size_t at) {
  const char* bytes = text.data() + at;
  const std::size_t left = text.size() - at;
  if (left >= 8) return Load(bytes, 8);
  if (text.size() >= 8) return Load(text.data() + text.size() - 8, 8) >> (8 * (8 - left));
  if (left >= 4) return Load(bytes, 4) | (Load(bytes + left - 4, 4) << (8 * (left - 4)));
  if (left == 0) return 0;
  return Load(bytes, 1) | (Load(bytes + left / 2, 1) << (8 * (left / 2))) |
         (Load(bytes + left - 1, 1) << (8 * (left - 1)));
}

// The eight bytes with their ASCII capitals in lower case, all at once: a byte's high bit marks
// it as at least 'A' and at most 'Z' (and no byte of 0x80 or above) before it gets 0x20.
std::uint64_t LowerCaseWord(std::uint64_t word) {
  const std::uint64_t low = word & ~kHighBits;
  const std::uint64_t atLeastA = low + (0x80 - 'A') * kEveryByte;
  const std::uint64_t aboveZ = low + (0x80 - 'Z' - 1) * kEveryByte;
  const std::uint64_t capitals = atLeastA & ~aboveZ & ~word & kHighBits;
  return word | (capitals >> 2);
}

// Over the letters in lower case, eight bytes at a time, starting from the size.
std::uint64_t LowerCaseHash(std::string_view name) {
  std::uint64_t hash = name.size() * 0x9E3779B97F4A7C15ull;
  for (std::size_t at = 0; at < name.size(); at += 8) {
    hash = (hash ^ LowerCaseWord(WordAt(name, at))) * 0xFF51AFD7ED558CCDull;
    hash ^= hash >> 32;
  }
  return hash ^ (hash >> 29);
}

constexpr std::size_t kSizeBytes = sizeof(std::uint32_t);

std::uint32_t Tag(std::uint64_t hash) { return static_cast<std::uint32_t>(hash >> 32); }

std::size_t BytesOf(const std::vector<std::string>& texts) {
  std::size_t bytes = 0;
  for (const std::string& text : texts) bytes += text.size();
  return bytes;
}

}  // namespace

InstalledMaps::InstalledMaps(const std::vector<std::string>& names)
    : InstalledMaps(names.size(), BytesOf(names)) {
  for (const std::string& name : names) Add(name, HashOf(name));
}

InstalledMaps::InstalledMaps(std::size_t count, std::size_t nameBytes) {
  // At most half full, so that probes stay short.
  if (count > 0) slots_.resize(std::bit_ceil(count * 2));
  // Each name takes its size and at most seven bytes of filling besides its own. Growing the
  // buffer name by name instead would copy it a dozen times into fresh memory.
  lowerCaseNames_.reserve(nameBytes + count * (kSizeBytes + 7));
}

void InstalledMaps::Add(std::string_view name, std::uint64_t hash) {
  std::uint64_t& slot = slots_[SlotOf(name, hash)];
  if (slot != 0) return;
  const auto offset = static_cast<std::uint32_t>(lowerCaseNames_.size());
  slot = (static_cast<std::uint64_t>(Tag(hash)) << 32) | (offset + 1u);
  const auto size = static_cast<std::uint32_t>(name.size());
  // Whole words of eight bytes, the last one filled with 0, so that a look-up reads the
  // held name a word at a time.
  lowerCaseNames_.resize(offset + kSizeBytes + (name.size() + 7) / 8 * 8);
  char* held = lowerCaseNames_.data() + offset;
  std::memcpy(held, &size, kSizeBytes);
  for (std::size_t at = 0; at < name.size(); at += 8) {
    const std::uint64_t word = LowerCaseWord(WordAt(name, at));
    std::memcpy(held + kSizeBytes + at, &word, 8);
  }
}

bool InstalledMaps::Holds(std::string_view name) const { return Holds(name, HashOf(name)); }

std::uint64_t InstalledMaps::HashOf(std::string_view name) { return LowerCaseHash(name); }

void InstalledMaps::Prefetch(std::uint64_t hash) const {
  if (slots_.empty()) return;
    // Only a hint: a compiler without it loses the speed, never a result.
#if defined(__GNUC__) || defined(__clang__)
  __builtin_prefetch(&slots_[hash & (slots_.size() - 1)]);
#endif
}

bool InstalledMaps::Holds(std::string_view name, std::uint64_t hash) const {
  return !slots_.empty() && slots_[SlotOf(name, hash)] != 0;
}

std::size_t InstalledMaps::SlotOf(std::string_view name, std::uint64_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
    const std::uint64_t slot = slots_[at];
    if (slot == 0) return at;
    if (static_cast<std::uint32_t>(slot >> 32) == Tag(hash) &&
        NameAtEquals(static_cast<std::uint32_t>(slot) - 1u, name)) {
      return at;
    }
  }
}

bool InstalledMaps::NameAtEquals(std::uint32_t offset, std::string_view name) const {
  std::uint32_t size = 0;
  std::memcpy(&size, lowerCaseNames_.data() + offset, kSizeBytes);
  if (size != name.size()) return false;
  const char* held = lowerCaseNames_.data() + offset + kSizeBytes;
  for (std::size_t at = 0; at < name.size(); at += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, held + at, 8);
    if (LowerCaseWord(WordAt(name, at)) != word) return false;
  }
  return true;
}

namespace {

// The name that a rotation file gives the map of the file, in the code page's bytes; false where
// the code page cannot write it.
bool MapNameOf(std::string_view mapFile, const platform::CodePage& codePage, std::string& name) {
  name.clear();
  return codePage.EncodeAppend(mapFile.substr(0, mapFile.size() - kMapFileSuffix.size()), name);
}

}  // namespace

InstalledMaps InstalledMapsOf(const std::vector<std::string>& mapFiles,
                              const platform::CodePage& codePage) {
  // The file names' UTF-8 bytes: as many as a code page takes for the names, or more, but for
  // a few characters of GB18030, where the buffer then grows.
  InstalledMaps installed(mapFiles.size(), BytesOf(mapFiles));
  // Each name goes in a few names after its slot was asked for, so that the table's memory,
  // far larger than the processor's nearest caches, comes in while the next names are encoded.
  struct Pending {
    std::string name;
    std::uint64_t hash = 0;
    bool encoded = false;
  };
  std::array<Pending, 8> pending;
  for (std::size_t i = 0; i < mapFiles.size() + pending.size(); ++i) {
    Pending& next = pending[i % pending.size()];
    if (next.encoded) installed.Add(next.name, next.hash);
    next.encoded = i < mapFiles.size() && MapNameOf(mapFiles[i], codePage, next.name);
    if (!next.encoded) continue;
    next.hash = InstalledMaps::HashOf(next.name);
    installed.Prefetch(next.hash);
  }
  return installed;
}

}  // namespace marquell
