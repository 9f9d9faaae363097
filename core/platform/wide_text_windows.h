#pragma once

#include <optional>
#include <string>
#include <string_view>

// UTF-8, the program's text, to and from UTF-16, the text of the Windows API.
namespace marquell::platform {

// Nothing when the bytes are not valid UTF-8 (an escaped undecodable byte is not).
std::optional<std::wstring> WideFromUtf8(std::string_view text);
// Nothing when the text holds a lone surrogate, which has no UTF-8 form.
std::optional<std::string> Utf8FromWide(std::wstring_view text);

}  // namespace marquell::platform
