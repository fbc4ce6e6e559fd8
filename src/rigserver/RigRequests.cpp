// The one exchange a query tick makes with the radio for a client: CAT commands through
// sendCat, the answers read back, the program's own state brought along (and what the rig
// server holds of it), and a transmit announced to the operator.
#include <cstdlib>

#include "commands/Bands.h"
#include "commands/Frequency.h"
#include "commands/Mode.h"
#include "commands/TransmitState.h"
#include "core/Modes.h"
#include "core/Text.h"
#include "display/StatusDisplay.h"
#include "link/CatLink.h"
#include "link/DebugLog.h"
#include "rigserver/RigServer.h"
#include "speech/Speech.h"

namespace quorvel {

namespace {

// How long the radio has to answer a client's request. The radio answers within some
// tens of milliseconds; the rest covers a busy serial adapter.
constexpr int kAnswerWaitMs = 250;
constexpr int kPollStepMs = 2;

// The program's own state, as the rig server answers from it.
void bringHeldUpToDate(App& app, RigServer& server) {
    RigServer::Held& held = server.held;
    held.txState = app.txState;
    held.splitOn = app.splitOn;
    held.modeIndex = app.modeIndex;
    held.dataMode = app.dataMode;
    held.widthIndex = radioMode::isSideband(app.modeIndex) ? app.ssbWidthIndex
                      : app.modeIndex == radioMode::Cw     ? app.cwWidthIndex
                                                           : 0;
}

// The radio's mode as a client last read or set it, kept with the program's mode and
// width of the moment (the program follows the modes it has a number for).
void holdRadioMode(App& app, RigServer& server, char mode, int widthIndex) {
    bringHeldUpToDate(app, server);
    RigServer::Held& held = server.held;
    held.radioMode = mode;
    held.radioWidthIndex = widthIndex;
    held.modeIndexThen = held.modeIndex;
    held.widthIndexThen = held.widthIndex;
    held.modeUnknown = false;
}

// A command exactly as given: the program's habit of sending frequencies to VFO B while
// split is on is for its own commands, not for a client that names its VFO.
void sendAsGiven(App& app, const std::string& command) {
    const int split = app.splitOn, vfoB = app.vfoBSelected;
    app.splitOn = 0;
    app.vfoBSelected = 0;
    sendCommand(app, command);
    markLastSentForAnotherProgram(app);
    app.splitOn = split;
    app.vfoBSelected = vfoB;
}

struct Exchange {
    std::vector<std::string> answers;
    bool refused = false;
};

// Reads answers until every expected one is in or the wait is over. A refusal ("?;") is
// noted and the reading goes on: the query after a refused set command is still answered,
// and must not be left on the line for the poll. Answers of other codes are the poll's
// late ones (or noise) and are set aside.
Exchange collectAnswers(App& app, const std::vector<std::string>& expect) {
    Exchange result;
    std::string pending;
    const int64_t deadline = app.clock.monotonicMs() + kAnswerWaitMs;
    while (result.answers.size() < expect.size()) {
        const int waiting = app.ports.countPending(app.comPort);
        if (waiting > 0) {
            char buffer[256];
            const int got =
                app.ports.readPort(app.comPort, buffer, static_cast<int>(sizeof buffer));
            if (got > 0) {
                const std::string chunk(buffer, static_cast<std::size_t>(got));
                if (app.debugLog == 1) writeDebugLine(app, "RX=" + chunk);
                // A key command's refusal read here is the operator's to hear, not the
                // client's answer.
                pending += sortOutRefusalsIn(app, chunk);
            }
        }
        std::size_t end;
        while ((end = pending.find(';')) != std::string::npos &&
               result.answers.size() < expect.size()) {
            std::string answer = pending.substr(0, end);
            pending.erase(0, end + 1);
            // Noise in front of an answer: the answer starts at its code.
            const std::string& code = expect[result.answers.size()];
            const std::size_t at = answer.rfind(code);
            // The poll's question went out before the client's: while its answer is still
            // due, the first answer of its code is the poll's, even when the client asked
            // the same (a late "FA" before the read-back of a client's "F").
            const bool pollsAnswer = app.pollAnswerOutstanding && !app.lastPollQuery.empty() &&
                                     answer.find(app.lastPollQuery) != std::string::npos;
            if (answer == "?" ||
                (answer.size() > 1 && answer.back() == '?' && at == std::string::npos)) {
                result.refused = true;
            } else if (pollsAnswer) {
                app.pollAnswerOutstanding = false;  // the poll's late answer: the poll asks again
            } else if (at != std::string::npos) {
                result.answers.push_back(answer.substr(at));
            }
        }
        if (result.answers.size() >= expect.size()) break;
        if (app.clock.monotonicMs() >= deadline) break;
        app.clock.sleepMs(kPollStepMs);
    }
    return result;
}

// The program follows a frequency the radio reported to a client, as if its own poll had
// read it: display, band record, and what F will say.
void followFrequency(App& app, const std::string& answer) {
    const std::string own = frequencyGoesToVfoB(app) ? "FB" : "FA";
    if (answer.compare(0, 2, own) != 0 || answer.size() != 11) return;
    if (answer.compare(2, 3, "000") == 0) return;  // below 1 MHz: not the program's
    // A band or channel recall is waiting to drop the poll's stale reply; that reply is
    // the poll's to drop, not this one.
    if (app.skipFreqReply == 1) return;
    app.catReply = answer + ";";
    handleFrequencyReply(app);
}

void followMode(App& app, const rig::Request& request) {
    const char radio = rig::radioModeOfName(request.args[0]);
    const int data = rig::modeIndexOfDataChar(radio);
    const int mode = data != 0 ? data : rig::modeIndexOfRadioChar(radio);
    if (mode == 0) return;
    app.modeIndex = mode;
    app.dataMode = data != 0 ? 1 : 0;
    const int widthIndex = rig::widthIndexOfModeRequest(request);
    if (widthIndex > 0) {
        if (mode == radioMode::Cw) {
            app.cwWidthIndex = widthIndex;
        } else {
            app.ssbWidthIndex = widthIndex;
        }
    }
    followModeOnRadio(app);
}

void followLevel(App& app, const rig::Request& request, const std::vector<std::string>& answers) {
    if (answers.empty()) return;
    const std::string& answer = answers.front();
    const std::string& level = request.args[0];
    const std::string tail = answer.size() >= 3 ? answer.substr(answer.size() - 3) : "";
    if (tail.size() != 3 || tail.find_first_not_of("0123456789") != std::string::npos) return;
    const int value = std::atoi(tail.c_str());
    if (level == "AF") app.afGain0 = value;
    if (level == "RF") app.rfGain0 = value;
    if (level == "RFPOWER") app.powerLevel = value;
    if (level == "SQL") app.squelchLevel = value;
}

// The panel's switches follow what a client set or read: the status row shows them and
// the panel's own keys continue from them.
void followFunction(App& app, const rig::Request& request, const std::vector<rig::Value>& values) {
    struct Flag {
        const char* name;
        int AppState::*flag;
    };
    constexpr Flag kFlags[] = {
        {"NB", &AppState::noiseBlankerOn}, {"NR", &AppState::noiseReductionOn},
        {"ANF", &AppState::notchOn},       {"COMP", &AppState::processorOn},
        {"MON", &AppState::monitorOn},     {"FBKIN", &AppState::breakInOn},
        {"VOX", &AppState::voxOn},
    };
    const bool on = request.command == rig::Command::SetFunc
                        ? request.args[1] == "1"
                        : (!values.empty() && values.front().second == "1");
    for (const Flag& flag : kFlags) {
        if (request.args[0] != flag.name) continue;
        app.*flag.flag = on ? 1 : 0;
        drawStatus(app);
        return;
    }
}

}  // namespace

namespace {

// The program's state after a client's request the radio has taken (or a read of it).
void followClientsChange(App& app, RigServer& server, const rig::Request& request,
                         const std::vector<std::string>& answers,
                         const std::vector<rig::Value>& values) {
    switch (request.command) {
        case rig::Command::GetFreq:
        case rig::Command::SetFreq:
            followFrequency(app, answers.front());
            break;
        case rig::Command::GetMode:
            holdRadioMode(app, server, answers[0][3], rig::widthIndexOfAnswer(answers[1]));
            break;
        case rig::Command::SetMode: {
            followMode(app, request);
            const int width = rig::widthIndexOfModeRequest(request);
            const char mode = rig::radioModeOfName(request.args[0]);
            holdRadioMode(app, server, mode, width);
            // Without a width the radio keeps one of its own, which only it can tell.
            server.held.modeUnknown = width == 0 && rig::hasWidthChoice(mode);
            break;
        }
        case rig::Command::GetVfo:
        case rig::Command::SetVfo:
            server.view.vfoB = answers.front() == "VS1";
            followSelectedVfo(app, server.view.vfoB ? 1 : 0);
            break;
        case rig::Command::SetSplit:
            followSplit(app, request.args[0] == "1" ? 1 : 0);
            break;
        case rig::Command::SetLevel:
            followLevel(app, request, answers);
            break;
        case rig::Command::GetFunc:
        case rig::Command::SetFunc:
            followFunction(app, request, values);
            break;
        default:
            break;
    }
}

}  // namespace

void pumpRigServer(App& app) {
    if (!app.rigServer) return;
    app.rigServer->held.tick += 1;
    bringHeldUpToDate(app, *app.rigServer);
    app.rigServer->pump(app.powerHeadType == 1, app.clock.monotonicMs());
}

void noteRigReading(App& app) {
    if (!app.rigServer) return;
    RigServer::Held& held = app.rigServer->held;
    const std::string reply = app.catReply.str();
    struct Reading {
        const char* code;
        std::size_t digits;
        int64_t* when;
        long* value;
    };
    const Reading readings[] = {{"FA", 9, &held.frequencyTick, &held.frequencyHz},
                                {"SM0", 3, &held.sMeterTick, &held.sMeterRaw},
                                {"RM6", 3, &held.swrTick, &held.swrRaw}};
    for (const Reading& reading : readings) {
        const std::size_t at = reply.rfind(reading.code);
        if (at == std::string::npos) continue;
        const std::string value =
            reply.substr(at + std::string(reading.code).size(), reading.digits);
        if (!isDigits(value, reading.digits)) continue;
        *reading.value = std::atol(value.c_str());
        *reading.when = held.tick;
    }
}

void runRigRequest(App& app) {
    if (!app.rigServer) return;
    RigServer& server = *app.rigServer;
    const bool hundredWatts = app.powerHeadType == 1;
    server.view.hundredWatts = hundredWatts;
    server.view.bandIndex = app.bandIndex;
    server.view.noiseBlankerLevel = app.noiseBlankerLevel;
    server.view.noiseReductionLevel = app.noiseReductionLevel;
    server.view.splitOn = app.splitOn == 1;
    std::optional<RigServer::Job> job = server.takeRadioJob();
    if (!job) return;
    const rig::Request& request = job->request;

    const rig::CatPlan plan = rig::planCat(request, server.view);
    if (plan.status != rig::status::kOk) {
        server.answer(job->client, request, plan.status, {}, hundredWatts);
        return;
    }
    for (const std::string& command : plan.commands) sendAsGiven(app, command);
    const Exchange exchange = collectAnswers(app, plan.expect);

    rig::CatResult result;
    if (exchange.refused) {
        result.status = rig::status::kRejected;
    } else if (exchange.answers.size() < plan.expect.size()) {
        result.status = rig::status::kTimeout;
        // A radio that is switched off does not answer: that is its power status.
        if (request.command == rig::Command::GetPowerStat)
            result = {rig::status::kOk, {{"Power Status", "0"}}};
    } else {
        result = rig::interpretAnswers(request, server.view, exchange.answers);
    }
    // The program's own state follows what the client changed or read, before the answer:
    // reads the client sent after this one are answered from it. Speech comes after the
    // client has its answer.
    const bool ok = result.status == rig::status::kOk;
    if (ok) followClientsChange(app, server, request, exchange.answers, result.values);
    bringHeldUpToDate(app, server);
    const bool transmit = std::atol(request.args.empty() ? "0" : request.args[0].c_str()) != 0;
    if (ok && request.command == rig::Command::SetPtt) server.held.txState = transmit ? 1 : 0;
    if (ok &&
        (request.command == rig::Command::GetFreq || request.command == rig::Command::SetFreq) &&
        exchange.answers.front().rfind("FA", 0) == 0) {
        server.held.frequencyHz = std::atol(exchange.answers.front().c_str() + 2);
        server.held.frequencyTick = server.held.tick;
    }
    server.answer(job->client, request, result.status, result.values, hundredWatts);
    if (ok && request.command == rig::Command::SetPtt) followTransmit(app, transmit);
}

}  // namespace quorvel
