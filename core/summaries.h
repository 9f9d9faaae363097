#pragma once

#include <string_view>

namespace marquell {

class Form1State;

inline constexpr std::string_view kWarningRowStart = "(找不到";

// A row of List1 that is no map: a not-found row or the no-maps row. The first four characters
// are compared exactly; a shorter text is never one.
inline bool IsWarningRow(std::string_view text) { return text.starts_with(kWarningRowStart); }

// Deselects the warning rows of List1 and writes its summary into Label2.
void ShowList1Count(Form1State& form);
// Writes the summary of List2 into Label3, and enables the two save buttons exactly while
// List2 has entries.
void ShowList2Count(Form1State& form);

}  // namespace marquell
