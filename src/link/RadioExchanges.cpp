// Who is owed what the radio says: the commands in flight, and each answer given to the
// party whose command it answers.
#include "link/RadioExchanges.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "link/DebugLog.h"
#include "link/RadioForms.h"
#include "link/ReplyNoise.h"

namespace quorvel {

namespace {

using Party = App::Party;
using Answer = App::Answer;

// The radio answers within some tens of milliseconds; a slow adapter or a radio busy
// with a band change takes longer. Silence this long on the oldest command means it was
// not answered.
constexpr int64_t kSilencePatienceMs = 1000;
// The longest answer the radio gives ("IF" is 30 characters), for the time the line needs
// to carry it.
constexpr int kLongestAnswerBytes = 32;
// Bits on the line per byte: start, 8 data bits, two stop bits.
constexpr int kBitsPerByte = 11;
// A read takes at most this many bytes; more stay queued for the next read.
constexpr int kMaxRead = 255;
// Bytes without a ";" beyond this are noise, not an answer on its way.
constexpr std::size_t kLongestPartial = 256;
// Reads of one pump at most (a radio that never stops sending must not hold the program).
constexpr int kMaxReadsPerPump = 16;
// The step of a wait for an answer.
constexpr int kWaitStepMs = 2;

// Read forms whose length tells a query from a set of the same code: the code alone, or
// the code with its selector digits. A command longer than its read form sets something.
struct ReadForm {
    const char* code;
    std::size_t length;
};
constexpr ReadForm kReadForms[] = {
    {"FA", 2}, {"FB", 2}, {"FT", 2}, {"ID", 2}, {"IF", 2}, {"AI", 2}, {"KS", 2}, {"MG", 2},
    {"PC", 2}, {"BI", 2}, {"VX", 2}, {"ST", 2}, {"PS", 2}, {"TX", 2}, {"VS", 2}, {"BS", 2},
    {"AG", 3}, {"RG", 3}, {"SM", 3}, {"RM", 3}, {"SQ", 3}, {"MD", 3}, {"NB", 3}, {"NR", 3},
    {"NA", 3}, {"NL", 3}, {"RL", 3}, {"RA", 3}, {"PA", 3}, {"SH", 3}, {"ML", 3}, {"GT", 3},
    {"PR", 3}, {"CT", 3}, {"CN", 4}, {"CO", 4}, {"EX", 8},
};

std::string withoutTerminator(const std::string& command) {
    std::string text = command;
    if (!text.empty() && text.back() == ';') text.pop_back();
    return text;
}

bool isRefusal(const std::string& answer) {
    if (answer.size() < 2 || answer.compare(answer.size() - 2, 2, "?;") != 0) return false;
    // Line noise may come before it, but never an answer's code.
    return std::none_of(answer.begin(), answer.end(),
                        [](char c) { return std::isupper(static_cast<unsigned char>(c)); });
}

void log(App& app, const std::string& line) {
    if (app.debugLog == 1) writeDebugLine(app, line);
}

// What the radio said to the program on the relay port, written back to it.
void answerRelay(App& app, const std::string& answer) {
    log(app, "***VTX1=" + answer);
    app.ports.writePort(app.relayPort, answer.c_str(), static_cast<int>(answer.size()));
}

// An answer from its code on, with its ";". The program itself never handles a frequency
// below 1 MHz; another program gets the radio's answer as it came.
void deliverAnswer(App& app, const App::SentCommand& sent, const std::string& answer) {
    switch (sent.party) {
        case Party::Program:
        case Party::Key:
            app.ownAnswers += raiseBelowOneMegahertz(answer);
            break;
        case Party::Poll:
            app.pollAnswers.push_back(raiseBelowOneMegahertz(answer));
            break;
        case Party::Relay:
            answerRelay(app, answer);
            if (answer.compare(0, 2, "FA") == 0 && answer.size() > 5)
                app.relayedFrequencyAnswer = answer;
            break;
        case Party::Client:
            app.clientReplies.answers.push_back(answer.substr(0, answer.size() - 1));
            break;
        case Party::Marker:
            break;
    }
}

void deliverRefusal(App& app, const App::SentCommand& sent) {
    log(app, "REFUSED=" + sent.text);
    switch (sent.party) {
        case Party::Key:
            app.refusedKeyCommands.push_back(sent.text);
            app.refusalsToReport.push_back({sent.text, sent.keyPress, sent.switchCommand});
            break;
        case Party::Relay:
            answerRelay(app, "?;");
            break;
        case Party::Client:
            app.clientReplies.refused = true;
            break;
        default:
            break;  // the program's own commands: logged
    }
}

// A command settled without an answer: a query's silence is the client's time-out.
void settleUnanswered(App& app, const App::SentCommand& sent) {
    if (sent.answer == Answer::Query) {
        log(app, "UNANSWERED=" + sent.text);
        if (sent.party == Party::Client) app.clientReplies.unanswered = true;
    }
}

void takeAnswer(App& app, const std::string& raw, int64_t now) {
    auto& flight = app.commandsInFlight;
    if (isRefusal(raw)) {
        if (flight.empty()) {
            log(app, "REFUSED=?");
            return;
        }
        const App::SentCommand refused = flight.front();
        flight.pop_front();
        app.lastAnswerAtMs = now;
        deliverRefusal(app, refused);
        return;
    }
    // The first command, in order, that this answer can belong to: every one before it
    // was a set taken without a word, or a command that had nothing to say.
    for (std::size_t i = 0; i < flight.size(); ++i) {
        const App::SentCommand& sent = flight[i];
        const std::size_t at = raw.rfind(sent.code);
        if (sent.answer != Answer::Set && at != std::string::npos) {
            const App::SentCommand owner = sent;
            for (std::size_t j = 0; j < i; ++j) settleUnanswered(app, flight[j]);
            flight.erase(flight.begin(), flight.begin() + static_cast<std::ptrdiff_t>(i + 1));
            app.lastAnswerAtMs = now;
            deliverAnswer(app, owner, raw.substr(at));
            return;
        }
        // A query is answered before anything sent after it: an answer that is not its
        // own is one nobody asked for.
        if (sent.answer == Answer::Query) break;
    }
    log(app, "UNASKED=" + raw);
}

void settleOverdue(App& app, int64_t now) {
    auto& flight = app.commandsInFlight;
    while (!flight.empty()) {
        const App::SentCommand& front = flight.front();
        const int64_t since = std::max(front.sentAtMs, app.lastAnswerAtMs);
        if (now - since <= answerPatienceMs(app, front)) return;
        const App::SentCommand settled = front;
        flight.pop_front();
        settleUnanswered(app, settled);
    }
}

}  // namespace

App::Answer answerKindOf(const std::string& command) {
    const std::string text = withoutTerminator(command);
    if (radio::isQuery(text)) return Answer::Query;
    if (text.size() < 2) return Answer::Maybe;
    const std::string_view code(text.data(), 2);
    for (const ReadForm& form : kReadForms) {
        if (code != form.code) continue;
        if (text.size() > form.length) return Answer::Set;
        return text.size() == form.length ? Answer::Query : Answer::Maybe;
    }
    return Answer::Maybe;
}

App::Party currentParty(const App& app) {
    if (app.sendingFor != Party::Program) return app.sendingFor;
    return app.handlingKey ? Party::Key : Party::Program;
}

App::Answer noteSent(App& app, const std::string& command, App::Party party) {
    App::SentCommand sent;
    sent.text = command;
    sent.code = command.substr(0, std::min<std::size_t>(2, command.size()));
    sent.answer = answerKindOf(command);
    sent.party = party;
    sent.keyPress = app.keyPresses;
    sent.switchCommand = app.sendingSwitch && party != Party::Marker;
    if (sent.code == "TX" && sent.answer == Answer::Set) app.transmitCommandsSent += 1;
    sent.sentAtMs = app.clock.monotonicMs();
    app.commandsInFlight.push_back(sent);
    return sent.answer;
}

std::string readWaiting(App& app, int port, int max) {
    std::string bytes;
    app.bytesPending = app.ports.countPending(port);
    if (app.bytesPending < 1) return bytes;
    bytes.resize(static_cast<std::size_t>(std::min(max, kMaxRead)));
    const int got = app.ports.readPort(port, bytes.data(), static_cast<int>(bytes.size()));
    bytes.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    app.bytesPending = static_cast<int>(bytes.size());
    return bytes;
}

int64_t answerPatienceMs(const App& app, const App::SentCommand& sent) {
    const int bytes = static_cast<int>(sent.text.size()) + kLongestAnswerBytes;
    const int64_t lineMs =
        app.baudRate > 0 ? int64_t{bytes} * kBitsPerByte * 1000 / app.baudRate : 0;
    return kSilencePatienceMs + lineMs;
}

void takeRadioBytes(App& app, const std::string& bytes) {
    const int64_t now = app.clock.monotonicMs();
    app.radioLine += bytes;
    std::size_t end;
    while ((end = app.radioLine.find(';')) != std::string::npos) {
        const std::string answer = app.radioLine.substr(0, end + 1);
        app.radioLine.erase(0, end + 1);
        // One line a whole answer, however the line cut it across reads.
        log(app, "RX=" + answer);
        takeAnswer(app, answer, now);
    }
    if (app.radioLine.size() > kLongestPartial) app.radioLine.clear();
}

void pumpRadioLine(App& app) {
    for (int reads = 0; reads < kMaxReadsPerPump; ++reads) {
        const std::string bytes = readWaiting(app, app.comPort, kMaxRead);
        if (bytes.empty()) break;
        takeRadioBytes(app, bytes);
    }
    settleOverdue(app, app.clock.monotonicMs());
}

bool partyInFlight(const App& app, App::Party party, bool answerOnly) {
    return std::any_of(app.commandsInFlight.begin(), app.commandsInFlight.end(),
                       [&](const App::SentCommand& sent) {
                           return sent.party == party &&
                                  (!answerOnly || sent.answer != Answer::Set);
                       });
}

bool ownCommandsInFlight(const App& app, bool answerOnly) {
    return partyInFlight(app, Party::Program, answerOnly) ||
           partyInFlight(app, Party::Key, answerOnly);
}

void waitForOwnAnswers(App& app) {
    for (;;) {
        pumpRadioLine(app);
        if (!ownCommandsInFlight(app, true)) return;
        app.clock.sleepMs(kWaitStepMs);
    }
}

}  // namespace quorvel
