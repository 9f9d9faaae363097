// marquell-cli with the file layer's fault seam set by a first argument, for the tests:
// --test-faults=Read=5,List=13 fails those steps, every time, with those error numbers.
#include "cli/command_line.h"

#include "core/platform/fault_seam.h"
#include "core/platform/terminal.h"

#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using marquell::platform::FaultPoint;

// Error number for each step that must fail. TakeFaults fills it before main installs Fail as the
// hook, and Fail only reads it.
std::map<FaultPoint, int> failing;

// A step with no entry gives 0. Looking it up with find leaves the map unchanged, where operator[]
// would add an entry.
int Fail(FaultPoint point) {
  const auto found = failing.find(point);
  return found == failing.end() ? 0 : found->second;
}

void TakeFaults(std::string_view faults) {
  const std::map<std::string, FaultPoint> points = {
      {"Read", FaultPoint::Read},       {"Create", FaultPoint::Create},
      {"Write", FaultPoint::Write},     {"Flush", FaultPoint::Flush},
      {"Replace", FaultPoint::Replace}, {"FlushFolder", FaultPoint::FlushFolder},
      {"List", FaultPoint::List}};
  std::istringstream items{std::string(faults)};
  std::string item;
  while (std::getline(items, item, ',')) {
    const std::size_t equals = item.find('=');
    // For "Read=5", equals is 4, so the name is "Read" and the number 5. A repeated name keeps its
    // last number, and an unknown name makes at() throw.
    failing[points.at(item.substr(0, equals))] = std::stoi(item.substr(equals + 1));
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  constexpr std::string_view kFaults = "--test-faults=";
  std::vector<std::string> arguments = marquell::platform::CommandLineArguments(argc, argv);
  if (!arguments.empty() && arguments.front().starts_with(kFaults)) {
    TakeFaults(std::string_view(arguments.front()).substr(kFaults.size()));
    marquell::platform::SetFaultHook(Fail);
    // Erased only after TakeFaults, whose view points into this string.
    arguments.erase(arguments.begin());
  }
  return marquell::cli::RunCommandLine(std::move(arguments));
}
