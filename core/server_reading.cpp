#include "core/server_reading.h"

#include "core/installed_maps.h"
#include "core/map_cycle_bytes.h"
#include "core/map_sources.h"
#include "core/platform/ascii_case.h"
#include "core/text_lines.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <limits>
#include <string_view>
#include <utility>

namespace marquell {

namespace {

constexpr std::size_t kNameBytes = 31;
constexpr std::size_t kTokenBufferBytes = 1500;
constexpr std::size_t kRuleBufferBytes = 1023;

// What the tokenizer and the console make of each byte, looked up once per byte.
enum ByteClass : std::uint8_t {
  // The tokenizer compares a signed char with ' ', so every byte of 0x80 and above is a space
  // to it.
  kTokenSpace = 1,
  // { } ( ) ' , are words of their own.
  kOneCharacter = 2,
  // ; and " split the console text "changelevel NAME" into other commands or words.
  kSplitsCommand = 4,
  // The spaces of the C library's isspace, which decide whether more follows a name on its line.
  kLineSpace = 8,
};

constexpr std::array<std::uint8_t, 256> kByteClasses = [] {
  std::array<std::uint8_t, 256> classes{};
  for (std::size_t c = 0; c < classes.size(); ++c) {
    if (c <= ' ' || c >= 0x80) classes[c] |= kTokenSpace;
  }
  for (const char c : std::string_view("{}()',")) {
    classes[static_cast<unsigned char>(c)] |= kOneCharacter;
  }
  for (const char c : std::string_view(";\"")) {
    classes[static_cast<unsigned char>(c)] |= kSplitsCommand;
  }
  for (const char c : std::string_view(" \t\r\n\v\f")) {
    classes[static_cast<unsigned char>(c)] |= kLineSpace;
  }
  return classes;
}();

std::uint8_t ClassOf(char c) { return kByteClasses[static_cast<unsigned char>(c)]; }
bool IsLineSpace(char c) { return (ClassOf(c) & kLineSpace) != 0; }

bool BreaksChangeCommand(std::string_view name) {
  return std::any_of(name.begin(), name.end(), [](char c) {
    return (ClassOf(c) & (kTokenSpace | kOneCharacter | kSplitsCommand)) != 0;
  });
}

enum class TokenKind { Word, Quoted, OneCharacter };

struct Token {
  std::size_t start;
  // Past the token's last byte, its closing quote included.
  std::size_t end;
  TokenKind kind;
  // Without the quotes.
  std::string_view text;
};

// The value of a key in a buffer of \key\value pairs, or nothing.
std::optional<std::string_view> RuleValue(std::string_view rules, std::string_view key) {
  while (!rules.empty()) {
    if (rules.front() == '\\') rules.remove_prefix(1);
    const std::size_t keyEnd = rules.find('\\');
    if (keyEnd == std::string_view::npos) return std::nullopt;
    const std::string_view name = rules.substr(0, keyEnd);
    rules.remove_prefix(keyEnd + 1);
    const std::string_view value = rules.substr(0, rules.find('\\'));
    rules.remove_prefix(value.size());
    if (name == key) return value;
  }
  return std::nullopt;
}

// atoi, saturated instead of overflowing, and clamped at 0 as the server clamps player limits.
int PlayerCount(std::string_view text) {
  const auto first = std::find_if_not(text.begin(), text.end(), IsLineSpace);
  text.remove_prefix(static_cast<std::size_t>(first - text.begin()));
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (!text.empty() && text.front() == '-') return 0;
  long long value = 0;
  const std::from_chars_result read =
      std::from_chars(text.data(), text.data() + text.size(), value);
  if (read.ec == std::errc::result_out_of_range) return std::numeric_limits<int>::max();
  return static_cast<int>(std::min<long long>(value, std::numeric_limits<int>::max()));
}

PlayerLimits LimitsOf(std::string_view rules) {
  rules = rules.substr(0, kRuleBufferBytes);
  PlayerLimits limits;
  if (const auto min = RuleValue(rules, "minplayers")) limits.min = PlayerCount(*min);
  if (const auto max = RuleValue(rules, "maxplayers")) limits.max = PlayerCount(*max);
  return limits;
}

// One pass of the server's reading over the bytes, gathering for each entry every cause that
// holds for it; the first cause in ServerFault's order is the one given.
class ServerReader {
 public:
  ServerReader(std::string_view bytes, std::span<const std::size_t> entryEnds,
               const InstalledMaps& installed)
      : bytes_(bytes),
        // The server's copy of the file ends at its first NUL.
        end_(std::min(bytes.find('\0'), bytes.size())),
        entryEnds_(entryEnds),
        installed_(installed),
        entries_(entryEnds.size()) {}

  std::vector<EntryReading> Read() {
    const std::vector<ServerFault> faults = Faults();
    std::vector<EntryReading> readings(faults.size());
    for (std::size_t entry = 0; entry < faults.size(); ++entry)
      readings[entry].fault = faults[entry];
    for (const auto& [entry, limits] : rules_) readings[entry].rules = limits;
    return readings;
  }

  std::vector<ServerFault> Faults() {
    ReadEntries();
    for (EntryFacts& facts : entries_) {
      if (facts.looseHighByte) Set(facts, ServerFault::SplitByHighByte);
      if (!facts.anyToken && (facts.comment || !facts.looseHighByte)) {
        Set(facts, facts.comment ? ServerFault::Comment : ServerFault::Blank);
      }
    }
    MarkNotInstalled();
    MarkNamesMeantOtherwise();
    MarkNulEntry();
    std::vector<ServerFault> faults(entries_.size());
    for (std::size_t entry = 0; entry < entries_.size(); ++entry) {
      faults[entry] = FirstFault(entries_[entry].faults);
    }
    return faults;
  }

  void MarkUnwritable(std::size_t entry) { Set(entries_[entry], ServerFault::Unwritable); }

  // Whether the server takes a map of the bytes into its rotation: an entry that plays, though
  // what follows its map may be trouble, or any other name that the tokenizer took for a map
  // (out of an entry cut into names, or after a name that another entry's rules swallowed),
  // where that name is a map that its own player limits let play.
  bool AnyMapPlays() {
    const std::vector<ServerFault> faults = Faults();
    if (std::any_of(faults.begin(), faults.end(), PlaysItsMap)) return true;
    return std::any_of(takenNames_.begin(), takenNames_.end(), [&](const TakenName& taken) {
      return !taken.barred && taken.name.size() <= kNameBytes && !BreaksChangeCommand(taken.name) &&
             installed_.Holds(taken.name);
    });
  }

 private:
  struct EntryFacts {
    std::uint32_t faults = 0;
    bool anyToken = false;
    // Counted only as far as they are asked for: none, one, more.
    std::uint8_t maps = 0;
    bool comment = false;
    bool looseHighByte = false;
    // The first map name, without its quotes.
    std::string_view name;
  };

  static_assert(static_cast<unsigned>(ServerFault::PlaysThenStops) < 32,
                "every cause is a bit of EntryFacts::faults");

  static constexpr std::uint32_t Bit(ServerFault fault) {
    return 1u << static_cast<unsigned>(fault);
  }
  static void Set(EntryFacts& facts, ServerFault fault) { facts.faults |= Bit(fault); }
  static bool PlaysItsMap(ServerFault fault) {
    return fault == ServerFault::None || fault == ServerFault::SwallowsNext ||
           fault == ServerFault::LineRunsOn || fault == ServerFault::NotRules ||
           fault == ServerFault::PlaysThenStops;
  }
  static ServerFault FirstFault(std::uint32_t faults) {
    return faults == 0 ? ServerFault::None : static_cast<ServerFault>(std::countr_zero(faults));
  }

  void ReadEntries() {
    for (;;) {
      if (TakePlainEntry()) continue;
      const std::optional<Token> map = NextToken();
      if (!map) break;
      const std::size_t entry = EntryAt(map->start);
      if (map->text.empty()) {
        Set(entries_[entry], ServerFault::StopsReading);
        LoseEntriesAfter(entry);
        return;
      }
      TakeMap(*map, entry);
      const std::optional<std::size_t> more = MoreOnLine();
      if (!more) continue;
      const std::optional<Token> rules = NextToken();
      // An empty rule token leaves the map without rules and reading goes on.
      if (!rules || rules->text.empty()) continue;
      const std::size_t rulesEntry = EntryAt(rules->start);
      TakeToken(*rules, rulesEntry);
      EntryFacts& facts = entries_[entry];
      const PlayerLimits mapLimits = LimitsOf(rules->text);
      takenNames_.back().barred = mapLimits.max && mapLimits.min > *mapLimits.max;
      if (facts.maps == 1) rules_.emplace_back(entry, mapLimits);
      // The entry's own rules, from this token or an earlier one.
      const PlayerLimits* limits =
          !rules_.empty() && rules_.back().first == entry ? &rules_.back().second : nullptr;
      if (rulesEntry != entry) {
        // What follows the name may be the next entry itself, on a line that no LF ended.
        Set(facts,
            EntryStart(entry + 1) <= *more ? ServerFault::LineRunsOn : ServerFault::SwallowsNext);
        Set(entries_[rulesEntry], ServerFault::Swallowed);
      } else if (rules->text.find('\\') == std::string_view::npos) {
        Set(facts, ServerFault::NotRules);
      } else if (limits && limits->max && limits->min > *limits->max) {
        Set(facts, ServerFault::NoPlayerCount);
      }
    }
    if (end_ < bytes_.size()) {
      nulEntry_ = EntryAt(end_);
      LoseEntriesAfter(*nulEntry_);
    }
  }

  // An entry that is all one name of at most 31 bytes, none of them a space, a word of one
  // character, ';' or '"', not begun by '#' or "//", and its CR LF: what nearly every rotation
  // holds, taken whole with what the tokenizer would find in it, a map and nothing more on its
  // line. Any other entry is left to the tokenizer.
  bool TakePlainEntry() {
    const std::size_t entry = EntryAt(pos_);
    if (EntryStart(entry) != pos_) return false;
    const std::size_t end = entryEnds_[entry];
    if (end - pos_ < 3 || end - pos_ - 2 > kNameBytes || end > end_) return false;
    if (bytes_[end - 2] != '\r' || bytes_[end - 1] != '\n') return false;
    const std::size_t size = end - pos_ - 2;
    std::uint8_t classes = 0;
    for (std::size_t at = pos_; at < pos_ + size; ++at) classes |= ClassOf(bytes_[at]);
    if ((classes & (kTokenSpace | kOneCharacter | kSplitsCommand)) != 0) return false;
    if (bytes_[pos_] == '#' || (bytes_[pos_] == '/' && bytes_[pos_ + 1] == '/')) return false;
    EntryFacts& facts = entries_[entry];
    facts.anyToken = true;
    facts.maps = 1;
    facts.name = bytes_.substr(pos_, size);
    pos_ = end;
    return true;
  }

  void TakeMap(const Token& map, std::size_t entry) {
    TakeToken(map, entry);
    takenNames_.push_back(TakenName{map.text, false});
    EntryFacts& facts = entries_[entry];
    facts.maps = static_cast<std::uint8_t>(std::min(facts.maps + 1, 2));
    if (facts.maps > 1) Set(facts, ServerFault::SeveralNames);
    if (map.text.size() > kNameBytes) Set(facts, ServerFault::NameCut);
    if (BreaksChangeCommand(map.text)) Set(facts, ServerFault::BrokenAtChange);
    if (facts.maps == 1) facts.name = map.text;
  }

  // Only the entries of one name that no cause before it marks yet need their name looked up
  // (an entry of several names is marked so). Each look-up is begun some entries ahead of its
  // answer, so that the table's memory arrives in the meantime.
  void MarkNotInstalled() {
    struct Asked {
      std::size_t entry;
      std::uint64_t hash;
    };
    constexpr std::size_t kAhead = 16;
    std::array<Asked, kAhead> ahead{};
    std::size_t begun = 0;
    std::size_t answered = 0;
    const auto answer = [&] {
      const Asked& asked = ahead[answered++ % kAhead];
      if (!installed_.Holds(entries_[asked.entry].name, asked.hash)) {
        Set(entries_[asked.entry], ServerFault::NotInstalled);
      }
    };
    for (std::size_t entry = 0; entry < entries_.size(); ++entry) {
      if (!AsksInstalled(entries_[entry])) continue;
      if (begun - answered == kAhead) answer();
      const std::uint64_t hash = InstalledMaps::HashOf(entries_[entry].name);
      installed_.Prefetch(hash);
      ahead[begun++ % kAhead] = Asked{entry, hash};
    }
    while (answered < begun) answer();
  }

  // The server reads the bytes of the entry that holds the first NUL up to the NUL alone, and
  // nothing after it. Where they are a map that plays, the entry plays (as that map), and is
  // told of the stop where entries follow; else it is told of its NUL.
  void MarkNulEntry() {
    if (!nulEntry_) return;
    EntryFacts& facts = entries_[*nulEntry_];
    if (facts.maps == 0 || facts.faults != 0) {
      Set(facts, ServerFault::NulByte);
    } else if (*nulEntry_ + 1 < entries_.size()) {
      Set(facts, ServerFault::PlaysThenStops);
    }
  }

  // Entries that the server misses though the folder holds the map that they mean: a name
  // with a space written unquoted, or a name written with its file's ".bsp". Such entries are
  // marked for a cause after the name, so only those few are looked at again.
  void MarkNamesMeantOtherwise() {
    constexpr std::uint32_t kMissed = Bit(ServerFault::NotInstalled) | Bit(ServerFault::NotRules) |
                                      Bit(ServerFault::SeveralNames);
    for (std::size_t entry = 0; entry < entries_.size(); ++entry) {
      EntryFacts& facts = entries_[entry];
      if ((facts.faults & kMissed) == 0) continue;
      const std::string_view line = TrimmedEntry(entry);
      if (line.find_first_of(" \t") != std::string_view::npos && line.front() != '"' &&
          installed_.Holds(line)) {
        Set(facts, ServerFault::NameHoldsSpace);
      }
      const std::string_view name = facts.name;
      if (name.size() > kMapFileSuffix.size() &&
          platform::EndsWithIgnoringCase(name, kMapFileSuffix) &&
          installed_.Holds(name.substr(0, name.size() - kMapFileSuffix.size()))) {
        Set(facts, ServerFault::BspSuffix);
      }
    }
  }

  // The entry's bytes without the spaces and line ends around them.
  std::string_view TrimmedEntry(std::size_t entry) const {
    std::string_view text = bytes_.substr(EntryStart(entry), entryEnds_[entry] - EntryStart(entry));
    while (!text.empty() && IsLineSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsLineSpace(text.back())) text.remove_suffix(1);
    return text;
  }

  static bool AsksInstalled(const EntryFacts& facts) {
    constexpr std::uint32_t kCausesBefore = Bit(ServerFault::NotInstalled) - 1;
    return facts.maps == 1 && (facts.faults & kCausesBefore) == 0;
  }

  void TakeToken(const Token& token, std::size_t entry) {
    EntryFacts& facts = entries_[entry];
    facts.anyToken = true;
    if (token.text.size() >= kTokenBufferBytes) Set(facts, ServerFault::TokenTooLong);
    if (token.kind == TokenKind::OneCharacter) Set(facts, ServerFault::SplitByOneCharacter);
    if (token.kind == TokenKind::Word && (token.text.front() == ';' || token.text.front() == '#')) {
      Set(facts, ServerFault::NotAComment);
    }
    for (std::size_t next = entry + 1; next < entries_.size() && EntryStart(next) < token.end;
         ++next) {
      Set(entries_[next], ServerFault::InsideQuotes);
      Set(facts, ServerFault::OpensQuotes);
    }
  }

  void LoseEntriesAfter(std::size_t entry) {
    for (std::size_t next = entry + 1; next < entries_.size(); ++next) {
      Set(entries_[next], ServerFault::LostAfterStop);
    }
  }

  // The next token after spaces and comments, or nothing at the end of the text. Bytes of 0x80
  // and above that it passes over are told to their entry.
  std::optional<Token> NextToken() {
    for (;;) {
      while (pos_ < end_ && (ClassOf(bytes_[pos_]) & kTokenSpace) != 0) {
        if (Byte(pos_) >= 0x80 && !InByteOrderMark(pos_)) {
          entries_[EntryAt(pos_)].looseHighByte = true;
        }
        ++pos_;
      }
      if (pos_ >= end_) return std::nullopt;
      if (bytes_[pos_] != '/' || pos_ + 1 >= end_ || bytes_[pos_ + 1] != '/') break;
      const std::size_t entry = EntryAt(pos_);
      entries_[entry].comment = true;
      pos_ = std::min(bytes_.find('\n', pos_), end_);
      for (std::size_t next = entry + 1; next < entries_.size() && TextStart(next) < pos_; ++next) {
        Set(entries_[next], ServerFault::InsideComment);
      }
    }
    const std::size_t start = pos_;
    if (bytes_[pos_] == '"') {
      const std::size_t close = std::min(bytes_.find('"', start + 1), end_);
      pos_ = std::min(close + 1, end_);
      return Token{start, pos_, TokenKind::Quoted, bytes_.substr(start + 1, close - start - 1)};
    }
    if ((ClassOf(bytes_[pos_]) & kOneCharacter) != 0) {
      ++pos_;
      return Token{start, pos_, TokenKind::OneCharacter, bytes_.substr(start, 1)};
    }
    do {
      ++pos_;
    } while (pos_ < end_ && (ClassOf(bytes_[pos_]) & (kTokenSpace | kOneCharacter)) == 0);
    return Token{start, pos_, TokenKind::Word, bytes_.substr(start, pos_ - start)};
  }

  // Where a byte other than a space of isspace follows on the line, up to its LF. The spaces
  // passed over here are the ones the next token passes over, so each is looked at once more.
  std::optional<std::size_t> MoreOnLine() const {
    for (std::size_t at = pos_; at < end_ && bytes_[at] != '\n'; ++at) {
      if (!IsLineSpace(bytes_[at])) return at;
    }
    return std::nullopt;
  }

  unsigned char Byte(std::size_t at) const { return static_cast<unsigned char>(bytes_[at]); }
  // Editors that save UTF-8 may put its byte-order mark in front of the file, and files joined
  // by hand (or sorted by an older copy of the tool) in front of another line: at the start of
  // a line it is no text that anyone sees, and the server passes over it as over spaces.
  bool InByteOrderMark(std::size_t at) const {
    for (std::size_t start = at - std::min<std::size_t>(at, kUtf8ByteOrderMark.size() - 1);
         start <= at; ++start) {
      if ((start == 0 || bytes_[start - 1] == '\n') &&
          bytes_.substr(start).starts_with(kUtf8ByteOrderMark)) {
        return true;
      }
    }
    return false;
  }

  std::size_t EntryStart(std::size_t entry) const { return entry == 0 ? 0 : entryEnds_[entry - 1]; }
  // Where the entry's text begins after the spaces and line ends in front of it: a file on the
  // disk may hold a line end that its entry does not end with (CR CR LF), left to the next one.
  std::size_t TextStart(std::size_t entry) const {
    std::size_t at = EntryStart(entry);
    while (at < entryEnds_[entry] && IsLineSpace(bytes_[at])) ++at;
    return at;
  }

  // Positions are asked for in increasing order, so one cursor walks the entries once.
  std::size_t EntryAt(std::size_t at) {
    while (cursor_ + 1 < entryEnds_.size() && entryEnds_[cursor_] <= at) ++cursor_;
    return cursor_;
  }

  std::string_view bytes_;
  std::size_t end_;
  std::span<const std::size_t> entryEnds_;
  const InstalledMaps& installed_;
  // The entry that holds the first NUL, where the file holds one.
  std::optional<std::size_t> nulEntry_;
  std::vector<EntryFacts> entries_;
  // The rule buffers that the server takes, by entry in increasing order: one at most for each,
  // and few in all.
  std::vector<std::pair<std::size_t, PlayerLimits>> rules_;
  // The map names that the tokenizer took, apart from those of plain entries, each with whether
  // its own rules keep it from playing (minplayers above maxplayers).
  struct TakenName {
    std::string_view name;
    bool barred;
  };
  std::vector<TakenName> takenNames_;
  std::size_t pos_ = 0;
  std::size_t cursor_ = 0;
};

}  // namespace

std::vector<EntryReading> ReadAsServer(std::string_view bytes,
                                       std::span<const std::size_t> entryEnds,
                                       const InstalledMaps& installed) {
  if (entryEnds.empty()) return {};
  return ServerReader(bytes, entryEnds, installed).Read();
}

namespace {

// Each entry of a file's own bytes ends after its line end, as in the bytes that a save writes;
// the blank lines after it belong to the next, and whatever follows the last line to the last.
// A byte-order mark in front of the file is no line of its own, as loading the file takes it,
// and belongs to the first entry.
std::vector<std::size_t> EntryEndsOfFile(std::string_view fileBytes) {
  std::vector<std::size_t> ends;
  const std::string_view lines = fileBytes.starts_with(kUtf8ByteOrderMark)
                                     ? fileBytes.substr(kUtf8ByteOrderMark.size())
                                     : fileBytes;
  ForEachFilledLine(lines, [&](std::string_view line) {
    std::size_t end = static_cast<std::size_t>(line.data() - fileBytes.data()) + line.size();
    if (end < fileBytes.size() && fileBytes[end] == '\r') ++end;
    if (end < fileBytes.size() && fileBytes[end] == '\n') ++end;
    ends.push_back(end);
  });
  if (!ends.empty()) ends.back() = fileBytes.size();
  return ends;
}

}  // namespace

std::vector<EntryReading> ReadMapCycleFileAsServer(std::string_view fileBytes,
                                                   const InstalledMaps& installed) {
  return ReadAsServer(fileBytes, EntryEndsOfFile(fileBytes), installed);
}

bool ServerPlaysAnyMap(std::string_view fileBytes, const InstalledMaps& installed) {
  const std::vector<std::size_t> ends = EntryEndsOfFile(fileBytes);
  if (ends.empty()) return false;
  return ServerReader(fileBytes, ends, installed).AnyMapPlays();
}

namespace {

template <typename Reading>
Reading ReadRotation(const ListEntries& entries, const platform::CodePage& codePage,
                     const InstalledMaps& installed, Reading (ServerReader::*read)()) {
  if (entries.empty()) return {};
  const MapCycleBytes file = EncodeMapCycle(entries, codePage);
  ServerReader reader(file.bytes, file.entryEnds, installed);
  for (const std::size_t entry : file.unwritable) reader.MarkUnwritable(entry);
  return (reader.*read)();
}

}  // namespace

std::vector<EntryReading> ReadRotationAsServer(const ListEntries& entries,
                                               const platform::CodePage& codePage,
                                               const InstalledMaps& installed) {
  return ReadRotation(entries, codePage, installed, &ServerReader::Read);
}

std::vector<ServerFault> RotationFaultsAsServer(const ListEntries& entries,
                                                const platform::CodePage& codePage,
                                                const InstalledMaps& installed) {
  return ReadRotation(entries, codePage, installed, &ServerReader::Faults);
}

}  // namespace marquell
