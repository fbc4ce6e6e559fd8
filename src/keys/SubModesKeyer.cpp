// The keyer (K): switches to CW with break-in held off so that the arrows set the keyer
// speed, and back to the mode it came from.

#include "commands/Mode.h"
#include "commands/Readouts.h"
#include "core/Text.h"
#include "keys/SubModes.h"
#include "link/CatLink.h"
#include "speech/Speech.h"

namespace quorvel {

namespace {

void leaveKeyer(App& app) {
    app.entryMode = subMode::Idle;
    if (radioMode::isValid(app.savedModeIndex)) app.modeIndex = app.savedModeIndex;
    applyMode(app);
}

void restoreBreakIn(App& app) {
    if (app.breakInOn == 1) {
        sendCommand(app, "BI1");
    }
}

}  // namespace

bool toggleKeyer(App& app) {
    playClip(app, "ks");
    if (app.entryMode == subMode::Keyer) {
        leaveKeyer(app);
        playClip(app, "off");
        announceKeyerSpeed(app);
        restoreBreakIn(app);
        return true;
    }
    app.savedModeIndex = app.modeIndex;
    app.modeIndex = radioMode::Cw;
    applyMode(app);
    app.entryMode = subMode::Keyer;
    sendCommand(app, "KS");
    catDelay(app);
    readCatReply(app);
    // The speed is taken only from a well-formed answer; otherwise it keeps its value.
    const std::string reply = app.catReply.str();
    const int at = instr(reply, "KS");
    if (at > 0) {
        const std::string speed = mid(reply, at + 2, 3);
        if (isDigits(speed, 3)) app.keyerSpeed = toWhole(val(speed));
    }
    playClip(app, "on");
    sendCommand(app, "BI0");
    announceKeyerSpeed(app);
    return false;
}

void closeKeyerSilently(App& app) {
    leaveKeyer(app);
    restoreBreakIn(app);
}

}  // namespace quorvel
