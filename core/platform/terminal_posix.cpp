/*
 * Decodes arguments and encodes output through the system's code page, so that the text between
 * the two is UTF-8.
 */
#include "core/platform/code_page.h"
#include "core/platform/terminal.h"

#include <cstdio>

namespace marquell::platform {

std::vector<std::string> CommandLineArguments(int argc, char* argv[]) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.push_back(CodePage::System().Decode(argv[i]));
  return arguments;
}

void WriteToTerminal(TerminalStream stream, std::string_view text) {
  const std::string bytes = CodePage::System().EncodeForTerminal(text);
  std::FILE* file = stream == TerminalStream::Output ? stdout : stderr;
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fflush(file);
}

// The stream's error mark stays after a failed write, so an earlier loss shows even when this
// flush succeeds.
bool OutputWritten() { return std::fflush(stdout) == 0 && std::ferror(stdout) == 0; }

}  // namespace marquell::platform
