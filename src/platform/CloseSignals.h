// Termination signals (hang-up, terminate, interrupt) turned into close messages, so that
// the program ends through its normal shutdown and saves what it must.
#pragma once

#include <initializer_list>

namespace quorvel {

// Installs the handler for the given signals (no restart: a waiting poll wakes at once).
void installCloseSignals(std::initializer_list<int> signals);

// How many of those signals arrived since the last call.
int takeCloseSignals();

}  // namespace quorvel
