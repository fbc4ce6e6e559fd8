// The scripted radio double.
#include "support/ScriptedRadio.h"

#include "link/RadioExchanges.h"

namespace quorvel::test {

namespace {
// Only port numbers 1 to 256 pass; for any other number openPort returns 0 before the call is
// recorded in openCalls_.
bool validPort(int n) {
    return n >= 1 && n <= 256;
}
// written() returns this empty string by reference for a port never written, so the reference it
// hands out still points at a live object after the call returns.
const std::string kNothing;
}  // namespace

std::vector<std::string> ScriptedRadio::commands() const {
    return commandsSince(0);
}

// The whole filtered list is rebuilt on every call and then sliced, so `index` counts filtered
// commands, not raw lines. For example, lines "FA014074000;", marker and "FB;" filter to two
// commands, and index 1 gives just "FB;".
std::vector<std::string> ScriptedRadio::commandsSince(std::size_t index) const {
    std::vector<std::string> all = linesSince(0);
    // The marker query behind a command that may get no answer closes that command's
    // exchange; it is not one of the commands a step sends.
    std::vector<std::string> sent;
    for (std::size_t i = 0; i < all.size(); ++i) {
        // A marker is dropped only when the line before it is not a query, so a marker that
        // follows a query stays in the list. The first line is never dropped because it has no
        // line before it.
        if (i > 0 && all[i] == kMarkerQuery && answerKindOf(all[i - 1]) != App::Answer::Query)
            continue;
        sent.push_back(all[i]);
    }
    // An index at or past the end gives an empty list rather than an out-of-range slice.
    if (index >= sent.size()) return {};
    return std::vector<std::string>(sent.begin() + static_cast<long>(index), sent.end());
}

std::vector<std::string> ScriptedRadio::linesSince(std::size_t index) const {
    std::vector<std::string> all;
    // Only the radio port's bytes are split. A port never written, including one emptied by
    // clearWritten, gives no lines.
    auto it = written_.find(radioPort_);
    if (it == written_.end()) return all;
    std::string current;
    for (char c : it->second) {
        current += c;
        if (c == ';') {
            all.push_back(current);
            current.clear();
        }
    }
    // Bytes after the last ";" still count as a final line that has no ";" of its own.
    if (!current.empty()) all.push_back(current);
    if (index >= all.size()) return {};
    return std::vector<std::string>(all.begin() + static_cast<long>(index), all.end());
}

const std::string& ScriptedRadio::written(int port) const {
    auto it = written_.find(port);
    return it == written_.end() ? kNothing : it->second;
}

// The order matters. A bad port number is neither recorded nor opened. A refused port is recorded
// in openCalls_ but is not marked open and returns 0, so tests can see the attempt.
int ScriptedRadio::openPort(int n, int speed) {
    if (!validPort(n)) return 0;
    openCalls_.push_back({n, speed});
    if (refused_.count(n)) return 0;
    open_.insert(n);
    return 1;
}

void ScriptedRadio::setReadTimeouts(int n, int m) {
    // Settings are kept only for open ports. Each formats_ entry starts from the Format defaults,
    // so fields set here mix with those defaults.
    if (open_.count(n)) formats_[n].readTimeout = m;
}

void ScriptedRadio::setPortFormat(int n, int dataBits, int parity, int stopSelector) {
    if (!open_.count(n)) return;
    formats_[n].dataBits = dataBits;
    formats_[n].parity = parity;
    formats_[n].stopSelector = stopSelector;
}

int ScriptedRadio::countPending(int n) {
    if (!open_.count(n)) return 0;
    // Input queued by queueInput before the port opened is counted once the port is open.
    return static_cast<int>(input_[n].size());
}

int ScriptedRadio::readPort(int n, char* buffer, int max) {
    if (!open_.count(n) || max <= 0) return 0;
    std::string& queued = input_[n];
    // The read takes up to `max` bytes from the front and removes them from the queue. No
    // terminator is written after them.
    int count = std::min<int>(max, static_cast<int>(queued.size()));
    queued.copy(buffer, static_cast<std::size_t>(count));
    queued.erase(0, static_cast<std::size_t>(count));
    return count;
}

int ScriptedRadio::writePort(int n, const char* bytes, int length) {
    if (!open_.count(n) || length <= 0) return 0;
    // Every byte to an open port is recorded. Only the radio port's bytes go on to be split into
    // commands and answered.
    written_[n].append(bytes, static_cast<std::size_t>(length));
    if (n != radioPort_) return length;
    for (int i = 0; i < length; ++i) {
        if (bytes[i] != ';') {
            // partialCommand_ lives across calls, so a command split over several writes is put
            // back together. Writing "FA0" and then "14074000;" yields the one command
            // "FA014074000".
            partialCommand_ += bytes[i];
            continue;
        }
        std::string command = partialCommand_;
        partialCommand_.clear();
        // The command before this one is kept to decide whether this one is a marker closing a set
        // command.
        const std::string previous = lastCommand_;
        lastCommand_ = command;
        // A silent radio still tracks lastCommand_ and records the bytes; it just appends no
        // answer.
        if (silent_) continue;
        auto it = answers_.find(command);
        const std::string answered =
            it != answers_.end() ? it->second : (answerer_ ? answerer_(command) : std::string());
        if (!answered.empty()) {
            // The answer is queued at once, so the program's next read sees it.
            input_[n] += answered;
        } else if (command + ";" == kMarkerQuery && answerKindOf(previous) != App::Answer::Query) {
            // A radio always answers its model query; a script need not say so for the
            // marker that closes a set command.
            input_[n] += "ID0840;";
        }
    }
    return length;
}

void ScriptedRadio::closePort(int n) {
    // Closing keeps the queued input, recorded bytes and formats; a port opened again finds them
    // unchanged.
    open_.erase(n);
}

}  // namespace quorvel::test
