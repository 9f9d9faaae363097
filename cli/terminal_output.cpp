#include "cli/terminal_output.h"

#include "core/platform/terminal.h"
#include "core/text_lines.h"
#include "core/texts.h"

#include <string>

namespace marquell::cli {

namespace {

using platform::TerminalStream;
using platform::WriteToTerminal;

// A tab or a line break inside a field would pass for the separators around it.
void AppendField(std::string& out, std::string_view text) { AppendEscaped(out, text, "\t\n"); }

}  // namespace

void PrintLine(std::string_view text) {
  std::string line(text);
  line += '\n';
  WriteToTerminal(TerminalStream::Output, line);
}

std::string Field(std::string_view text) {
  std::string field;
  AppendField(field, text);
  return field;
}

void PrintEntries(const MapList& list) {
  // One write for the whole list: a rotation may hold tens of thousands of entries.
  std::string lines;
  for (const ListEntries::View entry : list.Entries()) {
    AppendField(lines, entry.text);
    lines += '\n';
  }
  WriteToTerminal(TerminalStream::Output, lines);
}

void Tell(std::string_view text) {
  std::string message = "marquell-cli: ";
  message += text;
  message += '\n';
  WriteToTerminal(TerminalStream::Error, message);
}

void Tell(const Problems& problems) {
  for (const Problem& problem : problems) Tell(texts::ProblemText(problem));
}

}  // namespace marquell::cli
