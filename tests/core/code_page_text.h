#pragma once

#include <string>
#include <string_view>

// Text as this system's files hold it. The native tests run in a UTF-8 locale, where the bytes
// are the text itself; the Windows build runs the same tests in code pages 950 and 1252.
namespace marquell::testing {

// The bytes of the text in the system's code page; throws when the code page cannot write it.
std::string InSystemCodePage(std::string_view text);

// Whether the system's code page writes Traditional Chinese, as the tool's own texts need. A
// test whose expected bytes are Chinese text in the code page has nothing to check where it
// does not (code page 1252): the settings file is in UTF-8 there, as settings_encoding_test and
// the first-start test show.
bool SystemCodePageHoldsChinese();
inline constexpr std::string_view kNoChinese =
    "the system code page cannot write Chinese text, so the settings file is in UTF-8";

}  // namespace marquell::testing
