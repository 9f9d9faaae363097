#include "cli/commands.h"
#include "cli/terminal_output.h"

#include "core/map_order.h"
#include "core/summaries.h"
#include "core/texts.h"

#include <algorithm>
#include <string>
#include <vector>

namespace marquell::cli {

namespace {

struct Finding {
  std::string entry;
  std::string reason;
};

// The entries of the rotation that the server will not play as written, in rotation order:
// those that name no map of the maps folder, letter case ignored as the server ignores it.
std::vector<Finding> EntriesThatWillNotPlay(const EditorState& state) {
  // The folder's maps are in ascending order with letter case ignored.
  const auto maps = state.availableMaps.Entries();
  std::vector<Finding> findings;
  for (const MapList::Entry& entry : state.rotation.Entries()) {
    const bool installed = !IsWarningRow(entry.text) &&
                           std::ranges::binary_search(maps, std::string_view(entry.text),
                                                      MapTextLess, [](const MapList::Entry& map) {
                                                        return std::string_view(map.text);
                                                      });
    if (!installed) findings.push_back(Finding{entry.text, std::string(texts::kMapNotInstalled)});
  }
  return findings;
}

}  // namespace

int RunCheck(Workspace& workspace) {
  if (!workspace.OpenInstall() || !workspace.LoadRotation() ||
      !workspace.LoadAvailableMaps(std::nullopt)) {
    return kFailed;
  }
  const std::vector<Finding> findings = EntriesThatWillNotPlay(workspace.State());
  for (const Finding& finding : findings) PrintLine(finding.entry + "\t" + finding.reason);
  return findings.empty() ? kSucceeded : kFoundProblems;
}

}  // namespace marquell::cli
