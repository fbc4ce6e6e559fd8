// ServeWhileWaiting.h: what the program does for the programs sharing the radio while it
// speaks or waits for the radio (the work of the WaitWork slot).
#pragma once

#include "core/App.h"

namespace quorvel {

// ServeWhileWaiting.cpp
// The rig server's sockets (connections taken, requests read, reads of held state
// answered) and the relay port's bytes gathered into relayBuffer. Nothing is sent to the
// radio: the requests that need it wait for the shared line's next service, between the
// panel's words. Returns at once outside the main loop, and when there is neither a rig
// server nor a relay port.
void serveWhileWaiting(App& app);

}  // namespace quorvel
