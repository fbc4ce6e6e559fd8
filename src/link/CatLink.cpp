// The CAT link: every command to the radio goes through sendCat, every pause for the
// radio through catDelay, and the program's and keys' answers come through readCatReply.
#include "link/CatLink.h"

#include <string>

#include "core/Text.h"
#include "link/DebugLog.h"
#include "link/RadioExchanges.h"
#include "link/RadioForms.h"

namespace quorvel {

namespace {

// The wait for the radio when the voice pack has no "delay" clip: the length of the
// default pack's delay, so that a program without its clips still talks to the radio.
constexpr int kSilentDelayMs = 120;

App::Answer writeCommand(App& app, const std::string& command, App::Party party) {
    app.ports.writePort(app.comPort, command.c_str(), static_cast<int>(command.size()));
    const App::Answer answer = noteSent(app, command, party);
    if (app.debugLog == 1) writeDebugLine(app, "TX=" + command);
    return answer;
}

// A framed command (with its ";") to the radio for `party`, the last frequency command
// noted, and the marker after a command that may get no answer: a refusal read before
// the marker's answer is this command's, and none by then means the radio took it.
void sendFramed(App& app, const std::string& command, App::Party party) {
    const std::string code = left(command, 2);
    if ((code == "FA" || code == "FB") && command.size() > 5) app.lastFrequencyCommand = command;
    if (writeCommand(app, command, party) != App::Answer::Query)
        writeCommand(app, kMarkerQuery, App::Party::Marker);
}

}  // namespace

RelayedCommand relayOneCommand(App& app) {
    RelayedCommand relayed;
    const int end = instr(app.relayBuffer.str(), ";");
    app.relayScratchPos = end;
    app.relayFaPos = 0;
    const std::string command = left(app.relayBuffer.str(), end - 1);
    app.relayBuffer = mid(app.relayBuffer.str(), end + 1);

    if (app.debugLog == 1) writeDebugLine(app, "***VRX1=" + command + ";");
    // Its answer or refusal goes back to the other program when the radio gives it
    // (pumpRadioLine).
    sendAsWritten(app, command, App::Party::Relay);

    // The working VFO and split as the other program sets them; the radio does not answer.
    if (command == "VS0" || command == "VS1") relayed.vfoB = command[2] - '0';
    if (command == radio::kSplitOff || command == radio::kSplitOn) relayed.split = command[2] - '0';
    // Keying and switching off, which the operator must hear whoever commands them.
    if (command == "TX0") relayed.transmit = 0;
    if (command == "TX1" || command == "TX2") relayed.transmit = 1;
    relayed.powerOff = command == "PS0";

    if (left(command, 3) == "MD0" && len(command) == 4) {
        // A mode setting: the program follows the mode without sending the mode command
        // again (relayCommandSeen holds it back).
        const char mode = command[3];
        const int data = radio::modeIndexOfDataModeChar(mode);
        relayed.newMode = data != 0 ? data : radio::modeIndexOfModeChar(mode);
        relayed.dataMode = data != 0;
    }
    return relayed;
}

void openSerialPort(App& app, int port) {
    app.ports.closePort(port);
    app.ports.openPort(port, app.baudRate);
    app.ports.setReadTimeouts(port, -1);
    app.ports.setPortFormat(port, app.dataBitsSetting, app.paritySetting, app.stopBitsSetting);
}

void sendCat(App& app) {
    if (frequencyGoesToVfoB(app) && left(app.catCommand.str(), 2) == "FA") {
        app.catCommand = "FB" + mid(app.catCommand.str(), 3);
    }
    app.catCommand += ";";
    sendFramed(app, app.catCommand.str(), currentParty(app));
}

void sendAsWritten(App& app, std::string_view command, App::Party party) {
    // Not through catCommand, which a key may be building between its words; and not to
    // VFO B in split, a habit of the program's own commands: another program names its
    // VFO ("FA;" asked in split is VFO A's).
    sendFramed(app, std::string(command) + ";", party);
}

void sendSwitchCommand(App& app) {
    app.sendingSwitch = true;
    sendCat(app);
    app.sendingSwitch = false;
}

void sendCommand(App& app, std::string_view command) {
    app.catCommand = command;
    sendCat(app);
}

void catDelay(App& app) {
    const std::string delayClip = app.clipFolder + "delay";
    if (app.clips.hasClip(delayClip)) {
        app.clips.playClip(delayClip);
    } else {
        app.clock.sleepMs(kSilentDelayMs);
    }
}

void readCatReply(App& app) {
    waitForOwnAnswers(app);
    app.catReply = app.ownAnswers;
    app.ownAnswers.clear();
}

bool gatherRelayBytes(App& app) {
    app.relayScratchPos = 0;
    // Take no more than the buffer can hold, so that no byte is cut off; what does not
    // fit waits in the port's queue.
    const int room = static_cast<int>(Text::capacity - app.relayBuffer.size());
    if (room > 0 && app.ports.countPending(app.relayPort) > 0) {
        app.relayChunk = readWaiting(app, app.relayPort, room);
        app.relayBuffer += app.relayChunk.str();
    } else {
        app.bytesPending = 0;
    }
    if (instr(app.relayBuffer.str(), ";") == 0) {
        // A full buffer without a ";" can never complete: it is emptied, and whatever
        // arrives after it is taken afresh (a command glued to the tail of the junk goes
        // to the radio as it is, which answers it with "?;").
        if (app.relayBuffer.size() >= Text::capacity) app.relayBuffer = "";
        return false;
    }
    return true;
}

}  // namespace quorvel
