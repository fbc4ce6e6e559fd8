// The timer-driven poll cycle: a query tick, then a reply tick.
#pragma once

#include "app/App.h"

namespace quorvel {

void runPollCycle(App& app);

}  // namespace quorvel
