#pragma once

#include <string>
#include <string_view>
#include <vector>

// The terminal of a command-line program: its arguments in, its text out, both UTF-8 inside.
namespace marquell::platform {

// The arguments after the program's name. On POSIX they are decoded from the locale's code
// set, an undecodable byte kept as CodePage's escape; on Windows they are the wide command
// line's, whatever the code page.
std::vector<std::string> CommandLineArguments(int argc, char* argv[]);

enum class TerminalStream { Output, Error };

// Writes the text as the terminal shows it (CodePage::EncodeForTerminal), line ends as they are.
void WriteToTerminal(TerminalStream stream, std::string_view text);

// False once a write of the output has failed (a full disk, a closed pipe), which a script
// that keeps the output must learn from the exit status.
bool OutputWritten();

}  // namespace marquell::platform
