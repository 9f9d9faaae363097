#pragma once

#include <string>
#include <string_view>

namespace marquell::platform {

// The path in the form that the Windows API takes at any length. Below MAX_PATH (with room for
// the suffix of a temporary file beside it) it is given as it is; a longer one is made full and
// put in the extended-length form "\\?\C:\..." or "\\?\UNC\server\share\...", which Windows
// takes up to 32767 characters without the user's system having long paths turned on.
std::wstring LongPathForm(std::wstring path);
// Whether the path is in the extended-length form.
bool IsLongPathForm(std::wstring_view path);

}  // namespace marquell::platform
