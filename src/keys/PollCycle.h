// The timer-driven poll cycle (a query tick, then a reply tick), and the service of the
// radio line shared with other programs.
#pragma once

#include "core/App.h"

namespace quorvel {

void runPollCycle(App& app);
// The shared line between ticks: the rig server's sockets served (held reads answered),
// what the radio said given to whoever asked, the relay's next command and a rig-server
// client's request sent once their previous one is settled. Runs on the poll's ticks and
// on the shared line's own faster timer.
void serviceSharedLine(App& app);

}  // namespace quorvel
