#pragma once

#include "core/texts.h"

#include <string_view>

namespace marquell {

class EditorState;

// A row of the available maps that is no map: a not-found row or the no-maps row. The first
// four characters are compared exactly; a shorter text is never one.
inline bool IsWarningRow(std::string_view text) {
  return text.starts_with(texts::kWarningRowStart);
}

// Deselects the warning rows of the available maps and words their count into its caption.
void ShowAvailableMapsCount(EditorState& editor);
// Words the count of the rotation into its caption, and allows saving the rotation and a preset
// exactly while the rotation has entries.
void ShowRotationCount(EditorState& editor);

}  // namespace marquell
