/*
 * Builds a small world in a temporary folder, with the program and its settings file under bin and
 * the game files under hl, and runs the program in it. Tests write the starting files, call Run,
 * then read the files back. Expand turns placeholders into this sandbox's real paths, both for the
 * arguments that Run passes on and for the texts that tests expect.
 */
#include "cli_sandbox.h"

#include "core/platform/file_system.h"

#include <filesystem>

namespace marquell::testing {

namespace {

constexpr char kSep = platform::kPathSeparator;

// The search goes on after the inserted text, so a replacement that contains the searched text
// cannot loop.
std::string Replaced(std::string text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

std::filesystem::path ProgramCopy(const std::filesystem::path& folder,
                                  const std::filesystem::path& program) {
  std::filesystem::create_directories(folder);
  const std::filesystem::path copy = folder / program.filename();
  // copy_file fails when the target exists, so Run removes the copy after each run.
  std::filesystem::copy_file(program, copy);
  return copy;
}

}  // namespace

// folder_ is declared before install_ and so exists by the time its path is read here.
CliSandbox::CliSandbox() : install_(PathText(folder_.Path() / "hl") + kSep) {}

std::string CliSandbox::MapCyclePath() const {
  return install_ + "cstrike" + kSep + "mapcycle.txt";
}

void CliSandbox::WriteMapCycle(std::string_view bytes) const {
  folder_.Write("hl/cstrike/mapcycle.txt", bytes);
}

void CliSandbox::WriteMap(std::string_view name) const {
  folder_.Write("hl/cstrike/maps/" + std::string(name) + ".bsp", "BSP");
}

void CliSandbox::MakeMapsFolder() const {
  std::filesystem::create_directories(folder_.Path() / "hl" / "cstrike" / "maps");
}

void CliSandbox::WriteSettings(std::string_view bytes) const {
  folder_.Write("bin/QORTEN.ini", bytes);
}

void CliSandbox::MakeSettingsFolder() const {
  std::filesystem::create_directories(folder_.Path() / "bin" / "QORTEN.ini");
}

std::string CliSandbox::ReadMapCycle() const { return folder_.Read("hl/cstrike/mapcycle.txt"); }

std::optional<std::string> CliSandbox::ReadSettings() const {
  if (!std::filesystem::exists(folder_.Path() / "bin" / "QORTEN.ini")) return std::nullopt;
  return folder_.Read("bin/QORTEN.ini");
}

ProgramRun CliSandbox::Run(const std::vector<std::string>& arguments, std::string_view faults,
                           const std::filesystem::path& output) const {
  std::vector<std::string> expanded;
  // The fault list goes in front of the test's own arguments, and only the fault build receives
  // it.
  if (!faults.empty()) expanded.push_back("--test-faults=" + std::string(faults));
  for (const std::string& argument : arguments) expanded.push_back(Expand(argument));
  const std::filesystem::path program =
      ProgramCopy(folder_.Path() / "bin", faults.empty() ? MARQUELL_CLI : MARQUELL_CLI_FAULTS);
  ProgramRun run = RunProgram(program, expanded, folder_.Path(), output);
  std::filesystem::remove(program);
  return run;
}

std::string CliSandbox::Expand(std::string_view text) const {
  const std::string settings = PathText(folder_.Path() / "bin" / "QORTEN.ini");
  std::string expanded = Replaced(std::string(text), "{mapcycle}", MapCyclePath());
  expanded = Replaced(std::move(expanded), "{settings}", settings);
  expanded = Replaced(std::move(expanded), "{maps}", install_ + "cstrike" + kSep + "maps" + kSep);
  expanded = Replaced(std::move(expanded), "{install}", install_);
  expanded = Replaced(std::move(expanded), "{cstrike}", "cstrike" + std::string(1, kSep));
  // install_ ends with one separator, which is cut off here.
  return Replaced(std::move(expanded), "{folder}", install_.substr(0, install_.size() - 1));
}

}  // namespace marquell::testing
