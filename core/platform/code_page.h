#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace marquell::platform {

// The system's 8-bit code page, in which every file of the tool is written. Text inside the
// program is UTF-8. A byte that does not decode (a file from another system) is kept inside the
// text as an escape that shows as a replacement character and encodes back to the same byte, so
// a line read and written again is unchanged byte for byte.
class CodePage {
 public:
  // The ANSI code page on Windows; on POSIX the code set of the user's locale, where a locale
  // naming none or plain ASCII means UTF-8.
  static const CodePage& System();
  // A code page by its system name ("BIG5", "UTF-8" on POSIX; "950", "1252" on Windows).
  static std::optional<CodePage> Named(std::string_view name);
  // The locale that the environment names (LC_ALL, LC_CTYPE or LANG) where the system lacks it
  // and it names a code set other than UTF-8 (zh_TW.BIG5 before locale-gen made it): System()
  // is then UTF-8, which would read and write that code set's files wrongly. Nothing on Windows,
  // and wherever the locale is there or falling back to UTF-8 is what it asks for.
  static std::optional<std::string> MissingLocale();

  CodePage(CodePage&&) noexcept;
  CodePage& operator=(CodePage&&) noexcept;
  ~CodePage();

  std::string Decode(std::string_view bytes) const;
  // Whether Decode gives these bytes as they are: ASCII in every code page, valid UTF-8 in
  // UTF-8. Such bytes can be taken as text without a copy.
  bool DecodesUnchanged(std::string_view bytes) const;
  // Nothing when the text holds a character that the code page cannot write.
  std::optional<std::string> Encode(std::string_view text) const;
  // Appends the encoded text to out, for writers that build a whole file; false when the text
  // holds a character that the code page cannot write, out then holding a part of it.
  bool EncodeAppend(std::string_view text, std::string& out) const;
  // Whether the code page can write every character of the text.
  bool CanEncode(std::string_view text) const;
  // Whether EncodeAppend gives the text's bytes as they are: ASCII in every code page, any text
  // without an undecoded byte in UTF-8. What holds for a text holds for every part of it.
  bool EncodesUnchanged(std::string_view text) const;
  const std::string& Name() const;

  // The text for a terminal that reads this code page: nothing raw and nothing lost. A kept
  // undecodable byte and the bytes of a control character other than a line end or a tab are
  // shown as \xNN, a character that the code page cannot write as \u{N}, in hexadecimal.
  std::string EncodeForTerminal(std::string_view text) const;
  // Whether the text holds a byte that did not decode (Decode's escape).
  static bool HoldsUndecodedBytes(std::string_view text);
  // The text with the mark for each byte that did not decode, for a reader that shows text: the
  // escape is no valid UTF-8, and a window would show each of its three bytes as a mark.
  static std::string UndecodedBytesShownAs(std::string_view text, std::string_view mark);
  // Whether every byte is below 0x80: ASCII, which every code page reads and writes as itself.
  static bool IsAscii(std::string_view bytes);

  // The platform's converter for one code page (code_page_posix.cpp, code_page_windows.cpp).
  class Converter;

 private:
  explicit CodePage(std::unique_ptr<Converter> converter);
  std::unique_ptr<Converter> converter_;
};

}  // namespace marquell::platform
