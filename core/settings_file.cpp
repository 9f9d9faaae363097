#include "core/settings_file.h"

#include "core/folder_path.h"
#include "core/platform/code_page.h"
#include "core/platform/file_system.h"
#include "core/text_lines.h"
#include "core/texts.h"

#include <utility>
#include <vector>

namespace marquell {

namespace {

const platform::CodePage& Utf8() {
  static const platform::CodePage utf8 = *platform::CodePage::Named("UTF-8");
  return utf8;
}

// The records in that code page, each followed by CR LF; nothing when one does not fit.
std::optional<std::string> EncodeRecords(
    const std::array<std::string, kSettingsRecordCount>& records,
    const platform::CodePage& codePage) {
  std::string bytes;
  for (const std::string& record : records) {
    if (!codePage.EncodeAppend(record, bytes)) return std::nullopt;
    bytes += "\r\n";
  }
  return bytes;
}

// Whether the file holds exactly these bytes; one that cannot be read does not.
bool FileHolds(const std::string& path, std::string_view bytes) {
  std::string held;
  return !platform::ReadWholeFile(path, held) && held == bytes;
}

// The text that a record adds to the file: all of it, or, where it keeps the name of the record
// that it replaces (a preset saved again under its name), what follows the name.
std::string_view AddedText(std::string_view record, std::string_view replaced) {
  const std::size_t nameEnd = record.find(',');
  if (nameEnd != std::string_view::npos &&
      replaced.substr(0, replaced.find(',')) == record.substr(0, nameEnd)) {
    return record.substr(nameEnd);
  }
  return record;
}

// Whether the record would put text of this code set into a file of another: text other than
// ASCII that it adds, where the file holds bytes that did not decode (a Big5 file read in
// UTF-8, a UTF-8 one in Big5) in a preset, in the name that the record keeps, or as the
// placeholder of record 0. An install path is the bytes of a folder's name on this system, no
// text, whatever the rest of the file holds: it is always stored.
bool MixesCodeSets(const Settings& settings, std::size_t index, const std::string& record) {
  const std::string& replaced = settings.SettingsLines[index];
  if (index == 0 || record == replaced ||
      platform::CodePage::IsAscii(AddedText(record, replaced))) {
    return false;
  }
  if (platform::CodePage::HoldsUndecodedBytes(record)) return true;
  const std::string_view path = StoredInstallPath(settings);
  if (path != texts::kNoInstallPath && IsNoInstallPathMark(path)) return true;
  return PresetsInAnotherCodeSet(settings, index);
}

}  // namespace

std::string BuildSettingsPath(std::string_view programFolder) {
  std::string path = WithSeparatorAtEnd(std::string(programFolder));
  path += kSettingsFileName;
  return path;
}

std::string DefaultSlotRecord(int slot) {
  return std::string(texts::kUnnamedSlot) + std::to_string(slot) + "," +
         std::string(texts::kEmptySlotMark);
}

std::array<std::string, kSettingsRecordCount> DefaultSettingsLines() {
  std::array<std::string, kSettingsRecordCount> lines;
  lines[0] = std::string(kInstallPathKey) + std::string(texts::kNoInstallPath);
  for (int slot = 1; slot < kSettingsRecordCount; ++slot) lines[slot] = DefaultSlotRecord(slot);
  return lines;
}

std::string_view StoredInstallPath(const Settings& settings) {
  return DropCharacters(settings.SettingsLines[0], kInstallPathKey.size());
}

bool PresetsInAnotherCodeSet(const Settings& settings, std::optional<std::size_t> apartFromSlot) {
  for (std::size_t slot = 1; slot < settings.SettingsLines.size(); ++slot) {
    if (slot != apartFromSlot &&
        platform::CodePage::HoldsUndecodedBytes(settings.SettingsLines[slot])) {
      return true;
    }
  }
  return false;
}

bool IsNoInstallPathMark(std::string_view path) {
  if (path == texts::kNoInstallPath) return true;
  const std::optional<std::string> bytes = platform::CodePage::System().Encode(path);
  if (!bytes) return false;
#ifdef _WIN32
  constexpr std::string_view kChineseCodePage = "950";
#else
  constexpr std::string_view kChineseCodePage = "BIG5";
#endif
  for (const std::string_view name : {std::string_view("UTF-8"), kChineseCodePage}) {
    const std::optional<platform::CodePage> codePage = platform::CodePage::Named(name);
    if (codePage && codePage->Encode(texts::kNoInstallPath) == bytes) return true;
  }
  return false;
}

std::optional<Problem> ReadSettings(Settings& settings) {
  std::string bytes;
  if (auto error = platform::ReadWholeFile(settings.SettingsPath, bytes)) {
    settings.fileNotRead = true;
    return Problem{ProblemKind::SettingsUnreadable, settings.SettingsPath, error, {}};
  }
  settings.fileNotRead = false;
  std::string_view text = bytes;
  settings.fileInUtf8 = text.starts_with(kUtf8ByteOrderMark);
  if (settings.fileInUtf8) text.remove_prefix(kUtf8ByteOrderMark.size());
  const platform::CodePage& codePage = settings.fileInUtf8 ? Utf8() : platform::CodePage::System();
  const std::vector<std::string_view> lines = SplitLines(text);
  const auto defaults = DefaultSettingsLines();
  for (std::size_t i = 0; i < kSettingsRecordCount; ++i) {
    settings.SettingsLines[i] = i < lines.size() ? codePage.Decode(lines[i]) : defaults[i];
  }
  return std::nullopt;
}

std::optional<Problem> WriteSettings(Settings& settings) {
  // A file that is gone, or that a folder has taken the place of, holds nothing to lose.
  if (settings.fileNotRead && platform::FileExists(settings.SettingsPath)) {
    return Problem{ProblemKind::SettingsNotRead, settings.SettingsPath, {}, {}};
  }
  // A line break inside a record would cut it into two records of the file.
  for (const std::string& record : settings.SettingsLines) {
    if (HoldsLineBreak(record)) {
      return Problem{ProblemKind::SettingsLineBreak, settings.SettingsPath, {}, record};
    }
  }
  std::optional<std::string> bytes;
  if (!settings.fileInUtf8)
    bytes = EncodeRecords(settings.SettingsLines, platform::CodePage::System());
  const bool inUtf8 = !bytes;
  // UTF-8 holds every text; an escaped byte of an undecodable file goes back as that byte.
  if (inUtf8) {
    bytes = std::string(kUtf8ByteOrderMark) + *EncodeRecords(settings.SettingsLines, Utf8());
  }
  // Every start with a usable path stores what the file already holds: nothing to write and
  // nothing to flush then, and the file keeps its time.
  if (!FileHolds(settings.SettingsPath, *bytes)) {
    // The per-user folder is made by the first write that needs it.
    auto error = platform::MakeFoldersFor(settings.SettingsPath);
    if (!error) error = platform::ReplaceWholeFile(settings.SettingsPath, *bytes);
    if (error) {
      return Problem{ProblemKind::SettingsUnwritable, settings.SettingsPath, error, {}};
    }
  }
  settings.fileNotRead = false;
  settings.fileInUtf8 = inUtf8;
  return std::nullopt;
}

std::optional<Problem> StoreSettingsRecord(Settings& settings, std::size_t index,
                                           std::string record) {
  // The folder that a first store makes is the one that the lock locks: copies that store at once
  // into a folder not yet there wait for each other too. A folder that cannot be made is told by
  // the write.
  static_cast<void>(platform::MakeFoldersFor(settings.SettingsPath));
  const platform::FileChangeLock lock(settings.SettingsPath);
  if (lock.Failure()) {
    return Problem{ProblemKind::SettingsUnwritable, settings.SettingsPath, lock.Failure(), {}};
  }
  Settings current = settings;
  // A failed reading marks the copy, which WriteSettings then keeps off a file that is there.
  const std::optional<Problem> unread = ReadSettings(current);
  if (!unread && MixesCodeSets(current, index, record)) {
    return Problem{ProblemKind::SettingsInAnotherCodeSet,
                   settings.SettingsPath,
                   {},
                   platform::CodePage::System().Name()};
  }
  current.SettingsLines[index] = std::move(record);
  if (std::optional<Problem> problem = WriteSettings(current)) {
    if (problem->kind == ProblemKind::SettingsNotRead && unread) problem->io = unread->io;
    return problem;
  }
  settings = std::move(current);
  return std::nullopt;
}

}  // namespace marquell
