#include "cli/commands.h"
#include "cli/terminal_output.h"

#include "core/platform/code_page.h"
#include "core/server_reading.h"
#include "core/texts.h"

#include <string>
#include <vector>

namespace marquell::cli {

int RunCheck(Workspace& workspace) {
  // The maps folder's scan gives the installed maps that the server's reading looks names up in.
  if (!workspace.OpenInstall() || !workspace.LoadRotation() ||
      !workspace.LoadAvailableMaps(std::nullopt)) {
    return kFailed;
  }
  const EditorState& state = workspace.State();
  const ListEntries& entries = state.rotation.Entries();
  const std::vector<EntryReading> readings =
      ReadRotationAsServer(entries, platform::CodePage::System(), state.InstalledMaps());
  bool found = false;
  for (std::size_t i = 0; i < readings.size(); ++i) {
    if (readings[i].fault == ServerFault::None) continue;
    PrintLine(Field(entries.Text(i)) + "\t" +
              std::string(texts::ServerFaultText(readings[i].fault)));
    found = true;
  }
  return found ? kFoundProblems : kSucceeded;
}

}  // namespace marquell::cli
