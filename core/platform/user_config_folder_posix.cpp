#include "core/platform/code_page.h"
#include "core/platform/user_config_folder.h"

#include <cstdlib>
#include <string_view>

namespace marquell::platform {

namespace {

// An unset, empty or relative value counts as not given, as the desktops that set it read it.
std::optional<std::string_view> AbsolutePathIn(const char* variable) {
  const char* value = std::getenv(variable);
  if (value == nullptr || value[0] != '/') return std::nullopt;
  return std::string_view(value);
}

}  // namespace

std::optional<std::string> UserConfigFolder() {
  std::string folder;
  if (const auto configHome = AbsolutePathIn("XDG_CONFIG_HOME")) {
    folder = *configHome;
  } else if (const auto home = AbsolutePathIn("HOME")) {
    folder = std::string(*home) + "/.config";
  } else {
    return std::nullopt;
  }
  if (folder.back() != '/') folder += '/';
  folder += "marquell";
  return CodePage::System().Decode(folder);
}

}  // namespace marquell::platform
