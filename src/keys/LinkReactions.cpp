// The reactions to what passes through the CAT link: a frequency answer ends a quit, a
// relayed mode or frequency is followed as if the operator had made it.
#include "keys/LinkReactions.h"

#include "commands/Frequency.h"
#include "commands/Mode.h"
#include "commands/Switches.h"
#include "commands/TransmitState.h"
#include "core/Text.h"
#include "link/CatLink.h"
#include "link/RadioExchanges.h"
#include "link/ReplyNoise.h"
#include "memory/MemoryFile.h"
#include "speech/Speech.h"

namespace quorvel {

void takeFrequencyReply(App& app) {
    handleFrequencyReply(app);
    if (app.quitRequested <= 2) return;
    saveMemoryFile(app);
    closeFile(app.memoryFileHandle);
    app.quitRequested = 0;
    app.running = 0;
}

namespace {

void followRelayedChange(App& app, const RelayedCommand& relayed) {
    // A relayed command was seen: the mode it set is not sent again (below), and the
    // band's record is left to the operator's own changes.
    app.relayCommandSeen = 1;
    if (radioMode::isValid(relayed.newMode)) {
        // The other program set the mode: the program follows it without sending the
        // mode command again (relayCommandSeen holds it back).
        app.modeIndex = relayed.newMode;
        applyMode(app);
        // A data variant: the program keeps the plain mode's settings and names the
        // variant.
        if (relayed.dataMode) {
            app.dataMode = 1;
            followModeOnRadio(app);
        }
    }
    if (relayed.vfoB >= 0) followSelectedVfo(app, relayed.vfoB);
    if (relayed.split >= 0) followSplit(app, relayed.split);
    if (relayed.transmit >= 0) followTransmit(app, relayed.transmit == 1);
    if (relayed.powerOff) followPowerOff(app);
}

}  // namespace

void forwardRelayCommand(App& app, bool mayFollow) {
    // One command at a time: the next goes out once the radio has settled the last, so
    // the other program's answers come back in its order and a burst never holds the
    // line against the keys or the poll.
    if (partyInFlight(app, App::Party::Relay)) return;
    if (!gatherRelayBytes(app)) return;
    const RelayedCommand relayed = relayOneCommand(app);
    if (mayFollow) {
        followRelayedChange(app, relayed);
    } else {
        app.relayedChanges.push_back(relayed);
    }
}

void serviceRelayPort(App& app) {
    while (!app.relayedChanges.empty()) {
        const RelayedCommand relayed = app.relayedChanges.front();
        app.relayedChanges.pop_front();
        followRelayedChange(app, relayed);
    }
    if (!app.relayedFrequencyAnswer.empty()) {
        // The other program read the frequency: the program follows it as its own.
        app.catReply = raiseBelowOneMegahertz(app.relayedFrequencyAnswer);
        app.relayedFrequencyAnswer.clear();
        takeFrequencyReply(app);
    }
    forwardRelayCommand(app, true);
    app.relayChunk = "";
}

void reportRefusals(App& app) {
    if (app.refusalsToReport.empty()) return;
    bool newPress = false;
    for (const App::Refusal& refusal : app.refusalsToReport) {
        // Only a switch's own on/off command takes the switch back: a refused level of the
        // same code ("RL0" + level) leaves it as it is.
        if (refusal.switchCommand) takeBackRefusedSwitch(app, refusal.command);
        if (refusal.keyPress != app.keyPressToldInvalid) {
            newPress = true;
            app.keyPressToldInvalid = refusal.keyPress;
        }
    }
    app.refusalsToReport.clear();
    // One "invalid" a key press, however many of its commands the radio refused.
    if (newPress) playClip(app, "invalid");
}

}  // namespace quorvel
