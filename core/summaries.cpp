/*
 * Recounts the editor's two map lists and hands the results to its captions and save permissions,
 * keeping no state of its own.
 */
#include "core/summaries.h"

#include "core/editor_state.h"

namespace marquell {

void ShowAvailableMapsCount(EditorState& editor) {
  MapList& list = editor.availableMaps;
  int warnings = 0;
  const int count = list.ListCount();
  for (int i = 0; i < count; ++i) {
    if (!IsWarningRow(list.ItemAt(i))) continue;
    ++warnings;
    list.Selected(i, false);
  }
  // Counted after the loop, so deselected warning rows are left out; five rows with one warning
  // give a total of 4.
  editor.SetAvailableMapsCaption(
      texts::AvailableMapsCount(list.SelCount(), list.ListCount() - warnings));
}

void ShowRotationCount(EditorState& editor) {
  const MapList& list = editor.rotation;
  editor.SetRotationCaption(texts::RotationCount(list.SelCount(), list.ListCount()));
  const bool hasEntries = list.ListCount() > 0;
  editor.SetSavePresetAllowed(hasEntries);
  editor.SetSaveRotationAllowed(hasEntries);
}

}  // namespace marquell
