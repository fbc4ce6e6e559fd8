// A radio on a real line's timing, for the tests of who gets which answer: it takes the
// commands in order, answers each after its reply delay, and its bytes arrive one by one
// at the line speed (so an answer is often cut across reads). The answers themselves come
// from a function the test gives; with auto information on, a frequency set is followed
// by an unsolicited "FA" line as the radio sends it. Port 4 is a plain relay port.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "core/SerialPorts.h"
#include "support/Doubles.h"

namespace quorvel::test {

class TimedRadio : public SerialPorts {
public:
    static constexpr int kRadioPort = 3, kRelayPort = 4;

    TimedRadio(FakeClock& clock, int replyDelayMs, int baud)
        : clock_(clock), replyDelayMs_(replyDelayMs), baud_(baud) {}

    // The answer to a command (without ";"), "" for none.
    std::function<std::string(const std::string&)> respond;
    bool autoInformation = false;

    // Bytes the relay client writes, and what it has received.
    void relayClientSends(const std::string& bytes) { relayInput_ += bytes; }
    std::string relayReceived() const { return written_.count(kRelayPort) ? written_.at(kRelayPort) : ""; }
    // Every command the radio received, in order (markers included).
    const std::deque<std::string>& received() const { return received_; }

    int openPort(int, int) override { return 1; }
    void setReadTimeouts(int, int) override {}
    void setPortFormat(int, int, int, int) override {}
    void closePort(int) override {}
    int countPending(int n) override;
    int readPort(int n, char* buffer, int max) override;
    int writePort(int n, const char* bytes, int length) override;

private:
    int64_t byteMs100() const { return 1100000 / baud_; }  // hundredths of a ms per byte
    void emit(int64_t at100, const std::string& bytes);

    FakeClock& clock_;
    int replyDelayMs_;
    int baud_;
    std::string partial_;
    int64_t busyUntil100_ = 0;  // when the radio has sent its last answer, in 1/100 ms
    std::deque<std::pair<int64_t, char>> outgoing_;  // bytes with the time they arrive
    std::deque<std::string> received_;
    std::string relayInput_;
    std::map<int, std::string> written_;
};

}  // namespace quorvel::test
