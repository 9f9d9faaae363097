#pragma once

#include "core/platform/io_error.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The file system as the tool sees it. Paths are UTF-8 text; each function converts them to
// the system's own form at the call. A path holding a NUL character names no file.
namespace marquell::platform {

#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

// A file of exactly this name; a folder of that name does not count.
bool FileExists(std::string_view path);
// Whether the system says that nothing has this name (or a folder on the way is missing). A name
// that the user may not look up is not known to be missing: a reading then tells why it fails.
bool KnownMissing(std::string_view path);

// What one reading of a folder gives: whether it is there and holds at least one visible file of
// any name, the names (without the folder) of the visible files whose name ends with the suffix,
// letter case ignored, and those of the folders inside it, in no particular order. On POSIX the
// folders whose names begin with "." are among them, since a game installed through Steam lies
// under ~/.local/share or ~/.steam; on Windows folders marked hidden or system are not.
struct FolderScan {
  bool exists = false;
  bool holdsFiles = false;
  std::vector<std::string> matches;
  std::vector<std::string> folders;
};
// A folder that does not exist gives an empty scan and no error.
std::optional<IoError> ScanFolder(std::string_view folder, std::string_view suffix,
                                  FolderScan& scan);

// What a file's own entry says of it: which file it is (its volume and its number there), its
// size and the last change of its content. A program that writes the file over or puts another
// in its place moves one of them.
struct FileStamp {
  std::uint64_t volume = 0;
  std::uint64_t id = 0;
  std::uint64_t size = 0;
  // Nanoseconds since 1970.
  std::int64_t modified = 0;

  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};
// The stamp of the file that the path names, links followed; nothing where there is no file.
std::optional<FileStamp> StampOfFile(std::string_view path);

// The process's current folder. Where it has none, its folder having been removed since (which
// Windows does not allow), the root.
std::string CurrentFolder();

// The most bytes that a reading takes: more than any list of the tool holds, whose texts lie in
// one store of at most 4 GiB. A larger file is told too large before any memory is taken for it.
inline constexpr std::uint64_t kMostBytesRead = UINT32_MAX;
// The whole file, or an error: one that it is too large, or that memory ran out while it was read.
std::optional<IoError> ReadWholeFile(std::string_view path, std::string& bytes);

// Replaces the file with the bytes in one step, so that the old content stays whole until the
// new content is on the disk: a temporary file beside it is written, flushed and put in its
// place. A linked file is replaced where it lies, and the links stay; so do its owner, its
// permissions, its access list and its other extended attributes. Where the folder takes no new
// file but the file itself may be written, or where the new file could not be given the old
// one's owner or attributes, the bytes go over the old ones, which are put back on any failure. A
// folder, a pipe or a file that may not be written is left as it is. Every step can be failed
// through the fault seam (fault_seam.h).
//
// The source gives the bytes in pieces, in order, to the sink, and stops with false as soon as
// the sink gives false; a writer that builds the bytes piece by piece need not hold them whole.
// A source that gives false fails the write as the disk would, before anything is replaced.
using ByteSink = std::function<bool(std::string_view piece)>;
using ByteSource = std::function<bool(const ByteSink& sink)>;
std::optional<IoError> ReplaceWholeFile(std::string_view path, const ByteSource& source);
inline std::optional<IoError> ReplaceWholeFile(std::string_view path, std::string_view bytes) {
  return ReplaceWholeFile(path, [bytes](const ByteSink& sink) { return sink(bytes); });
}

// Whether the folder takes a new file, found by making one of a fresh hidden name and removing it
// again: the one test that permissions, access lists, read-only mounts and immutable folders all
// answer alike. The fault seam's Create step can refuse it.
bool FolderTakesNewFiles(std::string_view folder);
// Makes the folder that the file lies in, and the missing folders above it, readable by their
// owner alone; folders that exist stay as they are.
std::optional<IoError> MakeFoldersFor(std::string_view path);

// Held by a copy of the tool while it reads a file, changes a part of it and writes it back, so
// that two copies changing different parts at once (two presets stored by two scripts) do not
// each write back the file as it was before the other's change: the second waits, then reads
// the first's. It locks the folder that the file lies in, since a write puts a new file in the
// old one's place; only copies of the tool take it. Where another copy still holds it after a
// few seconds, Failure() says so (EBUSY). A folder that is missing or keeps no locks is changed
// unlocked, and so is every folder on Windows, which locks no folder: there two copies that
// store at the same moment keep the last one's file.
class FileChangeLock {
 public:
  explicit FileChangeLock(std::string_view path);
  ~FileChangeLock();
  FileChangeLock(const FileChangeLock&) = delete;
  FileChangeLock& operator=(const FileChangeLock&) = delete;

  const std::optional<IoError>& Failure() const { return failure_; }

 private:
  int folder_ = -1;
  std::optional<IoError> failure_;
};

}  // namespace marquell::platform
