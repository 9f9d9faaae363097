#include "cli/commands.h"
#include "cli/exit_status.h"
#include "cli/terminal_output.h"

#include "core/server_reading.h"
#include "core/texts.h"

#include <string>
#include <vector>

namespace marquell::cli {

int RunCheck(Workspace& workspace) {
  // The maps folder's scan gives the installed maps that the server's reading looks names up in.
  // The server reads the file as it lies on the disk, which may hold other line ends than a
  // save would write.
  std::string bytes;
  if (!workspace.OpenInstall() || !workspace.LoadRotationKeepingBytes(bytes) ||
      !workspace.LoadAvailableMapsToLookUp(std::nullopt)) {
    return kFailed;
  }
  const EditorState& state = workspace.State();
  const ListEntries& entries = state.rotation.Entries();
  const std::vector<EntryReading> readings = ReadMapCycleFileAsServer(bytes, state.InstalledMaps());
  bool found = false;
  for (std::size_t i = 0; i < readings.size() && i < entries.size(); ++i) {
    if (readings[i].fault == ServerFault::None) continue;
    PrintLine(Field(entries.Text(i)) + "\t" +
              std::string(texts::ServerFaultText(readings[i].fault)));
    found = true;
  }
  if (!ServerPlaysAnyMap(bytes, state.InstalledMaps())) {
    Tell(texts::kNothingPlays);
    return kFoundProblems;
  }
  return found ? kFoundProblems : kSucceeded;
}

}  // namespace marquell::cli
