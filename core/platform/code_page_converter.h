#pragma once

#include "core/platform/code_page.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace marquell::platform {

// One code page's conversions, as a platform provides them. code_page.cpp builds the escaping
// of undecodable bytes and the UTF-8 code page on top of these.
class CodePage::Converter {
 public:
  virtual ~Converter() = default;
  virtual const std::string& Name() const = 0;
  virtual bool IsUtf8() const { return false; }
  // Appends to out the UTF-8 of the longest front part of bytes made of whole valid
  // characters, and gives the number of bytes it took.
  virtual std::size_t DecodeValid(std::string_view bytes, std::string& out) const = 0;
  // Appends the code page's bytes for text (UTF-8 without escapes); false when a character
  // has no exact form in the code page.
  virtual bool EncodeText(std::string_view text, std::string& out) const = 0;
};

// The code page of the system, and one named code page (nullptr when the system has none of
// that name), from the platform's file. A name that means UTF-8 may be answered by
// MakeUtf8Converter.
std::unique_ptr<CodePage::Converter> MakeSystemConverter();
std::unique_ptr<CodePage::Converter> MakeNamedConverter(std::string_view name);
std::unique_ptr<CodePage::Converter> MakeUtf8Converter();

}  // namespace marquell::platform
