#include "cli/commands.h"
#include "cli/terminal_output.h"

#include "core/install_path.h"
#include "core/platform/file_system.h"
#include "core/texts.h"

#include <string>
#include <vector>

namespace marquell::cli {

namespace {

struct Finding {
  std::string entry;
  std::string reason;
};

// The entries of the rotation that the server will not play as written, in rotation order:
// those whose map file is not in the maps folder.
std::vector<Finding> EntriesThatWillNotPlay(const EditorState& state) {
  const std::string folder = MapsFolderPath(state.InstallPath());
  std::vector<Finding> findings;
  for (const MapList::Entry& entry : state.rotation.Entries()) {
    if (!platform::FileExists(folder + entry.text + ".bsp")) {
      findings.push_back(Finding{entry.text, std::string(texts::kMapNotInstalled)});
    }
  }
  return findings;
}

}  // namespace

int RunCheck(Workspace& workspace) {
  if (!workspace.OpenInstall() || !workspace.LoadRotation()) return kFailed;
  const std::vector<Finding> findings = EntriesThatWillNotPlay(workspace.State());
  for (const Finding& finding : findings) PrintLine(finding.entry + "\t" + finding.reason);
  return findings.empty() ? kSucceeded : kFoundProblems;
}

}  // namespace marquell::cli
