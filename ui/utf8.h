#pragma once

#include "core/platform/code_page.h"

#include <QString>

#include <string>
#include <string_view>

namespace marquell::ui {

// The core's UTF-8 text as Qt's, a byte that did not decode shown as one replacement mark.
inline QString FromUtf8(std::string_view text) {
  if (platform::CodePage::HoldsUndecodedBytes(text)) {
    const std::string shown = platform::CodePage::UndecodedBytesShownAs(text, "\uFFFD");
    return QString::fromUtf8(shown.data(), static_cast<qsizetype>(shown.size()));
  }
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline QString FromUtf16(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace marquell::ui
