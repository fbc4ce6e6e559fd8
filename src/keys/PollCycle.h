// The timer-driven poll cycle: a query tick, then a reply tick.
#pragma once

#include "core/App.h"

namespace quorvel {

void runPollCycle(App& app);

}  // namespace quorvel
