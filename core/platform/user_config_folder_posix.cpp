#include "core/platform/code_page.h"
#include "core/platform/user_config_folder.h"

#include <cstdlib>
#include <pwd.h>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace marquell::platform {

namespace {

// An unset, empty or relative value counts as not given, as the desktops that set it read it.
std::optional<std::string_view> AbsolutePathIn(const char* variable) {
  const char* value = std::getenv(variable);
  if (value == nullptr || value[0] != '/') return std::nullopt;
  return std::string_view(value);
}

// The home folder that the system's user database gives the user, which a service started
// without HOME (a cron job, a unit of a service manager) still has.
std::optional<std::string> HomeOfUser() {
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
      found == nullptr || entry.pw_dir == nullptr || entry.pw_dir[0] != '/') {
    return std::nullopt;
  }
  return std::string(entry.pw_dir);
}

}  // namespace

std::optional<std::string> UserConfigFolder() {
  std::string folder;
  if (const auto configHome = AbsolutePathIn("XDG_CONFIG_HOME")) {
    folder = *configHome;
  } else if (const auto home = AbsolutePathIn("HOME")) {
    folder = std::string(*home) + "/.config";
  } else if (const auto userHome = HomeOfUser()) {
    folder = *userHome + "/.config";
  } else {
    return std::nullopt;
  }
  if (folder.back() != '/') folder += '/';
  folder += "marquell";
  return CodePage::System().Decode(folder);
}

}  // namespace marquell::platform
