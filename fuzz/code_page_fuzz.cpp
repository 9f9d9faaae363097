#include "scratch_folder.h"

#include "core/platform/code_page.h"

#include <cstdint>
#include <cstdlib>
#include <string>

// Any bytes decode in UTF-8 and in Big5 to a text that encodes back to the same bytes, and that
// text comes back unchanged from a second round. Encoding any text at all gives bytes or
// nothing, never worse.
namespace {

using marquell::fuzz::Check;
using marquell::platform::CodePage;

CodePage Require(std::optional<CodePage> page) {
  Check(page.has_value());
  return std::move(*page);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const CodePage utf8 = Require(CodePage::Named("UTF-8"));
  static const CodePage big5 = Require(CodePage::Named("BIG5"));
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (const CodePage* page : {&utf8, &big5}) {
    const std::string text = page->Decode(bytes);
    const std::optional<std::string> back = page->Encode(text);
    Check(back && *back == bytes);
    Check(page->Decode(*back) == text);
    (void)page->Encode(bytes);
  }
  return 0;
}
