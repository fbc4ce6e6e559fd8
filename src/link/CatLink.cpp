// The CAT link: every command to the radio goes through sendCat, every wait for an
// answer through catDelay, every answer outside the poll cycle through readCatReply.
#include "link/CatLink.h"

#include <string>

#include "core/Text.h"
#include "link/DebugLog.h"
#include "link/RadioForms.h"
#include "link/ReplyNoise.h"

namespace quorvel {

namespace {

// The wait for the radio when the voice pack has no "delay" clip: the length of the
// default pack's delay, so that a program without its clips still talks to the radio.
constexpr int kSilentDelayMs = 120;

// A read takes at most this many bytes; more stay queued for the next read.
constexpr int kMaxRead = 255;

// The radio answers or refuses a command within a few tens of milliseconds; a command
// with nothing heard of it after this long was taken without a word.
constexpr int64_t kAnswerWindowMs = 2000;
// A refusal arrives well within this time of its command: a set command older than this at
// a read was taken, and a refusal read now belongs to a command sent at most this long
// before the previous read.
constexpr int64_t kRefusalWindowMs = 500;
// Commands kept in flight at most (a silent radio must not make the list grow).
constexpr std::size_t kMaxInFlight = 64;

void rememberSent(App& app, const std::string& command) {
    const int64_t now = app.clock.monotonicMs();
    auto& flight = app.commandsInFlight;
    while (!flight.empty() &&
           (flight.size() >= kMaxInFlight || now - flight.front().sentAtMs > kAnswerWindowMs)) {
        flight.erase(flight.begin());
    }
    App::SentCommand sent;
    sent.text = command;
    sent.forKey = app.handlingKey;
    sent.query = radio::isQuery(command);
    sent.sentAtMs = now;
    flight.push_back(sent);
}

// Which command in flight a "?;" refuses. The radio answers in order but says nothing to
// a set command it takes, so a refusal cannot be told apart between several set commands
// sent together: the operator's own commands are the likelier cause (the program's polls
// are plain queries the radio always has), and among them the oldest. Only commands sent
// recently enough for their refusal to be in this read are candidates.
std::size_t refusedCommandIndex(const App& app) {
    const auto& flight = app.commandsInFlight;
    const int64_t since = app.lastCatReadAtMs - kRefusalWindowMs;
    std::size_t first = std::string::npos;
    for (std::size_t i = 0; i < flight.size(); ++i) {
        if (flight[i].sentAtMs < since) continue;
        if (first == std::string::npos) first = i;
        if (flight[i].forKey && !flight[i].relayed) return i;
    }
    return first;
}

// The commands a refusal may belong to, for the debug log: every recent one up to and
// including the first query still waiting for its answer (the refusal came before that
// answer), joined by " or " when there is more than one.
std::string refusalCandidates(const App& app) {
    const int64_t since = app.lastCatReadAtMs - kRefusalWindowMs;
    std::string names;
    for (const App::SentCommand& sent : app.commandsInFlight) {
        if (sent.sentAtMs < since || sent.relayed) continue;
        names += (names.empty() ? "" : " or ") + sent.text;
        if (sent.query) break;
    }
    return names;
}

// After a read: set commands sent so long ago that a refusal would have come by now were
// taken.
void settleOldSetCommands(App& app, int64_t now) {
    auto& flight = app.commandsInFlight;
    std::erase_if(flight, [now](const App::SentCommand& sent) {
        return !sent.query && now - sent.sentAtMs > kRefusalWindowMs;
    });
}

// An answer of the radio: the query it answers and every set command before that query
// are settled.
void settleAnswered(App& app, const std::string& answer) {
    auto& flight = app.commandsInFlight;
    for (std::size_t i = 0; i < flight.size(); ++i) {
        if (!flight[i].query) continue;
        std::string query = flight[i].text;
        if (!query.empty() && query.back() == ';') query.pop_back();
        if (answer.compare(0, query.size(), query) == 0 ||
            answer.compare(0, 2, query.substr(0, 2)) == 0) {
            flight.erase(flight.begin(), flight.begin() + static_cast<std::ptrdiff_t>(i + 1));
            return;
        }
    }
}

// Goes through the answers of a reply in order. A "?;" is matched to the command it
// refuses: one the operator's key sent is logged by name and left in refusalsToReport for
// the key layer to speak and take back; the "?;" itself is taken out of the reply, so it reaches
// neither a reading of a value nor the program on the relay port. Only a relayed command's own
// refusal stays in the reply, as its answer.
void sortOutRefusals(App& app) {
    const std::string reply = app.catReply.str();
    const int64_t now = app.clock.monotonicMs();
    if (reply.empty()) {
        settleOldSetCommands(app, now);
        app.lastCatReadAtMs = now;
        return;
    }
    std::string kept;
    std::size_t start = 0;
    while (start < reply.size()) {
        std::size_t end = reply.find(';', start);
        const std::string answer =
            reply.substr(start, end == std::string::npos ? std::string::npos : end - start + 1);
        start = end == std::string::npos ? reply.size() : end + 1;
        if (answer != "?;") {
            if (end != std::string::npos) settleAnswered(app, answer);
            kept += answer;
            continue;
        }
        const std::size_t index = refusedCommandIndex(app);
        if (index == std::string::npos) {
            if (app.debugLog == 1) writeDebugLine(app, "REFUSED=?");
            continue;
        }
        const App::SentCommand refused = app.commandsInFlight[index];
        // A key's command is named alone; a refusal among the program's own commands
        // sent together names all that it may belong to.
        const std::string named =
            refused.forKey || refused.relayed ? refused.text : refusalCandidates(app);
        app.commandsInFlight.erase(app.commandsInFlight.begin() +
                                   static_cast<std::ptrdiff_t>(index));
        if (app.debugLog == 1)
            writeDebugLine(app, "REFUSED=" + (named.empty() ? refused.text : named));
        if (refused.relayed) {
            kept += answer;
            continue;
        }
        if (refused.forKey) {
            app.refusedKeyCommands.push_back(refused.text);
            app.refusalsToReport.push_back(refused.text);
        }
    }
    app.catReply = kept;
    settleOldSetCommands(app, now);
    app.lastCatReadAtMs = now;
}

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

std::string sortOutRefusalsIn(App& app, const std::string& bytes) {
    app.catReply = bytes;
    sortOutRefusals(app);
    return app.catReply.str();
}

void markLastSentForAnotherProgram(App& app) {
    if (!app.commandsInFlight.empty()) app.commandsInFlight.back().relayed = true;
}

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
    markLastSentForAnotherProgram(app);

    // The working VFO and split as the other program sets them; the radio does not answer.
    if (command == "VS0" || command == "VS1") relayed.vfoB = command[2] - '0';
    if (command == radio::kSplitOff || command == radio::kSplitOn) relayed.split = command[2] - '0';
    // Keying and switching off, which the operator must hear whoever commands them.
    if (command == "TX0") relayed.transmit = 0;
    if (command == "TX1" || command == "TX2") relayed.transmit = 1;
    relayed.powerOff = command == "PS0";

    if (left(app.catCommand.str(), 3) == "MD0" && mid(app.catCommand.str(), 4, 1) != ";") {
        // A mode setting: the radio does not answer it. The program follows the mode
        // without sending the mode command again (relayCommandSeen holds it back).
        const char mode = mid(app.catCommand.str(), 4, 1)[0];
        const int data = radio::modeIndexOfDataModeChar(mode);
        relayed.newMode = data != 0 ? data : radio::modeIndexOfModeChar(mode);
        relayed.dataMode = data != 0;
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
    if (frequencyGoesToVfoB(app) && left(app.catCommand.str(), 2) == "FA") {
        app.catCommand = "FB" + mid(app.catCommand.str(), 3);
    }
    app.catCommand += ";";
    const std::string code = left(app.catCommand.str(), 2);
    if ((code == "FA" || code == "FB") && app.catCommand.size() > 5) {
        app.lastFrequencyCommand = app.catCommand;
    }
    app.ports.writePort(app.comPort, app.catCommand.c_str(),
                        static_cast<int>(app.catCommand.size()));
    rememberSent(app, app.catCommand.str());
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
    sortOutRefusals(app);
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
