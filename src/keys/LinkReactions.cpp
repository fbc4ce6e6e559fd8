// The reactions to what passes through the CAT link: a frequency answer ends a quit, a
// relayed mode or frequency is followed as if the operator had made it.
#include "keys/LinkReactions.h"

#include "commands/Frequency.h"
#include "commands/Mode.h"
#include "commands/Switches.h"
#include "commands/TransmitState.h"
#include "core/Text.h"
#include "link/CatLink.h"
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

void serviceRelayPort(App& app) {
    if (!gatherRelayBytes(app)) return;
    // One command a service: its wait is the only one of this tick, so a key or the poll
    // never waits behind a whole burst; the rest of the buffer waits for the next service.
    const RelayedCommand relayed = relayOneCommand(app);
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
    if (relayed.frequencyAnswer) takeFrequencyReply(app);
    app.relayChunk = "";
}

void reportRefusals(App& app) {
    if (app.refusalsToReport.empty()) return;
    for (const std::string& command : app.refusalsToReport) takeBackRefusedSwitch(app, command);
    app.refusalsToReport.clear();
    playClip(app, "invalid");
}

}  // namespace quorvel
