#include "core/settings_file.h"

#include "core/platform/code_page.h"
#include "core/platform/file_system.h"
#include "core/text_lines.h"

#include <vector>

namespace marquell {

std::string BuildSettingsPath(std::string_view programFolder) {
  std::string path(programFolder);
  if (path.empty() || path.back() != platform::kPathSeparator) path += platform::kPathSeparator;
  path += kSettingsFileName;
  return path;
}

std::string DefaultSlotRecord(int slot) { return "未定義" + std::to_string(slot) + ",(無內容)"; }

std::array<std::string, kSettingsRecordCount> DefaultSettingsLines() {
  std::array<std::string, kSettingsRecordCount> lines;
  lines[0] = std::string(kInstallPathKey) + std::string(kNoInstallPath);
  for (int slot = 1; slot < kSettingsRecordCount; ++slot) lines[slot] = DefaultSlotRecord(slot);
  return lines;
}

std::string_view StoredInstallPath(const Settings& settings) {
  return DropCharacters(settings.SettingsLines[0], kInstallPathKey.size());
}

std::optional<Problem> ReadSettings(Settings& settings) {
  std::string bytes;
  if (auto error = platform::ReadWholeFile(settings.SettingsPath, bytes)) {
    settings.fileNotRead = true;
    return Problem{ProblemKind::SettingsUnreadable, settings.SettingsPath, error, {}};
  }
  settings.fileNotRead = false;
  const std::vector<std::string_view> lines = SplitLines(bytes);
  const auto defaults = DefaultSettingsLines();
  const platform::CodePage& codePage = platform::CodePage::System();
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
  const platform::CodePage& codePage = platform::CodePage::System();
  std::string bytes;
  for (const std::string& record : settings.SettingsLines) {
    if (HoldsLineBreak(record)) {
      return Problem{ProblemKind::SettingsLineBreak, settings.SettingsPath, {}, record};
    }
    const std::optional<std::string> encoded = codePage.Encode(record);
    if (!encoded) {
      return Problem{ProblemKind::SettingsNotEncodable, settings.SettingsPath, {}, record};
    }
    bytes += *encoded;
    bytes += "\r\n";
  }
  // The per-user folder is made by the first write that needs it.
  auto error = platform::MakeFoldersFor(settings.SettingsPath);
  if (!error) error = platform::ReplaceWholeFile(settings.SettingsPath, bytes);
  if (error) {
    return Problem{ProblemKind::SettingsUnwritable, settings.SettingsPath, error, {}};
  }
  settings.fileNotRead = false;
  return std::nullopt;
}

}  // namespace marquell
