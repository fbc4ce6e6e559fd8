// The rig server's connections: accepting, reading request lines, answering what needs
// no radio (the protocol's own requests and the reads the program holds), writing.
#include "rigserver/RigServer.h"

#include <algorithm>
#include <cstdlib>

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

void RigServer::acceptWaiting(int64_t nowMs) {
    for (int i = 0; i < kAcceptPerTick; ++i) {
        const int handle = sockets_.acceptOne(listener_);
        if (handle < 0) return;
        if (static_cast<int>(clients_.size()) >= kMaxClients) {
            // The client that has been quiet longest, with nothing asked and nothing owed,
            // makes room; when every one is busy the newcomer is told so and turned away.
            auto idle = clients_.end();
            for (auto it = clients_.begin(); it != clients_.end(); ++it) {
                const bool quiet = it->queued.empty() && it->output.empty() && it->input.empty() &&
                                   !it->awaitingRadio && !it->closing && !it->dead;
                if (quiet && (idle == clients_.end() || it->lastHeardMs < idle->lastHeardMs))
                    idle = it;
            }
            if (idle == clients_.end()) {
                const std::string busy = "RPRT " + std::to_string(rig::status::kBusy) + "\n";
                sockets_.sendSome(handle, busy.data(), static_cast<int>(busy.size()));
                sockets_.closeSocket(handle);
                continue;
            }
            sockets_.closeSocket(idle->handle);
            clients_.erase(idle);
        }
        Client client;
        client.id = nextId_++;
        client.handle = handle;
        client.lastHeardMs = nowMs;
        clients_.push_back(std::move(client));
    }
}

// Moves the whole lines of the input into the request queue. A line ends at a line feed
// or a carriage return (so "\r\n" ends one line and leaves an empty one, which gets no
// answer); once the client has closed its sending side, what is left is its last line.
void RigServer::takeLines(Client& client) {
    while (client.queued.size() < kMaxQueued) {
        std::size_t end = client.input.find_first_of("\r\n");
        if (end == std::string::npos) {
            if (!client.inputEnded || client.input.empty() || client.input.size() > kMaxLine)
                return;
            end = client.input.size();
        }
        if (end > kMaxLine) return;
        client.queued.push_back(rig::parseRequest(std::string_view(client.input).substr(0, end)));
        client.input.erase(0, std::min(end + 1, client.input.size()));
    }
}

void RigServer::readFrom(Client& client, int64_t nowMs) {
    std::size_t taken = 0;
    char buffer[kReadChunk];
    while (!client.closing && !client.dead && client.queued.size() < kMaxQueued &&
           taken < kReadPerTick) {
        // Whole lines first: what is already here may hold enough requests.
        takeLines(client);
        const std::size_t firstEnd = client.input.find_first_of("\r\n");
        if ((firstEnd == std::string::npos ? client.input.size() : firstEnd) > kMaxLine) {
            // A line that long is no request of this protocol: say so and hang up.
            client.input.clear();
            client.queued.clear();
            client.output += "RPRT " + std::to_string(rig::status::kProtocol) + "\n";
            client.closing = true;
            return;
        }
        if (client.queued.size() >= kMaxQueued || client.inputEnded) break;
        const int got = sockets_.receive(client.handle, buffer, kReadChunk);
        if (got < 0) {
            // The client has closed its sending side (or the connection failed, which the
            // next write finds out): its requests are still answered.
            client.inputEnded = true;
            takeLines(client);
            break;
        }
        if (got == 0) break;
        client.input.append(buffer, static_cast<std::size_t>(got));
        client.lastHeardMs = nowMs;
        taken += static_cast<std::size_t>(got);
    }
    // A line that never ends does not hold the connection's input for ever.
    if (client.input.empty()) {
        client.partialSinceMs = -1;
    } else if (client.partialSinceMs < 0) {
        client.partialSinceMs = nowMs;
    } else if (nowMs - client.partialSinceMs >= kPartialLineMs) {
        client.input.clear();
        client.partialSinceMs = -1;
    }
}

bool RigServer::answerFromHeld(const rig::Request& request, std::string& out) const {
    const auto fresh = [this](int64_t readMs) {
        return readMs >= 0 && held.tick - readMs <= kHeldFreshTicks;
    };
    const auto give = [&](std::vector<rig::Value> values) {
        out = rig::formatAnswer(request, rig::status::kOk, values);
        return true;
    };
    switch (request.command) {
        case rig::Command::GetFreq:
            // The poll reads VFO A. While the radio transmits it does not ask, and the
            // frequency stands still: the last reading holds.
            if (view.vfoB || held.frequencyTick < 0) return false;
            if (held.txState == 0 && !fresh(held.frequencyTick)) return false;
            return give({{"Frequency", std::to_string(held.frequencyHz)}});
        case rig::Command::GetVfo:
            return give({{"VFO", view.vfoB ? "VFOB" : "VFOA"}});
        case rig::Command::GetSplit: {
            const bool split = held.splitOn == 1;
            return give(
                {{"Split", split ? "1" : "0"}, {"TX VFO", split != view.vfoB ? "VFOB" : "VFOA"}});
        }
        case rig::Command::GetPtt:
            return give({{"PTT", held.txState != 0 ? "1" : "0"}});
        case rig::Command::GetMode: {
            if (view.vfoB || held.modeUnknown) return false;
            char mode = 0;
            int width = 0;
            if (held.radioMode != 0 && held.modeIndexThen == held.modeIndex &&
                held.widthIndexThen == held.widthIndex) {
                mode = held.radioMode, width = held.radioWidthIndex;
            } else {
                mode = rig::radioCharOfModeIndex(held.modeIndex, held.dataMode == 1),
                width = held.widthIndex;
            }
            if (mode == 0) return false;
            return give({{"Mode", rig::nameOfRadioMode(mode)},
                         {"Passband", std::to_string(rig::passbandOfWidth(mode, width))}});
        }
        case rig::Command::GetLevel: {
            const std::string& level = request.args[0];
            if ((level == "STRENGTH" || level == "RAWSTR") && held.txState == 0 &&
                fresh(held.sMeterTick)) {
                return give(
                    {{"", std::to_string(level == "STRENGTH" ? rig::strengthDbOfRaw(held.sMeterRaw)
                                                             : held.sMeterRaw)}});
            }
            if (level == "SWR" && fresh(held.swrTick))
                return give({{"", rig::formatFloat(rig::swrOfRaw(held.swrRaw))}});
            return false;
        }
        default:
            return false;
    }
}

void RigServer::answerLocal(Client& client, bool hundredWatts) {
    // Answers go out in the order asked: nothing is answered behind a request that is
    // with the radio.
    while (!client.queued.empty() && !client.dead && !client.awaitingRadio) {
        const rig::Request& request = client.queued.front();
        const bool parsed = request.parseStatus == rig::status::kOk;
        std::string heldAnswer;
        if (parsed && answerFromHeld(request, heldAnswer)) {
            client.output += heldAnswer;
            client.queued.pop_front();
            continue;
        }
        // With the modes locked a mode change is taken and ignored, as the reference
        // server does.
        const bool ignoredMode = parsed && modesLocked_ && request.command == rig::Command::SetMode;
        if (parsed && !ignoredMode && rig::needsRadio(request.command)) return;
        switch (ignoredMode ? rig::Command::Empty : request.command) {
            case rig::Command::Empty:
                if (ignoredMode) client.output += rig::formatAnswer(request, rig::status::kOk, {});
                break;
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
                client.output += rig::formatAnswer(request, rig::status::kOk,
                                                   {{"Locked", modesLocked_ ? "1" : "0"}});
                break;
            case rig::Command::SetLockMode: {
                const std::string& value = request.args[0];
                const bool valid = parsed && (value == "0" || value == "1");
                if (valid) modesLocked_ = value == "1";
                client.output += rig::formatAnswer(
                    request, valid ? rig::status::kOk : rig::status::kInvalid, {});
                break;
            }
            case rig::Command::GetInfo:
                client.output += rig::formatAnswer(request, rig::status::kOk,
                                                   {{"Info", "Yaesu FTX served by Quorvel"}});
                break;
            case rig::Command::GetVfoList:
                client.output +=
                    rig::formatAnswer(request, rig::status::kOk, {{"VFOs", "VFOA VFOB"}});
                break;
            case rig::Command::GetModes:
                client.output +=
                    rig::formatAnswer(request, rig::status::kOk, {{"Modes", rig::modesText()}});
                break;
            case rig::Command::DumpCaps:
                client.output += rig::formatAnswer(request, rig::status::kOk,
                                                   {{"", rig::capsText(hundredWatts)}});
                break;
            case rig::Command::DumpState:
                client.output +=
                    rig::formatAnswer(request, rig::status::kOk,
                                      {{"", rig::dumpStateText(hundredWatts, client.sawChkVfo)}});
                break;
            default: {
                const int code = !parsed ? request.parseStatus : rig::status::kNotImplemented;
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
    // A client that has closed its sending side goes once everything it asked is answered.
    if (client.inputEnded && client.queued.empty() && client.input.empty() && !client.awaitingRadio)
        client.closing = true;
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

void RigServer::pump(bool hundredWatts, int64_t nowMs) {
    if (listener_ < 0) return;
    acceptWaiting(nowMs);
    for (Client& client : clients_) {
        readFrom(client, nowMs);
        answerLocal(client, hundredWatts);
        // Answering may have made room for more requests that already arrived.
        readFrom(client, nowMs);
        answerLocal(client, hundredWatts);
        flush(client);
    }
    dropClosed();
}

std::optional<RigServer::Job> RigServer::takeRadioJob() {
    const std::size_t count = clients_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Client& client = clients_[(turn_ + i) % count];
        if (client.dead || client.closing || client.awaitingRadio || client.queued.empty()) continue;
        const rig::Request& request = client.queued.front();
        if (request.parseStatus != rig::status::kOk || !rig::needsRadio(request.command)) continue;
        turn_ = (turn_ + i + 1) % count;
        Job job{client.id, request};
        client.queued.pop_front();
        client.awaitingRadio = true;
        return job;
    }
    return std::nullopt;
}

void RigServer::answer(int64_t id, const rig::Request& request, int code,
                       const std::vector<rig::Value>& values, bool hundredWatts) {
    Client* client = find(id);
    if (!client) return;
    client->awaitingRadio = false;
    client->output += rig::formatAnswer(request, code, values);
    answerLocal(*client, hundredWatts);
    flush(*client);
}

}  // namespace quorvel
