#include "core/map_cycle_bytes.h"

#include "core/platform/code_page.h"

#include <cstring>
#include <memory>
#include <span>
#include <string_view>
#include <utility>

namespace marquell {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

// Whether the code page writes every text as the store holds it, so that none needs a look.
bool WrittenAsStored(const ListEntries& entries, const platform::CodePage& codePage) {
  return entries.StoreKnownAscii() || codePage.EncodesUnchanged(entries.StoredBytes());
}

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
  if (WrittenAsStored(entries, codePage)) return std::nullopt;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (!codePage.CanEncode(entries.Text(i))) return i;
  }
  return std::nullopt;
}

namespace {

// Large enough that the writes are few, small enough to stay in the processor's cache.
constexpr std::size_t kPieceBytes = 64 * 1024;

// The save's bytes gathered in a buffer that goes to the sink each time it is full.
class Pieces {
 public:
  explicit Pieces(const platform::ByteSink& sink) : sink_(sink) {}

  // Adds the bytes of source from start on. Bytes as long as a quarter of the buffer go to the
  // sink as they lie rather than through it, so the long runs of a list saved in the order it was
  // read are never copied.
  bool Add(std::string_view source, std::size_t start, std::size_t length) {
    const char* bytes = source.data() + start;
    if (length >= kPieceBytes / 4) return Flush() && sink_(std::string_view(bytes, length));
    if (length > kPieceBytes - size_ && !Flush()) return false;
    // A copy of a fixed length is a few moves; one of any length is a call that costs several
    // times as much, and most texts are short.
    if (length <= kShort && source.size() - start >= kShort) {
      std::memcpy(buffer_.get() + size_, bytes, kShort);
    } else {
      std::memcpy(buffer_.get() + size_, bytes, length);
    }
    size_ += length;
    return true;
  }
  bool Add(std::string_view bytes) { return Add(bytes, 0, bytes.size()); }
  bool Flush() {
    const std::size_t size = std::exchange(size_, 0);
    return size == 0 || sink_(std::string_view(buffer_.get(), size));
  }

 private:
  static constexpr std::size_t kShort = 32;

  const platform::ByteSink& sink_;
  // Never filled in advance, so a page of it that no piece reaches is never touched; a short
  // copy may write past the piece's end.
  std::unique_ptr<char[]> buffer_ = std::make_unique_for_overwrite<char[]>(kPieceBytes + kShort);
  std::size_t size_ = 0;
};

bool FollowedByLineEnd(std::string_view store, std::size_t end) {
  return store.size() - end >= kLineEnd.size() && store.substr(end, kLineEnd.size()) == kLineEnd;
}

// The texts of a file read and not reordered since lie in the store one after another with CR LF
// between them, which are the save's bytes for them already: each run of entries that lie so is
// given from the store as it is, and only the texts that lie alone are copied.
bool WriteStoredTexts(const ListEntries& entries, const platform::ByteSink& sink) {
  const std::string_view store = entries.StoredBytes();
  const std::span<const ListEntries::Record> records = entries.Records();
  Pieces pieces(sink);
  for (std::size_t i = 0; i < records.size();) {
    const std::size_t start = records[i].Start();
    std::size_t end = start + records[i].Length();
    for (++i; i < records.size() && records[i].Start() == end + kLineEnd.size() &&
              FollowedByLineEnd(store, end);
         ++i) {
      end = records[i].Start() + records[i].Length();
    }
    const bool lineEndStored = FollowedByLineEnd(store, end);
    if (lineEndStored) end += kLineEnd.size();
    if (!pieces.Add(store, start, end - start)) return false;
    if (!lineEndStored && !pieces.Add(kLineEnd)) return false;
  }
  return pieces.Flush();
}

bool WriteEncodedTexts(const ListEntries& entries, const platform::CodePage& codePage,
                       const platform::ByteSink& sink) {
  Pieces pieces(sink);
  std::string encoded;
  for (const ListEntries::Record record : entries.Records()) {
    encoded.clear();
    if (!codePage.EncodeAppend(entries.TextOf(record), encoded)) return false;
    encoded += kLineEnd;
    if (!pieces.Add(encoded)) return false;
  }
  return pieces.Flush();
}

}  // namespace

bool WriteMapCycleBytes(const ListEntries& entries, const platform::CodePage& codePage,
                        const platform::ByteSink& sink) {
  if (WrittenAsStored(entries, codePage)) return WriteStoredTexts(entries, sink);
  return WriteEncodedTexts(entries, codePage, sink);
}

}  // namespace marquell
