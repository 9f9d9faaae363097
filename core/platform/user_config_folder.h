#pragma once

#include <optional>
#include <string>

namespace marquell::platform {

// The tool's folder among the user's own configuration: "$XDG_CONFIG_HOME/marquell" (by default
// "~/.config/marquell", the home taken from the user database where HOME is not set) on POSIX,
// "%APPDATA%\Marquell" on Windows. Nothing when neither names such a place. The folder itself
// may not exist yet.
std::optional<std::string> UserConfigFolder();

}  // namespace marquell::platform
