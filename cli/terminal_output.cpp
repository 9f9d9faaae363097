#include "cli/terminal_output.h"

#include "core/platform/terminal.h"
#include "core/texts.h"

#include <string>

namespace marquell::cli {

namespace {

using platform::TerminalStream;
using platform::WriteToTerminal;

}  // namespace

void PrintLine(std::string_view text) {
  std::string line(text);
  line += '\n';
  WriteToTerminal(TerminalStream::Output, line);
}

std::string Field(std::string_view text) {
  std::string field;
  field.reserve(text.size());
  for (const char c : text) {
    if (c == '\t') {
      field += "\\x09";
    } else if (c == '\n') {
      field += "\\x0A";
    } else {
      field += c;
    }
  }
  return field;
}

void PrintEntries(const MapList& list) {
  // One write for the whole list: a rotation may hold tens of thousands of entries.
  std::string lines;
  for (const ListEntries::View entry : list.Entries()) {
    if (entry.text.find_first_of("\t\n") == std::string_view::npos) {
      lines += entry.text;
    } else {
      lines += Field(entry.text);
    }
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
