#include "cli/commands.h"
#include "cli/exit_status.h"
#include "cli/terminal_output.h"

#include "core/platform/code_page.h"
#include "core/preset_slots.h"
#include "core/text_lines.h"
#include "core/texts.h"

#include <charconv>

namespace marquell::cli {

namespace {

// The slot of a text of plain decimal digits from 1 to 10; any other is told.
std::optional<int> ParseSlot(const std::string& text) {
  int slot = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, slot);
  if (text.empty() || error != std::errc() || stop != end || slot < 1 || slot > kPresetSlotCount) {
    Tell(texts::SlotOutOfRange(text));
    return std::nullopt;
  }
  return slot;
}

void PrintSlot(const Settings& settings, int slot) {
  PrintLine(std::to_string(slot) + "\t" + Field(SlotName(settings, slot)) + "\t" +
            std::to_string(SlotMapCount(settings, slot)));
}

// The settings file's own rules decide what a save stores, so a dry run could only guess at it;
// a command that rewrites the settings file takes none rather than write where none was meant.
bool NoDryRun(const Workspace& workspace) {
  if (!workspace.Options().dryRun) return true;
  Tell(texts::UsageError(texts::kNoDryRunForSettings));
  return false;
}

}  // namespace

int RunPresets(Workspace& workspace) {
  if (!workspace.ReadSettingsFile()) return kFailed;
  const Settings& settings = workspace.State().settings;
  for (int slot = 1; slot <= kPresetSlotCount; ++slot) PrintSlot(settings, slot);
  if (PresetsInAnotherCodeSet(settings)) {
    Tell(texts::PresetsListedInAnotherCodeSet(platform::CodePage::System().Name(),
                                              settings.SettingsPath));
  }
  return kSucceeded;
}

int RunPresetShow(Workspace& workspace, const std::string& slotText) {
  const std::optional<int> slot = ParseSlot(slotText);
  if (!slot || !workspace.ReadSettingsFile()) return kFailed;
  const std::string preview = SlotPreview(workspace.State().settings, *slot);
  for (const std::string_view line : SplitLines(preview)) PrintLine(Field(line));
  return kSucceeded;
}

int RunPresetLoad(Workspace& workspace, const std::string& slotText) {
  const std::optional<int> slot = ParseSlot(slotText);
  if (!slot || !workspace.ReadSettingsFile()) return kFailed;
  const Settings& settings = workspace.State().settings;
  // A slot without maps (the empty mark, or a name alone in a record edited by hand) would give
  // an empty rotation, which a save would write as an empty rotation file.
  if (SlotMapCount(settings, *slot) == 0) {
    Tell(texts::SlotEmpty(*slot));
    return kFailed;
  }
  if (!workspace.OpenInstall()) return kFailed;
  if (std::optional<Problem> problem = LoadSlot(settings, *slot, workspace.State().rotation)) {
    Tell({*problem});
    return kFailed;
  }
  return workspace.SaveRotation();
}

int RunPresetSave(Workspace& workspace, const std::string& slotText, const std::string& name) {
  if (!NoDryRun(workspace)) return kFailed;
  const std::optional<int> slot = ParseSlot(slotText);
  if (!slot) return kFailed;
  if (name.empty()) {
    Tell(texts::kEmptyPresetName);
    return kFailed;
  }
  if (!workspace.ReadSettingsFile() || !workspace.OpenInstall() || !workspace.LoadRotation()) {
    return kFailed;
  }
  EditorState& state = workspace.State();
  // Bytes that the terminal's code set did not decode are no text that the file could hold.
  if (platform::CodePage::HoldsUndecodedBytes(name)) {
    Tell({Problem{ProblemKind::SettingsNotEncodable, state.settings.SettingsPath, {}, name}});
    return kFailed;
  }
  const SaveSlotResult result = SaveSlot(state.settings, *slot, name, state.rotation);
  if (result.problem) {
    Tell({*result.problem});
    return kFailed;
  }
  return kSucceeded;
}

int RunPresetClear(Workspace& workspace, const std::string& slotText) {
  if (!NoDryRun(workspace)) return kFailed;
  const std::optional<int> slot = ParseSlot(slotText);
  if (!slot || !workspace.ReadSettingsFile()) return kFailed;
  Settings& settings = workspace.State().settings;
  if (std::optional<Problem> problem = ClearSlot(settings, *slot)) {
    Tell({*problem});
    return kFailed;
  }
  return kSucceeded;
}

}  // namespace marquell::cli
