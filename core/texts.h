#pragma once

#include "core/server_reading.h"

#include <string_view>

namespace marquell::texts {

// ---- The rotation's entries that the game server will not play as written ---------------

// Why the server will not play an entry as written, for its tooltip.
std::string_view ServerFaultText(ServerFault fault);

}  // namespace marquell::texts
