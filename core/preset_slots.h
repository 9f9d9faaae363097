#pragma once

#include "core/problem.h"
#include "core/settings_file.h"

#include <optional>
#include <string>
#include <string_view>

namespace marquell {

class MapList;

// The ten preset slots, records 1 to 10 of the settings table. A slot number is 1 to 10; a save
// or a clear changes no other record of the file, though it takes every record again from the
// file (StoreSettingsRecord), and a slot outside 1 to 10 is ignored (reads give an empty text or
// false, writes change nothing).

inline constexpr int kPresetSlotCount = kSettingsRecordCount - 1;

// The text before the first ","; the whole record when it holds none (a hand-edited file).
std::string SlotName(const Settings& settings, int slot);
// Every map field followed by CR LF.
std::string SlotPreview(const Settings& settings, int slot);
// True when the only map field is "(無內容)", whatever the name.
bool SlotIsEmpty(const Settings& settings, int slot);
// The map names that the slot holds, its map fields that are not empty: none for an empty slot.
int SlotMapCount(const Settings& settings, int slot);
// Replaces the rotation with the slot's map fields in stored order, none selected. Refused with
// PresetTooLong, the rotation as it was, for a slot of more maps than a list holds (a
// hand-edited file).
std::optional<Problem> LoadSlot(const Settings& settings, int slot, MapList& rotation);

struct SaveSlotResult {
  // The preview built from the rotation: each entry followed by CR LF.
  std::string preview;
  // Set when nothing was stored; the record in memory and the file are then as they were, and
  // the preview is empty.
  std::optional<Problem> problem;
};
// Stores the name (after CleanPresetName) and the rotation's entries as the slot's record and
// rewrites the file. Refused with RotationEmpty for an empty rotation, with PresetEntryHoldsComma
// for an entry that would come back as two maps, with SettingsLineBreak for a name or entry
// that holds a line break (the detail is the name or the entry), and with PresetEntryNotDecoded
// for an entry that holds bytes that the code set did not decode (the detail is the entry). A name
// of such bytes, one read from the file, is stored as it was. Text that the code page cannot write
// puts the file in UTF-8 (WriteSettings).
SaveSlotResult SaveSlot(Settings& settings, int slot, std::string_view name,
                        const MapList& rotation);
// Puts the slot's default record back and rewrites the file; on failure the record in memory is
// as it was.
std::optional<Problem> ClearSlot(Settings& settings, int slot);

// Every "," of a preset name turned into the full-width "，".
std::string CleanPresetName(std::string_view name);

}  // namespace marquell
