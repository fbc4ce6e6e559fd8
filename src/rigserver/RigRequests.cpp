// A client's request that needs the radio: its CAT commands through sendCat, its answers
// as the radio gives them (one request in flight at a time), the program's own state
// brought along (and what the rig server holds of it), and a transmit announced to the
// operator as it goes out.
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
#include "link/RadioExchanges.h"
#include "rigserver/RigServer.h"
#include "speech/Speech.h"

namespace quorvel {

namespace {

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

// What the rig server holds follows a client's change or reading, so that the client's
// next reads are answered from it (also before the program itself has followed it).
void holdClientsChange(App& app, RigServer& server, const rig::Request& request,
                       const std::vector<std::string>& answers) {
    switch (request.command) {
        case rig::Command::GetMode:
            holdRadioMode(app, server, answers[0][3], rig::widthIndexOfAnswer(answers[1]));
            break;
        case rig::Command::SetMode: {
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
            break;
        case rig::Command::SetSplit:
            server.held.splitOn = request.args[0] == "1" ? 1 : 0;
            break;
        default:
            break;
    }
}

// The program's state after a client's request the radio has taken (or a read of it),
// then what the rig server holds of it.
void followClientsChange(App& app, RigServer& server, const rig::Request& request,
                         const std::vector<std::string>& answers,
                         const std::vector<rig::Value>& values) {
    switch (request.command) {
        case rig::Command::GetFreq:
        case rig::Command::SetFreq:
            followFrequency(app, answers.front());
            break;
        case rig::Command::SetMode:
            followMode(app, request);
            break;
        case rig::Command::GetVfo:
        case rig::Command::SetVfo:
            followSelectedVfo(app, answers.front() == "VS1" ? 1 : 0);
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
    holdClientsChange(app, server, request, answers);
}

}  // namespace

void pumpRigServer(App& app) {
    if (!app.rigServer) return;
    app.rigServer->held.tick += 1;
    serveRigSockets(app);
}

void serveRigSockets(App& app) {
    if (!app.rigServer) return;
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

namespace {

bool transmitAsked(const rig::Request& request) {
    return std::atol(request.args.empty() ? "0" : request.args[0].c_str()) != 0;
}

using Followup = RigServer::Followup;

void applyFollowup(App& app, RigServer& server, const Followup& followup) {
    if (followup.ok)
        followClientsChange(app, server, followup.request, followup.answers, followup.values);
    if (followup.announceTransmit) followTransmit(app, transmitAsked(followup.request));
    if (followup.transmitRefused) followTransmit(app, !transmitAsked(followup.request));
    bringHeldUpToDate(app, server);
}

// The request in flight once the radio has settled every command of it: the client's
// answer, and the program following what the client changed or read (now, or once the
// panel has finished speaking).
void finishRigJob(App& app, RigServer& server, bool mayFollow) {
    const RigServer::JobInFlight flight = *server.jobInFlight;
    server.jobInFlight.reset();
    const rig::Request& request = flight.job.request;
    const bool hundredWatts = app.powerHeadType == 1;
    const std::vector<std::string> answers = app.clientReplies.answers;

    rig::CatResult result;
    if (app.clientReplies.refused) {
        result.status = rig::status::kRejected;
    } else if (answers.size() < flight.expect.size()) {
        result.status = rig::status::kTimeout;
        // A radio that is switched off does not answer: that is its power status.
        if (request.command == rig::Command::GetPowerStat)
            result = {rig::status::kOk, {{"Power Status", "0"}}};
    } else {
        result = rig::interpretAnswers(request, server.view, answers);
    }
    app.clientReplies = {};
    const bool ok = result.status == rig::status::kOk;
    const Followup followup{
        request,
        answers,
        result.values,
        ok,
        request.command == rig::Command::SetPtt && result.status == rig::status::kRejected,
        false};
    // The program's own state follows what the client changed or read, before the answer:
    // reads the client sent after this one are answered from it. While the panel speaks
    // the rig server's held state follows at once and the program after the words.
    if (mayFollow) {
        if (ok) followClientsChange(app, server, request, answers, result.values);
    } else if (ok) {
        holdClientsChange(app, server, request, answers);
    }
    bringHeldUpToDate(app, server);
    if (ok &&
        (request.command == rig::Command::GetFreq || request.command == rig::Command::SetFreq) &&
        answers.front().rfind("FA", 0) == 0) {
        server.held.frequencyHz = std::atol(answers.front().c_str() + 2);
        server.held.frequencyTick = server.held.tick;
    }
    server.answer(flight.job.client, request, result.status, result.values, hundredWatts);
    if (!mayFollow) {
        server.followups.push_back(followup);
        return;
    }
    // A transmit the radio refused did not happen: the program follows the radio.
    if (followup.transmitRefused) {
        followTransmit(app, !transmitAsked(request));
        bringHeldUpToDate(app, server);
    }
}

}  // namespace

void serveRigClients(App& app, bool mayFollow) {
    if (!app.rigServer) return;
    RigServer& server = *app.rigServer;
    if (mayFollow) {
        auto& pending = server.followups;
        while (!pending.empty()) {
            const Followup followup = pending.front();
            pending.pop_front();
            applyFollowup(app, server, followup);
        }
    }
    if (server.jobInFlight) {
        if (partyInFlight(app, App::Party::Client)) return;
        finishRigJob(app, server, mayFollow);
    }
    // While the panel speaks a request goes out only between its own exchanges.
    if (!mayFollow && ownCommandsInFlight(app)) return;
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
    app.clientReplies = {};
    for (const std::string& command : plan.commands)
        sendAsWritten(app, command, App::Party::Client);
    server.jobInFlight = RigServer::JobInFlight{*job, plan.expect};
    // A transmit is followed as it goes out, not when the radio's read-back comes: the
    // operator hears it and the poll reads the SWR even from a radio that answers late
    // (while the panel speaks, right after its words).
    if (request.command == rig::Command::SetPtt) {
        const bool transmit = transmitAsked(request);
        server.held.txState = transmit ? 1 : 0;
        if (mayFollow) {
            followTransmit(app, transmit);
        } else {
            server.followups.push_back(Followup{request, {}, {}, false, false, true});
        }
    }
}

void runRigRequest(App& app) {
    serveRigClients(app, true);
}

}  // namespace quorvel
