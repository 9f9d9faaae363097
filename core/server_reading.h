#pragma once

#include "core/list_entries.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace marquell {

class InstalledMaps;

namespace platform {
class CodePage;
}

// Why the game server will not play a rotation entry as it is written. The server reads the
// rotation file with its own tokenizer, not line by line. When several causes hold for one
// entry, it is given the first of them in this order, so that a cause that makes the others
// moot (or that the others follow from) is the one told.
enum class ServerFault : std::uint8_t {
  None,
  // The code page cannot write the entry, so the tool saves no file at all.
  Unwritable,
  // The server stopped reading at an entry before this one.
  LostAfterStop,
  // Holds an empty quoted token ("") where a map name is due: the server stops reading there.
  StopsReading,
  // Holds a NUL byte, the end of the text for the server.
  NulByte,
  // Begins inside a quoted token that an entry before it opened.
  InsideQuotes,
  // Opens a quoted token that no quote on its line closes: the server reads the entries after
  // it as part of this one's name, up to the next quote or the end of the file.
  OpensQuotes,
  // Its first word became the rule buffer of the map before it.
  Swallowed,
  // A line that begins with "//", which the server skips.
  Comment,
  // Lies on the line of a "//" comment before it, which only an LF ends (a file of lone CR line
  // ends): the server skips it with the comment.
  InsideComment,
  // Holds no word at all (spaces only, or nothing).
  Blank,
  // Holds a token of 1500 bytes or more, past the end of the server's token buffer.
  TokenTooLong,
  // Holds a word that begins with ';' or '#', which the server reads as a map name or as rules.
  NotAComment,
  // Holds a byte of 0x80 or above, which the server reads as a space.
  SplitByHighByte,
  // Holds one of { } ( ) ' , which the server reads as a word of its own.
  SplitByOneCharacter,
  // Unquoted, the name of an installed map that holds a space: the server reads the name only
  // up to the space.
  NameHoldsSpace,
  // Holds more than one map name; the server reads each as a rotation entry of its own.
  SeveralNames,
  // A name longer than the 31 bytes that the server keeps.
  NameCut,
  // Ends with ".bsp", which the server adds to the name once more, and the map without it is
  // installed.
  BspSuffix,
  // No maps/NAME.bsp in the install folder, letter case ignored.
  NotInstalled,
  // A name that passes the server's check but breaks the console command "changelevel NAME".
  BrokenAtChange,
  // Something after the name on its line makes the server take the next entry's name as this
  // entry's rule buffer.
  SwallowsNext,
  // The same, where what follows is the next entry itself: its line ends with a lone CR, which
  // is no line end to the server (a file on the disk; a save writes CR LF).
  LineRunsOn,
  // Text after the name that holds no \key\value pair; the server takes it as rules and ignores it.
  NotRules,
  // Its minplayers is above its maxplayers, so no player count plays it.
  NoPlayerCount,
  // Plays, but the file's first NUL follows its map: the server reads no entry after it.
  PlaysThenStops,
};

// The player limits of a rule buffer: the server passes the map over while the player count is
// outside them. A limit that the buffer does not give is no limit.
struct PlayerLimits {
  int min = 0;
  std::optional<int> max;
  friend bool operator==(const PlayerLimits&, const PlayerLimits&) = default;
};

// What the server makes of one rotation entry.
struct EntryReading {
  // None: played as written, with its rules if it has any.
  ServerFault fault = ServerFault::None;
  // The limits of the rule buffer that the server takes for the entry's map, when it takes one.
  std::optional<PlayerLimits> rules;
  friend bool operator==(const EntryReading&, const EntryReading&) = default;
};

// Reads the bytes of a rotation file as the server does, in one pass, and gives a reading for
// each entry: entry i is the bytes from entryEnds[i − 1] (0 for the first) to entryEnds[i].
std::vector<EntryReading> ReadAsServer(std::string_view bytes,
                                       std::span<const std::size_t> entryEnds,
                                       const InstalledMaps& installed);

// The reading of a rotation file's own bytes, one for each of its non-empty lines (the entries
// that loading it gives): where a save would write other bytes (a lone CR ends a line for the
// list, not for the server), these are what the server reads until the file is saved.
std::vector<EntryReading> ReadMapCycleFileAsServer(std::string_view fileBytes,
                                                   const InstalledMaps& installed);
// Whether the server, reading the same bytes, takes any map into its rotation: where it takes
// none, it falls back to its default map.
bool ServerPlaysAnyMap(std::string_view fileBytes, const InstalledMaps& installed);

// The reading of the file that saving these entries would write.
std::vector<EntryReading> ReadRotationAsServer(const ListEntries& entries,
                                               const platform::CodePage& codePage,
                                               const InstalledMaps& installed);
// The same reading without the rules: what marking the entries needs, in a twentieth of the
// memory.
std::vector<ServerFault> RotationFaultsAsServer(const ListEntries& entries,
                                                const platform::CodePage& codePage,
                                                const InstalledMaps& installed);

}  // namespace marquell
