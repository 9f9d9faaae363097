#include "core/platform/long_path_windows.h"

#include <windows.h>

namespace marquell::platform {

namespace {

// A temporary file is named after its target with "." and up to six digits.
constexpr std::size_t kTemporarySuffix = 7;
constexpr std::wstring_view kExtendedPrefix = LR"(\\?\)";
constexpr std::wstring_view kUncPrefix = LR"(\\)";

}  // namespace

std::wstring LongPathForm(std::wstring path) {
  if (path.size() + kTemporarySuffix < MAX_PATH || IsLongPathForm(path)) return path;
  // The extended form is taken as it is, so "/", "." and ".." must be resolved before.
  const DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (size == 0) return path;
  std::wstring full(size, L'\0');
  full.resize(GetFullPathNameW(path.c_str(), size, full.data(), nullptr));
  if (full.starts_with(kUncPrefix))
    return std::wstring(kExtendedPrefix) + L"UNC\\" + full.substr(2);
  return std::wstring(kExtendedPrefix) + full;
}

bool IsLongPathForm(std::wstring_view path) { return path.starts_with(kExtendedPrefix); }

}  // namespace marquell::platform
