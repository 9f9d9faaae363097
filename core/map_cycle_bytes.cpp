#include "core/map_cycle_bytes.h"

#include "core/platform/code_page.h"

namespace marquell {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

}  // namespace

MapCycleBytes EncodeMapCycle(const ListEntries& entries, const platform::CodePage& codePage) {
  MapCycleBytes result;
  std::size_t size = 0;
  for (const ListEntries::Record record : entries.Records()) size += record.Length() + 2;
  result.bytes.reserve(size);
  result.entryEnds.reserve(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const std::size_t start = result.bytes.size();
    if (codePage.EncodeAppend(entries.Text(i), result.bytes)) {
      result.bytes += kLineEnd;
    } else {
      result.bytes.resize(start);
      result.unwritable.push_back(i);
    }
    result.entryEnds.push_back(result.bytes.size());
  }
  return result;
}

std::optional<std::size_t> FirstUnwritable(const ListEntries& entries,
                                           const platform::CodePage& codePage) {
  // Every text is a part of the store: one look at it answers for all of them.
  if (codePage.EncodesUnchanged(entries.StoredBytes())) return std::nullopt;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (!codePage.CanEncode(entries.Text(i))) return i;
  }
  return std::nullopt;
}

bool WriteMapCycleBytes(const ListEntries& entries, const platform::CodePage& codePage,
                        const platform::ByteSink& sink) {
  // Large enough that the writes are few, small enough to stay in the processor's cache.
  constexpr std::size_t kPieceBytes = 64 * 1024;
  // Texts that are their own bytes are copied as they are, with no look at each.
  const bool asStored = codePage.EncodesUnchanged(entries.StoredBytes());
  std::string piece;
  piece.reserve(kPieceBytes + 256);
  for (const ListEntries::Record record : entries.Records()) {
    const std::string_view text = entries.TextOf(record);
    if (asStored) {
      piece += text;
    } else if (!codePage.EncodeAppend(text, piece)) {
      return false;
    }
    piece += kLineEnd;
    if (piece.size() >= kPieceBytes) {
      if (!sink(piece)) return false;
      piece.clear();
    }
  }
  return piece.empty() || sink(piece);
}

}  // namespace marquell
