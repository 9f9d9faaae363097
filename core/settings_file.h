#pragma once

#include "core/problem.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace marquell {

inline constexpr int kSettingsRecordCount = 11;
inline constexpr std::string_view kSettingsFileName = "QORTEN.ini";
inline constexpr std::string_view kInstallPathKey = "HLpath=";

// The settings file "QORTEN.ini" and its eleven records: record 0 is "HLpath=" followed by the
// install path, records 1 to 10 are the preset records of slots 1 to 10.
struct Settings {
  std::string SettingsPath;
  std::array<std::string, kSettingsRecordCount> SettingsLines;
  // Set by a reading that failed, cleared by one that succeeds and by a writing. While it is
  // set and a file lies at SettingsPath, that file holds records that the table lacks, so
  // WriteSettings will not put the table over it.
  bool fileNotRead = false;
  // Set by reading a file that begins with a UTF-8 byte-order mark, and by writing one. Such a
  // file is read and written in UTF-8 whatever the system's code page, so that it stays
  // readable on the system that wrote it.
  bool fileInUtf8 = false;
};

// The folder of the program followed by the file name, with one separator between them.
std::string BuildSettingsPath(std::string_view programFolder);

// "未定義" and the slot number, then ",(無內容)": the record of an empty slot.
std::string DefaultSlotRecord(int slot);
// Record 0 holding the placeholder and ten default slot records, as a first start writes them.
std::array<std::string, kSettingsRecordCount> DefaultSettingsLines();

// The install path that record 0 holds: the record less its first seven characters, the key
// "HLpath=" dropped without being compared, whatever they are.
std::string_view StoredInstallPath(const Settings& settings);
// Whether a preset record (other than that of apartFromSlot, where one is given) holds bytes that
// the code set did not decode: a settings file written in another code set, whose names read
// garbled here and whose empty slots are not seen as empty.
bool PresetsInAnotherCodeSet(const Settings& settings,
                             std::optional<std::size_t> apartFromSlot = {});
// Whether the path is the placeholder of no install path chosen, in this code set or as the other
// one (UTF-8, or the Traditional Chinese code page) wrote it and this one read it.
bool IsNoInstallPathMark(std::string_view path);

// Reads all eleven records from SettingsPath, in UTF-8 when the file begins with a byte-order
// mark and in the system's code page otherwise; records that the file lacks get their
// defaults. A file that cannot be read leaves the records as they were.
std::optional<Problem> ReadSettings(Settings& settings);
// Replaces the file at SettingsPath with the eleven records, each followed by CR LF, making its
// folder first where that is missing: in the system's code page while every record fits into it,
// otherwise (and always for a file in UTF-8) in UTF-8 behind a byte-order mark. A file that
// already holds exactly those bytes is left as it is. Nothing is written, and the file stays
// whole, when a record holds a line break (SettingsLineBreak), when the file could not be read
// before (SettingsNotRead), or when it cannot be replaced. The records are never changed.
std::optional<Problem> WriteSettings(Settings& settings);
// Stores one record: the file is read again first, so that records another copy of the tool
// (the command line, a second window) has stored since are kept, and the table then holds what
// the file holds; another copy's store that is under way is waited for (FileChangeLock). A missing
// file is made from the table; one that cannot be read is not written over (SettingsNotRead). On
// failure the table and the file are as they were (the file but for a write in place whose old
// bytes could not be written back, IoStep::Restore).
std::optional<Problem> StoreSettingsRecord(Settings& settings, std::size_t index,
                                           std::string record);

}  // namespace marquell
