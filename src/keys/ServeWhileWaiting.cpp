// ServeWhileWaiting.cpp: the programs sharing the radio are served during the program's
// waits (speech played to its end, the wait for the radio's answer), not only on ticks.
#include "keys/ServeWhileWaiting.h"

#include "keys/LinkReactions.h"
#include "link/CatLink.h"
#include "link/RadioExchanges.h"
#include "rigserver/RigServer.h"

namespace quorvel {

void serveWhileWaiting(App& app) {
    // Programs are served from the start of the main loop, once the radio is set up and
    // the state they read is the radio's (the waits of the set-up and of the shutdown are
    // not served, as their ticks are not).
    if (app.running == 0) return;
    // The held readings age by the poll's ticks: a pump between ticks is not one.
    serveRigSockets(app);
    // What the radio has said goes to whoever asked: a relayed answer back to its program,
    // a client's into its request, the panel's own kept for it.
    pumpRadioLine(app);
    // Only appended to the buffer: a relayed command is taken off its front as it goes out,
    // so bytes taken in during any wait keep their place behind it.
    if (app.relayPort >= 1) gatherRelayBytes(app);
    // Between the panel's own exchanges the line is free for the other programs: their next
    // commands go out (past catCommand, which a key may be building between its words),
    // and what they change is followed after the panel's words.
    if (ownCommandsInFlight(app)) return;
    if (app.relayPort >= 1) forwardRelayCommand(app, false);
    serveRigClients(app, false);
}

}  // namespace quorvel
