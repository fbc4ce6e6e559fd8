// The debug log "debug.dat": a header, then one CR LF line per key, command, reply and
// relayed command.
#pragma once

#include <string_view>

#include "core/App.h"

namespace quorvel {

void openDebugLog(App& app);
void writeDebugLine(App& app, std::string_view text);
void writeKeyLine(App& app);

}  // namespace quorvel
