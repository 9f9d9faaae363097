#include "scratch_folder.h"

#include "core/map_list.h"
#include "core/platform/code_page.h"
#include "core/preset_slots.h"
#include "core/settings_file.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Any bytes as the settings file: every slot has a name, a preview and an emptiness that follow
// its record's fields, and loading it gives those fields, or is refused, the rotation as it was,
// where they hold bytes that the code set did not decode. Saving a loaded slot under a cleaned
// name gives a slot that reads back as that name and those maps and changes no other record;
// clearing puts the default record back. Where a record did not decode, either may instead be
// refused for the code set, changing nothing. A cleaned name holds no ",".
namespace marquell::fuzz {
namespace {

std::vector<std::string> Fields(const std::string& record) {
  std::vector<std::string> fields(1);
  for (const char c : record) {
    if (c == ',') {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

bool AnyUndecoded(const std::vector<std::string>& texts, std::size_t from) {
  for (std::size_t i = from; i < texts.size(); ++i) {
    if (marquell::platform::CodePage::HoldsUndecodedBytes(texts[i])) return true;
  }
  return false;
}

std::vector<std::string> Texts(const MapList& list) {
  std::vector<std::string> texts;
  for (int i = 0; i < list.ListCount(); ++i) texts.emplace_back(list.ItemAt(i));
  return texts;
}

}  // namespace
}  // namespace marquell::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace marquell;
  using namespace marquell::fuzz;
  if (size == 0) return 0;
  const int chosen = 1 + data[0] % 10;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::filesystem::path file = ScratchFolder() / "QORTEN.ini";
  WriteFile(file, bytes);
  Settings settings{file.string(), DefaultSettingsLines()};
  Check(!ReadSettings(settings));

  MapList rotation(MapList::Sorting::Sorted);
  for (int slot = 1; slot <= 10; ++slot) {
    const std::string& record = settings.SettingsLines[slot];
    const std::vector<std::string> fields = Fields(record);
    Check(SlotName(settings, slot) == fields[0]);
    std::string preview;
    for (std::size_t j = 1; j < fields.size(); ++j) preview += fields[j] + "\r\n";
    Check(SlotPreview(settings, slot) == preview);
    Check(SlotIsEmpty(settings, slot) == (preview == "(無內容)\r\n"));
    const std::vector<std::string> held = Texts(rotation);
    const std::optional<Problem> problem = LoadSlot(settings, slot, rotation);
    if (fields.size() - 1 > static_cast<std::size_t>(MapList::kMaxCount)) {
      Check(problem && Texts(rotation) == held);
    } else if (AnyUndecoded(fields, 1)) {
      Check(problem && problem->kind == ProblemKind::PresetInAnotherCodeSet &&
            Texts(rotation) == held);
    } else {
      Check(!problem);
      Check(Texts(rotation) == std::vector<std::string>(fields.begin() + 1, fields.end()));
    }
    Check(rotation.SelCount() == 0);
  }

  const std::string name = CleanPresetName(SlotName(settings, chosen));
  Check(name.find(',') == std::string::npos);
  LoadSlot(settings, chosen, rotation);
  const auto before = settings.SettingsLines;
  // Record 0 counts too: the placeholder of no path, written in another code set, tells it.
  const bool fileUndecoded =
      AnyUndecoded(std::vector<std::string>(before.begin(), before.end()), 0);
  const SaveSlotResult saved = SaveSlot(settings, chosen, name.empty() ? "x" : name, rotation);
  if (rotation.ListCount() == 0) {
    Check(saved.problem.has_value() && settings.SettingsLines == before);
  } else if (saved.problem) {
    Check(fileUndecoded && (saved.problem->kind == ProblemKind::SettingsInAnotherCodeSet ||
                            saved.problem->kind == ProblemKind::PresetEntryNotDecoded));
    Check(settings.SettingsLines == before);
  } else {
    Check(!saved.problem);
    // The stored slot reads back as what was saved: its name, its maps and the preview that the
    // save gave; no other record moved.
    Check(SlotName(settings, chosen) == (name.empty() ? "x" : name));
    MapList reloaded(MapList::Sorting::Unsorted);
    LoadSlot(settings, chosen, reloaded);
    Check(Texts(reloaded) == Texts(rotation));
    Check(SlotPreview(settings, chosen) == saved.preview);
    for (int i = 0; i <= 10; ++i) {
      if (i != chosen) Check(settings.SettingsLines[i] == before[i]);
    }
    Settings again{file.string(), {}};
    Check(!ReadSettings(again) && again.SettingsLines == settings.SettingsLines);
  }
  const auto beforeClear = settings.SettingsLines;
  if (const std::optional<Problem> cleared = ClearSlot(settings, chosen)) {
    Check(fileUndecoded && cleared->kind == ProblemKind::SettingsInAnotherCodeSet &&
          settings.SettingsLines == beforeClear);
    return 0;
  }
  Check(settings.SettingsLines[chosen] == DefaultSlotRecord(chosen) &&
        SlotIsEmpty(settings, chosen));
  return 0;
}
