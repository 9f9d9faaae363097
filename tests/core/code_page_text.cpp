/*
 * Both helpers rest on the same Encode of the system code page: where it gives nothing, one throws
 * and the other answers false.
 */
#include "code_page_text.h"

#include "core/platform/code_page.h"

#include <optional>
#include <stdexcept>

namespace marquell::testing {

std::string InSystemCodePage(std::string_view text) {
  std::optional<std::string> bytes = platform::CodePage::System().Encode(text);
  if (!bytes) throw std::runtime_error("the system code page cannot write " + std::string(text));
  return *bytes;
}

bool SystemCodePageHoldsChinese() {
  return platform::CodePage::System().Encode("未定義(尚未指定)(無內容)").has_value();
}

}  // namespace marquell::testing
