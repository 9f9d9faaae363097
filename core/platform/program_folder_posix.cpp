#include "core/platform/code_page.h"
#include "core/platform/program_folder.h"

#include <climits>
#include <string>
#include <unistd.h>

namespace marquell::platform {

std::string ProgramFolder() {
  std::string native(PATH_MAX, '\0');
  const ssize_t length = ::readlink("/proc/self/exe", native.data(), native.size());
  // A path that fills the buffer may have been cut.
  if (length <= 0 || static_cast<std::size_t>(length) >= native.size()) return ".";
  native.resize(static_cast<std::size_t>(length));
  const std::size_t slash = native.rfind('/');
  native.resize(slash == 0 ? 1 : slash);
  return CodePage::System().Decode(native);
}

}  // namespace marquell::platform
