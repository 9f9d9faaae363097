#include "core/map_cycle.h"

#include "core/editor_state.h"
#include "core/install_path.h"
#include "core/map_cycle_bytes.h"
#include "core/platform/code_page.h"
#include "core/platform/file_system.h"
#include "core/summaries.h"
#include "core/text_lines.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace marquell {

namespace {

constexpr auto kMaxEntries = static_cast<std::size_t>(MapList::kMaxCount);

// Room for the most lines the bytes can hold, each a byte and its line end; the room that fewer
// lines leave is never touched.
std::size_t MostLines(std::string_view bytes) {
  return std::min((bytes.size() + 1) / 2, kMaxEntries);
}

// Bytes that are their own text become the store as they are, and the entries point at their
// lines: nothing is copied line by line.
ListEntries TakenAsRead(std::string bytes, bool ascii, int& left) {
  ListEntries entries(std::move(bytes), ascii);
  entries.MakeRoom(MostLines(entries.StoredBytes()), 0);
  ForEachFilledLine(entries.StoredBytes(), [&](std::string_view line) {
    if (entries.size() < kMaxEntries) {
      entries.AppendStored(line);
    } else {
      ++left;
    }
  });
  return entries;
}

ListEntries Decoded(std::string_view bytes, const platform::CodePage& codePage, int& left) {
  ListEntries entries;
  entries.MakeRoom(MostLines(bytes), bytes.size());
  ForEachFilledLine(bytes, [&](std::string_view line) {
    if (entries.size() >= kMaxEntries || !entries.Append(codePage.Decode(line), false)) ++left;
  });
  return entries;
}

// The non-empty lines of the bytes as entries, at most kMaxCount; counts those left out.
ListEntries RotationEntries(std::string bytes, const platform::CodePage& codePage, int& left) {
  // The look for ASCII, which the save is then spared, answers for most files alone.
  const bool ascii = platform::CodePage::IsAscii(bytes);
  if (bytes.size() <= ListEntries::kMaxTextBytes && (ascii || codePage.DecodesUnchanged(bytes))) {
    return TakenAsRead(std::move(bytes), ascii, left);
  }
  return Decoded(bytes, codePage, left);
}

// The file's bytes, and its stamp taken before the read, so that a change made while it reads
// is told at the save.
std::optional<Problem> ReadMapCycleFile(const std::string& path, std::string& bytes,
                                        std::optional<platform::FileStamp>& stamp) {
  stamp = platform::StampOfFile(path);
  if (auto error = platform::ReadWholeFile(path, bytes)) {
    return Problem{ProblemKind::MapCycleUnreadable, path, error, {}};
  }
  return std::nullopt;
}

// The rotation, and the file's stamp with it, replaced by what the read gave.
Problems TakeMapCycle(EditorState& editor, const std::string& path, std::string bytes,
                      const std::optional<platform::FileStamp>& stamp) {
  editor.NoteMapCycleStamp(stamp);
  // In any code page but UTF-8 its bytes would read as characters in front of the first name.
  const bool mark = bytes.starts_with(kUtf8ByteOrderMark);
  if (mark) bytes.erase(0, kUtf8ByteOrderMark.size());
  editor.NoteMapCycleByteOrderMark(mark);
  int left = 0;
  // The list takes the entries in one change at the end, so the window redraws once.
  editor.rotation.Assign(RotationEntries(std::move(bytes), platform::CodePage::System(), left));
  editor.NoteRotationFileRead(left);
  ShowRotationCount(editor);
  if (left == 0) return {};
  return {Problem{ProblemKind::MapCycleTooLong, path, {}, std::to_string(left)}};
}

}  // namespace

Problems LoadMapCycle(EditorState& editor) {
  const std::string path = MapCyclePath(editor.InstallPath());
  std::string bytes;
  std::optional<platform::FileStamp> stamp;
  if (auto problem = ReadMapCycleFile(path, bytes, stamp)) return {*problem};
  return TakeMapCycle(editor, path, std::move(bytes), stamp);
}

Problems LoadMapCycleKeepingBytes(EditorState& editor, std::string& bytesRead) {
  const std::string path = MapCyclePath(editor.InstallPath());
  std::optional<platform::FileStamp> stamp;
  if (auto problem = ReadMapCycleFile(path, bytesRead, stamp)) {
    bytesRead.clear();
    return {*problem};
  }
  return TakeMapCycle(editor, path, bytesRead, stamp);
}

std::optional<Problem> MapCycleSaveRefusal(const EditorState& editor) {
  const std::string path = MapCyclePath(editor.InstallPath());
  if (const int leftOut = editor.RotationLeftOut(); leftOut > 0) {
    return Problem{ProblemKind::MapCycleSaveWouldDrop, path, {}, std::to_string(leftOut)};
  }
  const ListEntries& entries = editor.rotation.Entries();
  if (const std::optional<std::size_t> broken = FirstHoldingLineBreak(entries)) {
    return Problem{ProblemKind::MapCycleLineBreak, path, {}, std::string(entries.Text(*broken))};
  }
  if (const std::optional<std::size_t> unwritable =
          FirstUnwritable(entries, platform::CodePage::System())) {
    return Problem{
        ProblemKind::MapCycleNotEncodable, path, {}, std::string(entries.Text(*unwritable))};
  }
  return std::nullopt;
}

MapCycleChange MapCycleChangeSinceRead(const EditorState& editor) {
  const std::string path = MapCyclePath(editor.InstallPath());
  if (platform::StampOfFile(path) == editor.MapCycleStamp()) return MapCycleChange::None;
  // A folder or a pipe in its place is no file either, but not one that a save makes again.
  return platform::KnownMissing(path) ? MapCycleChange::Removed : MapCycleChange::Written;
}

std::optional<Problem> WriteMapCycle(EditorState& editor) {
  if (std::optional<Problem> refusal = MapCycleSaveRefusal(editor)) return refusal;
  const std::string path = MapCyclePath(editor.InstallPath());
  const ListEntries& entries = editor.rotation.Entries();
  const platform::CodePage& codePage = platform::CodePage::System();
  const bool mark = editor.MapCycleByteOrderMark();
  const std::optional<platform::IoError> error =
      platform::ReplaceWholeFile(path, [&](const platform::ByteSink& sink) {
        return (!mark || sink(kUtf8ByteOrderMark)) && WriteMapCycleBytes(entries, codePage, sink);
      });
  // Whatever the file now holds, the user chose to put the rotation over it (a failed write in
  // place puts the old bytes back, with a new time).
  editor.NoteMapCycleStamp(platform::StampOfFile(path));
  if (error) return Problem{ProblemKind::MapCycleUnwritable, path, error, {}};
  return std::nullopt;
}

}  // namespace marquell
