// The rig server: logging and digital-mode programs connect over TCP and speak the
// network rig-control protocol. The program's one thread services it on every timer
// tick and every few milliseconds while the program speaks or waits (accept, read,
// answer what needs no radio, write); the shared line's service sends its requests to the
// radio one at a time, through the same CAT link as everything else.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "core/App.h"
#include "core/NetSockets.h"
#include "rigserver/RigCat.h"
#include "rigserver/RigProtocol.h"

namespace quorvel {

class RigServer {
public:
    // Limits that keep a misbehaving client from holding memory or the program.
    static constexpr int kMaxClients = 16;
    static constexpr std::size_t kMaxLine = 1024;          // a longer line closes the connection
    static constexpr std::size_t kMaxBacklog = 64 * 1024;  // unread answers before closing
    static constexpr std::size_t kMaxQueued = 8;           // requests read ahead per client
    static constexpr int64_t kPartialLineMs = 10000;  // a line left unfinished this long is dropped

    explicit RigServer(NetSockets& sockets) : sockets_(sockets) {}
    ~RigServer();
    RigServer(const RigServer&) = delete;
    RigServer& operator=(const RigServer&) = delete;

    // Starts listening; false with the reason in `error` when the address cannot be used.
    bool start(const std::string& address, int port, std::string& error);

    // Accepts, reads, answers what needs no radio, and writes; never waits. `nowMs` is the
    // monotonic clock, for the connections' idle times.
    void pump(bool hundredWatts, int64_t nowMs);

    struct Job {
        int64_t client;
        rig::Request request;
    };
    // The next request that needs the radio, taken from the clients in turn.
    std::optional<Job> takeRadioJob();
    // The job whose commands the radio has not settled yet, with the answer codes its
    // commands expect; its client is answered nothing else until it is done.
    struct JobInFlight {
        Job job;
        std::vector<std::string> expect;
    };
    std::optional<JobInFlight> jobInFlight;
    // What a client's answered request leaves the program to follow: at once on a tick,
    // after the panel's words when it was answered while the panel spoke.
    struct Followup {
        rig::Request request;
        std::vector<std::string> answers;
        std::vector<rig::Value> values;
        bool ok = false;                // the program follows the change or reading
        bool transmitRefused = false;   // a refused transmit: the program follows the radio
        bool announceTransmit = false;  // a transmit sent while the panel spoke
    };
    std::deque<Followup> followups;
    // Sends the answer of a radio job to its client (if it is still connected).
    void answer(int64_t client, const rig::Request& request, int code,
                const std::vector<rig::Value>& values, bool hundredWatts);

    rig::RadioView view;
    std::size_t clientCount() const { return clients_.size(); }

    // What the program holds of the radio, from which reads are answered without asking
    // it: the poll's last readings (each with the time it was read) and the program's
    // own state, brought up to date every tick.
    struct Held {
        int64_t tick = 0;  // timer ticks so far: readings age by the poll's ticks
        int64_t frequencyTick = -1;
        long frequencyHz = 0;  // the poll's last "FA" answer
        int64_t sMeterTick = -1;
        long sMeterRaw = 0;  // "SM0"
        int64_t swrTick = -1;
        long swrRaw = 0;  // "RM6"
        int txState = 0;
        int splitOn = 0;
        int modeIndex = 0;  // the program's mode and the width index it keeps for it
        int widthIndex = 0;
        int dataMode = 0;  // the program's mode is its data variant
        // The mode and width last read from or set on the radio for a client, and the
        // program's mode and width at that moment: while the program's stay as they were,
        // the radio is still in this one (a data mode the program has no number for).
        char radioMode = 0;
        int radioWidthIndex = 0;
        int modeIndexThen = -1;
        int widthIndexThen = -1;
        bool modeUnknown = false;  // a mode set without a width: the next "m" asks the radio
    };
    Held held;
    // A reading counts as held for one poll period: the poll reads the frequency and the
    // meter every fourth tick; two more leave room for a late answer. Counted in ticks,
    // a reading does not age while the loop waits (speech): the poll could not ask then.
    static constexpr int64_t kHeldFreshTicks = 6;

private:
    struct Client {
        int64_t id = 0;
        int handle = -1;
        std::string input;
        std::string output;
        std::deque<rig::Request> queued;
        bool closing = false;        // close once the output is written
        bool dead = false;           // close now
        bool inputEnded = false;     // the client closed its sending side: answer, then close
        bool awaitingRadio = false;  // a request of it is with the radio: later ones wait
        bool sawChkVfo = false;
        int64_t lastHeardMs = 0;      // when its last bytes arrived (or it connected)
        int64_t partialSinceMs = -1;  // when the unfinished line in `input` began
    };

    void acceptWaiting(int64_t nowMs);
    void readFrom(Client& client, int64_t nowMs);
    void takeLines(Client& client);
    // The answer to a read the program holds; false when the radio must be asked.
    bool answerFromHeld(const rig::Request& request, std::string& out) const;
    void answerLocal(Client& client, bool hundredWatts);
    void flush(Client& client);
    void dropClosed();
    Client* find(int64_t id);

    NetSockets& sockets_;
    int listener_ = -1;
    int64_t nextId_ = 1;
    std::size_t turn_ = 0;
    std::vector<Client> clients_;
    bool modesLocked_ = false;  // "\set_lock_mode 1": mode changes are taken and ignored
};

// RigRequests.cpp: the rig server's part of the timer tick and the poll.

// Every poll tick: the held readings age by one tick, and the server's sockets are served.
// Does nothing without a server.
void pumpRigServer(App& app);
// The server's sockets between the poll's ticks (the shared line's timer, the waits while
// the panel speaks): connections taken, requests read, held reads answered; nothing ages.
void serveRigSockets(App& app);
// The clients' requests that need the radio: the one in flight answered once the radio
// has settled it, then the next one sent. `mayFollow` false while the panel speaks or
// waits: the program follows the answered requests afterwards, and a request goes out only
// while none of the program's own commands is in flight.
void serveRigClients(App& app, bool mayFollow);
// Each service of the shared line: serveRigClients, following everything at once.
void runRigRequest(App& app);
// The poll's answer in catReply: a frequency or meter reading the rig server holds.
void noteRigReading(App& app);

}  // namespace quorvel
