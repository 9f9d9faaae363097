#include "core/platform/code_page.h"
#include "core/platform/terminal.h"
#include "core/platform/wide_text_windows.h"

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <memory>
#include <windows.h>
// shellapi.h builds on what windows.h declares.
#include <shellapi.h>

namespace marquell::platform {

std::vector<std::string> CommandLineArguments(int, char*[]) {
  int count = 0;
  const std::unique_ptr<LPWSTR, decltype(&LocalFree)> wide(
      CommandLineToArgvW(GetCommandLineW(), &count), &LocalFree);
  std::vector<std::string> arguments;
  if (!wide) return arguments;
  for (int i = 1; i < count; ++i) {
    // A lone surrogate has no UTF-8 form; no name of a map or a preset holds one.
    arguments.push_back(Utf8FromWide(wide.get()[i]).value_or(std::string()));
  }
  return arguments;
}

// A console is written in UTF-16, which shows every character whatever its code page; a file
// or a pipe gets the ANSI code page's bytes, as the tool's own files hold them, with the line
// ends as they are.
void WriteToTerminal(TerminalStream stream, std::string_view text) {
  std::FILE* file = stream == TerminalStream::Output ? stdout : stderr;
  const HANDLE handle =
      GetStdHandle(stream == TerminalStream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
  DWORD mode = 0;
  if (GetConsoleMode(handle, &mode)) {
    static const std::optional<CodePage> utf8 = CodePage::Named("65001");
    const std::optional<std::wstring> wide = WideFromUtf8(utf8->EncodeForTerminal(text));
    if (wide) {
      DWORD written = 0;
      WriteConsoleW(handle, wide->data(), static_cast<DWORD>(wide->size()), &written, nullptr);
      return;
    }
  }
  _setmode(_fileno(file), _O_BINARY);
  const std::string bytes = CodePage::System().EncodeForTerminal(text);
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fflush(file);
}

bool OutputWritten() { return std::fflush(stdout) == 0 && std::ferror(stdout) == 0; }

}  // namespace marquell::platform
