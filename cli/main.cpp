/*
 * Turns the process's arguments into one command and its exit status.
 */
#include "cli/command_line.h"

#include "core/platform/terminal.h"

int main(int argc, char* argv[]) {
  return marquell::cli::RunCommandLine(marquell::platform::CommandLineArguments(argc, argv));
}
