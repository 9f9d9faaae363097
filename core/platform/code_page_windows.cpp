#include "core/platform/ascii_case.h"
#include "core/platform/code_page_converter.h"
#include "core/platform/wide_text_windows.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <windows.h>

namespace marquell::platform {

namespace {

// An ANSI code page: one byte per character, or a lead byte and a trail byte for the
// double-byte code pages of East Asia (950 among them).
class WindowsConverter final : public CodePage::Converter {
 public:
  WindowsConverter(UINT codePage, bool doubleByte)
      : codePage_(codePage), name_(std::to_string(codePage)) {
    for (unsigned byte = 0; byte < leadBytes_.size(); ++byte) {
      leadBytes_[byte] = doubleByte && IsDBCSLeadByteEx(codePage, static_cast<BYTE>(byte));
    }
  }

  const std::string& Name() const override { return name_; }

  // Whole blocks of characters are converted at once, each block twice as long as the one
  // before; a block that does not convert is gone through one character at a time to find
  // the first character that is not valid. The work stays in proportion to what is taken.
  std::size_t DecodeValid(std::string_view bytes, std::string& out) const override {
    constexpr std::size_t kFirstBlock = 64;
    constexpr std::size_t kLargestBlock = std::size_t{1} << 20;
    std::size_t taken = 0;
    std::size_t block = kFirstBlock;
    while (taken < bytes.size()) {
      const std::size_t end = WholeCharactersEnd(bytes, taken, block);
      if (end == taken) break;
      const std::string_view part = bytes.substr(taken, end - taken);
      if (!AppendDecoded(part, out)) return taken + DecodeEachCharacter(part, out);
      taken = end;
      block = std::min(block * 2, kLargestBlock);
    }
    return taken;
  }

  // The code page's exact form of every character, or false: WC_NO_BEST_FIT_CHARS keeps
  // Windows from writing a look-alike ("e" for "é") and the default character ("?") for a
  // character that has no form, and tells of it.
  bool EncodeText(std::string_view text, std::string& out) const override {
    const std::optional<std::wstring> wide = WideFromUtf8(text);
    if (!wide) return false;
    if (wide->empty()) return true;
    const int length = static_cast<int>(wide->size());
    BOOL usedDefault = FALSE;
    const int size = WideCharToMultiByte(codePage_, WC_NO_BEST_FIT_CHARS, wide->data(), length,
                                         nullptr, 0, nullptr, &usedDefault);
    if (size <= 0 || usedDefault) return false;
    const std::size_t start = out.size();
    out.resize(start + static_cast<std::size_t>(size));
    WideCharToMultiByte(codePage_, WC_NO_BEST_FIT_CHARS, wide->data(), length, out.data() + start,
                        size, nullptr, &usedDefault);
    return true;
  }

 private:
  std::size_t CharacterLength(unsigned char lead) const { return leadBytes_[lead] ? 2 : 1; }

  // The end of the whole characters that start at from and fit into at most limit bytes; a
  // lead byte without its trail byte is left out.
  std::size_t WholeCharactersEnd(std::string_view bytes, std::size_t from,
                                 std::size_t limit) const {
    std::size_t i = from;
    while (i < bytes.size()) {
      const std::size_t length = CharacterLength(static_cast<unsigned char>(bytes[i]));
      if (i + length > bytes.size() || i + length - from > limit) break;
      i += length;
    }
    return i;
  }

  std::size_t DecodeEachCharacter(std::string_view bytes, std::string& out) const {
    std::size_t i = 0;
    while (i < bytes.size()) {
      const std::size_t length = CharacterLength(static_cast<unsigned char>(bytes[i]));
      if (!AppendDecoded(bytes.substr(i, length), out)) break;
      i += length;
    }
    return i;
  }

  // Appends the UTF-8 of bytes made of whole characters; false, with nothing appended, when
  // one of them is not a character of the code page.
  bool AppendDecoded(std::string_view bytes, std::string& out) const {
    const int length = static_cast<int>(bytes.size());
    const int size =
        MultiByteToWideChar(codePage_, MB_ERR_INVALID_CHARS, bytes.data(), length, nullptr, 0);
    if (size <= 0) return false;
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(codePage_, MB_ERR_INVALID_CHARS, bytes.data(), length, wide.data(), size);
    const std::optional<std::string> utf8 = Utf8FromWide(wide);
    if (!utf8) return false;
    out += *utf8;
    return true;
  }

  UINT codePage_;
  std::string name_;
  std::array<bool, 256> leadBytes_{};
};

}  // namespace

std::unique_ptr<CodePage::Converter> MakeNamedConverter(std::string_view name) {
  if (EqualsIgnoringCase(name, "UTF-8") || name == "65001") return MakeUtf8Converter();
  unsigned number = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
  if (error != std::errc() || end != name.data() + name.size() || number > 0xFFFF) return nullptr;
  const UINT codePage = number;
  CPINFOEXW info{};
  if (!IsValidCodePage(codePage) || !GetCPInfoExW(codePage, 0, &info)) return nullptr;
  // Only the code pages of one or two bytes a character can be an ANSI code page.
  if (info.MaxCharSize > 2) return nullptr;
  return std::make_unique<WindowsConverter>(codePage, info.MaxCharSize == 2);
}

// The ANSI code page is always there.
std::optional<std::string> CodePage::MissingLocale() { return std::nullopt; }

std::unique_ptr<CodePage::Converter> MakeSystemConverter() {
  auto converter = MakeNamedConverter(std::to_string(GetACP()));
  return converter ? std::move(converter) : MakeUtf8Converter();
}

}  // namespace marquell::platform
