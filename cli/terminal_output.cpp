#include "cli/terminal_output.h"

#include "core/platform/terminal.h"
#include "core/texts.h"

#include <string>

namespace marquell::cli {

namespace {

using platform::TerminalStream;
using platform::WriteToTerminal;

void AppendField(std::string& out, std::string_view text) {
  if (text.find_first_of("\t\n") == std::string_view::npos) {
    out += text;
    return;
  }
  for (const char c : text) {
    if (c == '\t') {
      out += "\\x09";
    } else if (c == '\n') {
      out += "\\x0A";
    } else {
      out += c;
    }
  }
}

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
