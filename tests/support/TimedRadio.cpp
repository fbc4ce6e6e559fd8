// The radio on a real line's timing.
#include "support/TimedRadio.h"

#include <algorithm>

namespace quorvel::test {

void TimedRadio::emit(int64_t at100, const std::string& bytes) {
    // Each byte arrives one byte time after the one before it, and the first arrives one byte time
    // after `at100`. At 38400 baud, byteMs100 is 1100000/38400 = 28, so "FA;" arrives at +28, +56
    // and +84.
    for (char c : bytes) {
        at100 += byteMs100();
        outgoing_.emplace_back(at100, c);
    }
    // The radio counts as busy until its last byte is on the line.
    busyUntil100_ = at100;
}

int TimedRadio::countPending(int n) {
    // Relay input is available all at once, whatever the clock says; ports other than the radio
    // and relay ports report nothing.
    if (n == kRelayPort) return static_cast<int>(relayInput_.size());
    if (n != kRadioPort) return 0;
    const int64_t now100 = clock_.ms * 100;
    int count = 0;
    // Arrival times never go down, because each new emit starts at or after busyUntil100_. That
    // lets the count stop at the first byte still in the future.
    for (const auto& [at, c] : outgoing_) {
        if (at > now100) break;
        ++count;
    }
    return count;
}

int TimedRadio::readPort(int n, char* buffer, int max) {
    if (n == kRelayPort) {
        const int got = std::min(max, static_cast<int>(relayInput_.size()));
        std::copy_n(relayInput_.begin(), got, buffer);
        relayInput_.erase(0, static_cast<std::size_t>(got));
        return got;
    }
    // Only bytes that have already arrived are handed over, so an answer can be split across
    // reads.
    const int got = std::min(max, countPending(n));
    for (int i = 0; i < got; ++i) {
        buffer[i] = outgoing_.front().second;
        outgoing_.pop_front();
    }
    return got;
}

int TimedRadio::writePort(int n, const char* bytes, int length) {
    // Every port's bytes are recorded, including the relay port's, which relayReceived reads back.
    written_[n].append(bytes, static_cast<std::size_t>(length));
    if (n != kRadioPort) return length;
    int64_t at100 = clock_.ms * 100;
    for (int i = 0; i < length; ++i) {
        at100 += byteMs100();  // the command's own bytes on the line
        if (bytes[i] != ';') {
            partial_ += bytes[i];
            continue;
        }
        const std::string command = partial_;
        partial_.clear();
        received_.push_back(command);
        // The radio takes commands one after another: each waits for the one before.
        const int64_t start = std::max(at100, busyUntil100_) + int64_t{replyDelayMs_} * 100;
        const std::string answer = respond ? respond(command) : "";
        // The start time is recorded even when there is no answer, so an unanswered command still
        // holds back the next one by its delay.
        busyUntil100_ = std::max(busyUntil100_, start);
        if (!answer.empty()) emit(start, answer);
        // The unsolicited line follows the answer's last byte, or the start time when there was no
        // answer.
        if (autoInformation && command.size() == 11 && command.rfind("FA", 0) == 0)
            emit(busyUntil100_, command + ";");
    }
    return length;
}

}  // namespace quorvel::test
