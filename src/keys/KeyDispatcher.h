// The key dispatcher: the ordered chain of rules that turns one key press into one
// command.
#pragma once

#include "core/App.h"
#include "core/Keys.h"

namespace quorvel {

// A key-down message (msgParam holds the code): the guard, normalisation, log and chain.
void handleKeyDown(App& app);

}  // namespace quorvel
