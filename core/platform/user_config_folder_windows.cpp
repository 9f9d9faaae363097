/*
 * Builds the folder from the APPDATA variable in UTF-16 and converts it at the end.
 */
#include "core/platform/user_config_folder.h"
#include "core/platform/wide_text_windows.h"

#include <windows.h>

namespace marquell::platform {

std::optional<std::string> UserConfigFolder() {
  const DWORD size = GetEnvironmentVariableW(L"APPDATA", nullptr, 0);
  // The size counts the closing null: 0 is an unset variable, 1 an empty one.
  if (size <= 1) return std::nullopt;
  std::wstring folder(size, L'\0');
  const DWORD length = GetEnvironmentVariableW(L"APPDATA", folder.data(), size);
  if (length == 0 || length >= size) return std::nullopt;
  folder.resize(length);
  if (folder.back() != L'\\' && folder.back() != L'/') folder += L'\\';
  folder += L"Marquell";
  return Utf8FromWide(folder);
}

}  // namespace marquell::platform
