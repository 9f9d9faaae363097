#pragma once

#include "core/map_list.h"
#include "core/problem.h"

#include <string>
#include <string_view>

namespace marquell::cli {

// One line of results on standard output.
void PrintLine(std::string_view text);
// The text as one field of a line of results: a tab or a line break inside it, which would pass
// for the separators around it, shown as \x09 or \x0A as any other control character is.
std::string Field(std::string_view text);
// Every entry of the list, one a line, in list order.
void PrintEntries(const MapList& list);

// A message on standard error, after the program's name.
void Tell(std::string_view text);
void Tell(const Problems& problems);

}  // namespace marquell::cli
