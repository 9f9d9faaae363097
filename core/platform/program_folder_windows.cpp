/*
 * Takes the running program's full path from Windows, cuts the file name off and gives the rest as
 * UTF-8, or "." when a step fails.
 */
#include "core/platform/program_folder.h"
#include "core/platform/wide_text_windows.h"

#include <windows.h>

namespace marquell::platform {

std::string ProgramFolder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return ".";
    // A buffer that is too small is filled with a cut path and its own size returned, so only a
    // smaller length proves the path whole.
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  const std::size_t separator = path.find_last_of(L"\\/");
  if (separator == std::wstring::npos) return ".";
  // A drive root keeps its backslash ("C:\"); every other folder ends without one.
  const bool driveRoot = separator > 0 && path[separator - 1] == L':';
  path.resize(driveRoot ? separator + 1 : separator);
  return Utf8FromWide(path).value_or(".");
}

}  // namespace marquell::platform
