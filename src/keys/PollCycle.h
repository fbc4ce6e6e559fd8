// The timer-driven poll cycle (a query tick, then a reply tick), and the service of the
// radio line shared with other programs.
#pragma once

#include "core/App.h"

namespace quorvel {

void runPollCycle(App& app);
// The shared line between ticks: what the radio said given to whoever asked, the relay's
// next command and a rig-server client's request sent once their previous one is
// settled. Runs on the poll's ticks and on the shared line's own faster timer (which
// serves the rig server's sockets first, as the poll's tick does).
void serviceSharedLine(App& app);

}  // namespace quorvel
