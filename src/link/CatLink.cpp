// The CAT link: every command to the radio goes through sendCat, every wait for an
// answer through catDelay, every answer outside the poll cycle through readCatReply.
#include "link/CatLink.h"

#include <string>

#include "core/Text.h"
#include "link/DebugLog.h"
#include "link/ReplyNoise.h"

namespace quorvel {

namespace {

// The wait for the radio when the voice pack has no "delay" clip: the length of the
// default pack's delay, so that a program without its clips still talks to the radio.
constexpr int kSilentDelayMs = 120;

// A read takes at most this many bytes; more stay queued for the next read.
constexpr int kMaxRead = 255;

std::string readWaiting(App& app, int port, int max) {
    std::string bytes;
    app.bytesPending = app.ports.countPending(port);
    if (app.bytesPending < 1) return bytes;
    if (max > kMaxRead) max = kMaxRead;
    bytes.resize(static_cast<std::size_t>(max));
    int got = app.ports.readPort(port, bytes.data(), max);
    bytes.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    app.bytesPending = static_cast<int>(bytes.size());
    return bytes;
}

// The radio's mode characters of "MD0x" mapped onto the program's mode numbers; 0 for a
// character the radio does not use.
int modeIndexOfRadioMode(char c) {
    switch (c) {
        case '1': return radioMode::Lsb;
        case '2': return radioMode::Usb;
        case '3': return radioMode::Cw;
        case '4': return radioMode::Fm;
        case '5': return radioMode::Am;
        case 'B': return radioMode::FmNarrow;
        case 'H': return radioMode::C4fm;
        default: return 0;
    }
}

// Where the poll's answer starts in a reply: at its start or right after another answer's
// ";"; npos when it is not there.
std::size_t pollAnswerStart(const std::string& reply, const std::string& query) {
    if (reply.compare(0, query.size(), query) == 0) return 0;
    const std::size_t after = reply.find(";" + query);
    return after == std::string::npos ? after : after + 1;
}

// The poll's own answer that came later than the poll waited for it, found in a relayed
// command's reply (at its start, or behind a late answer to an earlier relayed query): the
// program's, not the other program's, so it is taken out.
void takeLatePollAnswer(App& app, const std::string& command) {
    if (!app.pollAnswerOutstanding || app.lastPollQuery.empty()) return;
    if (left(command, len(app.lastPollQuery)) == app.lastPollQuery) return;  // asked the same
    const std::string reply = app.catReply.str();
    const std::size_t start = pollAnswerStart(reply, app.lastPollQuery);
    if (start == std::string::npos) return;
    const std::size_t end = reply.find(';', start);
    if (end == std::string::npos) return;
    app.pollAnswerOutstanding = false;
    app.catReply = reply.substr(0, start) + reply.substr(end + 1);
}

}  // namespace

RelayedCommand relayOneCommand(App& app) {
    RelayedCommand relayed;
    const int end = instr(app.relayBuffer.str(), ";");
    app.relayScratchPos = end;
    app.relayCommandSeen = 1;
    app.relayFaPos = 0;
    const std::string command = left(app.relayBuffer.str(), end - 1);
    const std::string rest = mid(app.relayBuffer.str(), end + 1);

    if (app.debugLog == 1) writeDebugLine(app, "***VRX1=" + command + ";");
    app.catCommand = command;
    sendCat(app);

    if (left(app.catCommand.str(), 3) == "MD0" && mid(app.catCommand.str(), 4, 1) != ";") {
        // A mode setting: the radio does not answer it. The program follows the mode
        // without sending the mode command again (relayCommandSeen holds it back).
        relayed.newMode = modeIndexOfRadioMode(mid(app.catCommand.str(), 4, 1)[0]);
        app.relayBuffer = rest;
        return relayed;
    }

    catDelay(app);
    app.catReply = "";
    readCatReply(app);
    app.relayBuffer = rest;
    takeLatePollAnswer(app, command);
    // A set command has no answer; a query answered late is passed on when it comes.
    app.relayAnswerLate = app.catReply.empty();
    if (app.catReply == ";" || app.catReply.empty()) return relayed;

    if (app.debugLog == 1) writeDebugLine(app, "***VTX1=" + app.catReply);
    app.ports.writePort(app.relayPort, app.catReply.c_str(), static_cast<int>(app.catReply.size()));

    const std::string reply = app.catReply.str();
    app.relayScratchPos = instr(reply, ";") + 1;
    app.relayFaPos = instr(reply, "FA");
    app.catReply = mid(reply, app.relayFaPos, app.relayScratchPos - app.relayFaPos);
    relayed.frequencyAnswer = app.relayFaPos >= 1 && len(app.catReply.str()) > 5;
    return relayed;
}

void openSerialPort(App& app, int port) {
    app.ports.closePort(port);
    app.ports.openPort(port, app.baudRate);
    app.ports.setReadTimeouts(port, -1);
    app.ports.setPortFormat(port, app.dataBitsSetting, app.paritySetting, app.stopBitsSetting);
}

void sendCat(App& app) {
    if (app.splitOn == 1 && left(app.catCommand.str(), 2) == "FA") {
        app.catCommand = "FB" + mid(app.catCommand.str(), 3);
    }
    app.catCommand += ";";
    const std::string code = left(app.catCommand.str(), 2);
    if ((code == "FA" || code == "FB") && app.catCommand.size() > 5) {
        app.lastFrequencyCommand = app.catCommand;
    }
    app.ports.writePort(app.comPort, app.catCommand.c_str(), static_cast<int>(app.catCommand.size()));
    if (app.debugLog == 1) writeDebugLine(app, "TX=" + app.catCommand);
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
    app.catReply = "";
    app.catReply = readWaiting(app, app.comPort, kMaxRead);
    // The program never handles a frequency below 1 MHz.
    app.catReply = raiseBelowOneMegahertz(app.catReply.str());
    if (app.debugLog == 1 && !app.catReply.empty()) writeDebugLine(app, "RX=" + app.catReply);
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
