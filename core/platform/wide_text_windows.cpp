/*
 * Converts in two calls, the first for the length and the second into a string of exactly that
 * size. The strict flags make the first call fail on malformed text, which gives nothing instead
 * of replacement characters.
 */
#include "core/platform/wide_text_windows.h"

#include <climits>
#include <windows.h>

namespace marquell::platform {

std::optional<std::wstring> WideFromUtf8(std::string_view text) {
  // The API answers a length of 0 with an error, which would make empty text look invalid.
  if (text.empty()) return std::wstring();
  if (text.size() > INT_MAX) return std::nullopt;
  const int length = static_cast<int>(text.size());
  const int size =
      MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), length, nullptr, 0);
  if (size <= 0) return std::nullopt;
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), length, wide.data(), size);
  return wide;
}

std::optional<std::string> Utf8FromWide(std::wstring_view text) {
  if (text.empty()) return std::string();
  // One UTF-16 unit takes at most three UTF-8 bytes, so within this bound the size fits an int.
  if (text.size() > INT_MAX / 3) return std::nullopt;
  const int length = static_cast<int>(text.size());
  const int size = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text.data(), length, nullptr,
                                       0, nullptr, nullptr);
  if (size <= 0) return std::nullopt;
  std::string utf8(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text.data(), length, utf8.data(), size,
                      nullptr, nullptr);
  return utf8;
}

}  // namespace marquell::platform
