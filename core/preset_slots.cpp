/*
 * Keeps each preset as one comma-separated record of the settings table, the name first and the
 * maps after it. Reads split the record again at each call, so there is no second copy to keep in
 * step. Loading and saving run their checks on local data first and touch the rotation or the
 * settings only at the end, which is why a refusal leaves both as they were. Saving and clearing
 * both go through StoreSettingsRecord.
 */
#include "core/preset_slots.h"

#include "core/map_list.h"
#include "core/platform/code_page.h"
#include "core/text_lines.h"
#include "core/texts.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace marquell {

namespace {

constexpr char kFieldSeparator = ',';
constexpr std::string_view kFullWidthComma = "，";
constexpr std::string_view kLineEnd = "\r\n";

// Must come before any use of a slot as an index: 0 would reach a record that is no preset, and 11
// lies past the last one.
bool ValidSlot(int slot) { return slot >= 1 && slot <= kPresetSlotCount; }

}  // namespace

std::string SlotName(const Settings& settings, int slot) {
  if (!ValidSlot(slot)) return {};
  const std::string& record = settings.SettingsLines[slot];
  return record.substr(0, record.find(kFieldSeparator));
}

std::string SlotPreview(const Settings& settings, int slot) {
  if (!ValidSlot(slot)) return {};
  const std::vector<std::string_view> fields =
      SplitFields(settings.SettingsLines[slot], kFieldSeparator);
  std::string preview;
  // Field 0 is the name, so "A,x,y" gives "x" and "y", each with its line end.
  for (std::size_t j = 1; j < fields.size(); ++j) {
    preview += fields[j];
    preview += kLineEnd;
  }
  return preview;
}

// Compares the whole preview, so a slot with the mark and a further map does not count as empty.
bool SlotIsEmpty(const Settings& settings, int slot) {
  return ValidSlot(slot) &&
         SlotPreview(settings, slot) == std::string(texts::kEmptySlotMark) + std::string(kLineEnd);
}

int SlotMapCount(const Settings& settings, int slot) {
  // Without the test for the empty slot, its mark would be counted as one map.
  if (!ValidSlot(slot) || SlotIsEmpty(settings, slot)) return 0;
  const std::vector<std::string_view> fields =
      SplitFields(settings.SettingsLines[slot], kFieldSeparator);
  return static_cast<int>(std::count_if(fields.begin() + 1, fields.end(),
                                        [](std::string_view field) { return !field.empty(); }));
}

std::optional<Problem> LoadSlot(const Settings& settings, int slot, MapList& rotation) {
  if (!ValidSlot(slot)) return std::nullopt;
  const std::vector<std::string_view> fields =
      SplitFields(settings.SettingsLines[slot], kFieldSeparator);
  // Leaves out the name; this needs SplitFields to give at least one field, or the subtraction
  // would wrap round.
  const std::size_t maps = fields.size() - 1;
  if (maps > static_cast<std::size_t>(MapList::kMaxCount)) {
    return Problem{ProblemKind::PresetTooLong, settings.SettingsPath, {}, std::to_string(maps)};
  }
  // Only the maps are checked; a name with undecoded bytes does not stop the loading.
  for (std::size_t j = 1; j < fields.size(); ++j) {
    if (platform::CodePage::HoldsUndecodedBytes(fields[j])) {
      return Problem{ProblemKind::PresetInAnotherCodeSet,
                     settings.SettingsPath,
                     {},
                     platform::CodePage::System().Name()};
    }
  }
  ListEntries entries;
  // The map texts are pieces of the record, so its length is enough room for all of them.
  entries.MakeRoom(maps, settings.SettingsLines[slot].size());
  for (std::size_t j = 1; j < fields.size(); ++j) {
    if (!entries.Append(fields[j], false)) break;
  }
  // The list is built aside and handed over whole, after the last check that can refuse the slot.
  rotation.Assign(std::move(entries));
  return std::nullopt;
}

SaveSlotResult SaveSlot(Settings& settings, int slot, std::string_view name,
                        const MapList& rotation) {
  if (!ValidSlot(slot)) return {};
  if (rotation.ListCount() == 0) {
    return {{}, Problem{ProblemKind::RotationEmpty, settings.SettingsPath, {}, {}}};
  }
  // Cleaned before any map is added, so that the first "," of the record still ends the name:
  // "a,b" with map x is stored as "a，b,x".
  std::string record = CleanPresetName(name);
  // Told apart from the same refusal of the whole record, so that the user is shown the name.
  if (HoldsLineBreak(record)) {
    return {{}, Problem{ProblemKind::SettingsLineBreak, settings.SettingsPath, {}, record}};
  }
  // A record is one line: the entry that would break it is told, not the record, which the user
  // never sees.
  if (const std::optional<std::size_t> broken = FirstHoldingLineBreak(rotation.Entries())) {
    return {{},
            Problem{ProblemKind::SettingsLineBreak,
                    settings.SettingsPath,
                    {},
                    std::string(rotation.Entries().Text(*broken))}};
  }
  // Record and preview grow together from the same entries. Both are local, so a return from
  // inside the loop discards them with nothing stored.
  std::string preview;
  for (const ListEntries::View entry : rotation.Entries()) {
    // The record has no escape for a separator inside a field.
    if (entry.text.find(kFieldSeparator) != std::string_view::npos) {
      return {{},
              Problem{ProblemKind::PresetEntryHoldsComma,
                      settings.SettingsPath,
                      {},
                      std::string(entry.text)}};
    }
    // Bytes that the code set did not decode (a rotation file written in another one) are no map
    // name of this one, and a slot that holds them is refused at its loading.
    if (platform::CodePage::HoldsUndecodedBytes(entry.text)) {
      return {{},
              Problem{ProblemKind::PresetEntryNotDecoded,
                      settings.SettingsPath,
                      {},
                      std::string(entry.text)}};
    }
    record += kFieldSeparator;
    record += entry.text;
    preview += entry.text;
    preview += kLineEnd;
  }
  // The preview is handed out only once the record is stored, so a caller never shows maps that
  // were not saved.
  if (std::optional<Problem> problem =
          StoreSettingsRecord(settings, static_cast<std::size_t>(slot), std::move(record))) {
    return {{}, std::move(problem)};
  }
  return {std::move(preview), std::nullopt};
}

std::optional<Problem> ClearSlot(Settings& settings, int slot) {
  if (!ValidSlot(slot)) return std::nullopt;
  return StoreSettingsRecord(settings, static_cast<std::size_t>(slot), DefaultSlotRecord(slot));
}

// Going byte by byte is sound in UTF-8, where no byte of a longer character equals ",". The result
// can outgrow the reserved size, since the full-width comma takes more than one byte.
std::string CleanPresetName(std::string_view name) {
  std::string clean;
  clean.reserve(name.size());
  for (const char c : name) {
    if (c == kFieldSeparator) {
      clean += kFullWidthComma;
    } else {
      clean += c;
    }
  }
  return clean;
}

}  // namespace marquell
