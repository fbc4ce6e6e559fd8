// The rig server's connections, and the one exchange a query tick makes with the radio
// for a client: CAT commands through sendCat, the answers read back, the program's own
// state brought along, and a transmit announced to the operator.
#include "rigserver/RigServer.h"

#include <algorithm>
#include <cstdlib>

#include "commands/Bands.h"
#include "commands/Frequency.h"
#include "commands/Mode.h"
#include "commands/TransmitState.h"
#include "core/Modes.h"
#include "display/StatusDisplay.h"
#include "link/CatLink.h"
#include "link/DebugLog.h"
#include "speech/Speech.h"

namespace quorvel {

namespace {

constexpr int kReadChunk = 4096;
constexpr std::size_t kReadPerTick = 16 * 1024;
constexpr int kAcceptPerTick = 8;

}  // namespace

RigServer::~RigServer() {
    for (Client& client : clients_) sockets_.closeSocket(client.handle);
    if (listener_ >= 0) sockets_.closeSocket(listener_);
}

bool RigServer::start(const std::string& address, int port, std::string& error) {
    listener_ = sockets_.listenOn(address, port, error);
    return listener_ >= 0;
}

void RigServer::acceptWaiting() {
    for (int i = 0; i < kAcceptPerTick; ++i) {
        const int handle = sockets_.acceptOne(listener_);
        if (handle < 0) return;
        if (static_cast<int>(clients_.size()) >= kMaxClients) {
            sockets_.closeSocket(handle);
            continue;
        }
        Client client;
        client.id = nextId_++;
        client.handle = handle;
        clients_.push_back(std::move(client));
    }
}

void RigServer::readFrom(Client& client) {
    std::size_t taken = 0;
    char buffer[kReadChunk];
    while (!client.closing && !client.dead && client.queued.size() < kMaxQueued &&
           taken < kReadPerTick) {
        // Whole lines first: what is already here may hold enough requests.
        std::size_t end;
        while (client.queued.size() < kMaxQueued &&
               (end = client.input.find('\n')) != std::string::npos) {
            if (end > kMaxLine) break;
            client.queued.push_back(
                rig::parseRequest(std::string_view(client.input).substr(0, end)));
            client.input.erase(0, end + 1);
        }
        const std::size_t firstEnd = client.input.find('\n');
        if ((firstEnd == std::string::npos ? client.input.size() : firstEnd) > kMaxLine) {
            // A line that long is no request of this protocol: say so and hang up.
            client.input.clear();
            client.queued.clear();
            client.output += "RPRT " + std::to_string(rig::status::kProtocol) + "\n";
            client.closing = true;
            return;
        }
        if (client.queued.size() >= kMaxQueued) return;
        const int got = sockets_.receive(client.handle, buffer, kReadChunk);
        if (got < 0) {
            client.dead = true;
            return;
        }
        if (got == 0) return;
        client.input.append(buffer, static_cast<std::size_t>(got));
        taken += static_cast<std::size_t>(got);
    }
}

void RigServer::answerLocal(Client& client, bool hundredWatts) {
    while (!client.queued.empty() && !client.dead) {
        const rig::Request& request = client.queued.front();
        if (request.parseStatus == rig::status::kOk && rig::needsRadio(request.command)) return;
        switch (request.command) {
            case rig::Command::Quit:
                // The client library waits for a status line before it hangs up.
                client.output += rig::formatAnswer(request, rig::status::kOk, {});
                client.closing = true;
                client.queued.clear();
                return;
            case rig::Command::ChkVfo:
                client.sawChkVfo = true;
                client.output += rig::formatAnswer(request, rig::status::kOk, {{"ChkVFO", "0"}});
                break;
            case rig::Command::GetLockMode:
                client.output += rig::formatAnswer(request, rig::status::kOk, {{"Locked", "0"}});
                break;
            case rig::Command::DumpState:
                client.output +=
                    rig::formatAnswer(request, rig::status::kOk,
                                      {{"", rig::dumpStateText(hundredWatts, client.sawChkVfo)}});
                break;
            default: {
                const int code = request.parseStatus != rig::status::kOk
                                     ? request.parseStatus
                                     : rig::status::kNotImplemented;
                client.output += rig::formatAnswer(request, code, {});
                break;
            }
        }
        client.queued.pop_front();
    }
}

void RigServer::flush(Client& client) {
    while (!client.dead && !client.output.empty()) {
        const int sent = sockets_.sendSome(client.handle, client.output.data(),
                                           static_cast<int>(client.output.size()));
        if (sent < 0) {
            client.dead = true;
            return;
        }
        if (sent == 0) break;
        client.output.erase(0, static_cast<std::size_t>(sent));
    }
    // A client that does not read its answers is not allowed to pile them up.
    if (client.output.size() > kMaxBacklog) client.dead = true;
    if (client.closing && client.output.empty()) client.dead = true;
}

void RigServer::dropClosed() {
    for (Client& client : clients_) {
        if (client.dead) sockets_.closeSocket(client.handle);
    }
    clients_.erase(std::remove_if(clients_.begin(), clients_.end(),
                                  [](const Client& client) { return client.dead; }),
                   clients_.end());
}

RigServer::Client* RigServer::find(int64_t id) {
    for (Client& client : clients_) {
        if (client.id == id) return &client;
    }
    return nullptr;
}

void RigServer::pump(bool hundredWatts) {
    if (listener_ < 0) return;
    acceptWaiting();
    for (Client& client : clients_) {
        readFrom(client);
        answerLocal(client, hundredWatts);
        // Answering may have made room for more requests that already arrived.
        readFrom(client);
        answerLocal(client, hundredWatts);
        flush(client);
    }
    dropClosed();
}

std::optional<RigServer::Job> RigServer::takeRadioJob() {
    const std::size_t count = clients_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Client& client = clients_[(turn_ + i) % count];
        if (client.dead || client.closing || client.queued.empty()) continue;
        const rig::Request& request = client.queued.front();
        if (request.parseStatus != rig::status::kOk || !rig::needsRadio(request.command)) continue;
        turn_ = (turn_ + i + 1) % count;
        Job job{client.id, request};
        client.queued.pop_front();
        return job;
    }
    return std::nullopt;
}

void RigServer::answer(int64_t id, const rig::Request& request, int code,
                       const std::vector<rig::Value>& values, bool hundredWatts) {
    Client* client = find(id);
    if (!client) return;
    client->output += rig::formatAnswer(request, code, values);
    answerLocal(*client, hundredWatts);
    flush(*client);
}

namespace {

// How long the radio has to answer a client's request. The radio answers within some
// tens of milliseconds; the rest covers a busy serial adapter.
constexpr int kAnswerWaitMs = 250;
constexpr int kPollStepMs = 2;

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
            if (answer == "?" ||
                (answer.size() > 1 && answer.back() == '?' && at == std::string::npos)) {
                result.refused = true;
            } else if (at != std::string::npos) {
                result.answers.push_back(answer.substr(at));
            } else if (app.pollAnswerOutstanding && !app.lastPollQuery.empty() &&
                       answer.find(app.lastPollQuery) != std::string::npos) {
                app.pollAnswerOutstanding = false;  // the poll's late answer: the poll asks again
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
    const int mode = rig::modeIndexOfRadioChar(rig::radioModeOfName(request.args[0]));
    if (mode == 0) return;
    long passband = std::atol(request.args[1].c_str());
    app.modeIndex = mode;
    if (passband > 0) {
        const int index = rig::widthIndexForPassband(mode, passband);
        if (index > 0) {
            if (mode == radioMode::Cw) {
                app.cwWidthIndex = index;
            } else {
                app.ssbWidthIndex = index;
            }
        }
    }
    // The mode is on the radio already and the frequency stays where the client put it:
    // applyMode holds both back while a relayed command is being handled.
    const int seen = app.relayCommandSeen;
    app.relayCommandSeen = 1;
    applyMode(app);
    app.relayCommandSeen = seen;
    if (seen != 1) storeModeInBand(app);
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

}  // namespace

void pumpRigServer(App& app) {
    if (app.rigServer) app.rigServer->pump(app.powerHeadType == 1);
}

void runRigRequest(App& app) {
    if (!app.rigServer) return;
    RigServer& server = *app.rigServer;
    const bool hundredWatts = app.powerHeadType == 1;
    server.view.hundredWatts = hundredWatts;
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
    server.answer(job->client, request, result.status, result.values, hundredWatts);

    // The program's own state follows what the client changed or read; speech comes after
    // the client has its answer.
    if (result.status != rig::status::kOk) return;
    switch (request.command) {
        case rig::Command::GetFreq:
        case rig::Command::SetFreq:
            followFrequency(app, exchange.answers.front());
            break;
        case rig::Command::SetMode:
            followMode(app, request);
            break;
        case rig::Command::GetVfo:
        case rig::Command::SetVfo:
            server.view.vfoB = exchange.answers.front() == "VS1";
            followSelectedVfo(app, server.view.vfoB ? 1 : 0);
            break;
        case rig::Command::SetSplit:
            followSplit(app, request.args[0] == "1" ? 1 : 0);
            break;
        case rig::Command::SetPtt:
            followTransmit(app, std::atol(request.args[0].c_str()) != 0);
            break;
        case rig::Command::SetLevel:
            followLevel(app, request, exchange.answers);
            break;
        default:
            break;
    }
}

}  // namespace quorvel
