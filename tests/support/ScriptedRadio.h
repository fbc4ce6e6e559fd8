// A SerialPorts double: records every byte written to each port, lets a test queue bytes
// to be read, and plays a scripted radio on the CAT port that answers the queries it was
// told about as soon as they are written.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/SerialPorts.h"

namespace quorvel::test {

class ScriptedRadio : public SerialPorts {
public:
    explicit ScriptedRadio(int radioPort = 3) : radioPort_(radioPort) {}

    // The radio answers `command` (without ";") with `reply` (bytes as the radio sends
    // them, usually ending with ";"). A later call for the same command replaces it.
    void answer(const std::string& command, const std::string& reply) { answers_[command] = reply; }
    void forget(const std::string& command) { answers_.erase(command); }
    // A general answerer consulted for commands with no fixed answer; returns the reply
    // or empty text for none.
    void answerWith(std::function<std::string(const std::string&)> answerer) {
        answerer_ = std::move(answerer);
    }
    // The radio falls silent (no answers at all) or speaks again.
    void setSilent(bool silent) { silent_ = silent; }

    // Bytes that arrive on a port for the program to read.
    void queueInput(int port, const std::string& bytes) { input_[port] += bytes; }
    // Marks a port open without recording an open call (a port the program opened
    // before the test's part began).
    void plugIn(int port) { open_.insert(port); }
    // A port that refuses to open.
    void refuseOpen(int port) { refused_.insert(port); }
    // Opens of `port` fail, for the reason `status` gives.
    void refuseOpen(int port, const PortStatus& status) {
        refused_.insert(port);
        refusedStatus_[port] = status;
    }
    PortStatus openStatus(int n) const override {
        const auto it = refusedStatus_.find(n);
        return it == refusedStatus_.end() ? PortStatus{} : it->second;
    }

    // Every command written to the radio port, each with its ";", in order; the marker
    // queries that close set commands are left out (linesSince has them).
    std::vector<std::string> commands() const;
    // The same, from the given index on (for checking what one step sent).
    std::vector<std::string> commandsSince(std::size_t index) const;
    std::size_t commandCount() const { return commands().size(); }
    // Everything written to the radio port, markers included, split at each ";".
    std::vector<std::string> linesSince(std::size_t index) const;
    // Every byte written to a port.
    const std::string& written(int port) const;
    void clearWritten() { written_.clear(); }

    bool isOpen(int port) const { return open_.count(port) > 0; }
    struct OpenCall {
        int port;
        int speed;
    };
    const std::vector<OpenCall>& openCalls() const { return openCalls_; }
    struct Format {
        int dataBits = 0, parity = -1, stopSelector = 0, readTimeout = 0;
    };
    Format format(int port) const {
        auto it = formats_.find(port);
        return it == formats_.end() ? Format{} : it->second;
    }
    int radioPort() const { return radioPort_; }

    // SerialPorts
    int openPort(int n, int speed) override;
    void setReadTimeouts(int n, int m) override;
    void setPortFormat(int n, int dataBits, int parity, int stopSelector) override;
    int countPending(int n) override;
    int readPort(int n, char* buffer, int max) override;
    int writePort(int n, const char* bytes, int length) override;
    void closePort(int n) override;

private:
    int radioPort_;
    bool silent_ = false;
    std::map<std::string, std::string> answers_;
    std::function<std::string(const std::string&)> answerer_;
    std::map<int, std::string> input_;
    std::map<int, std::string> written_;
    std::string partialCommand_;
    std::string lastCommand_;
    std::set<int> open_;
    std::set<int> refused_;
    std::map<int, PortStatus> refusedStatus_;
    std::vector<OpenCall> openCalls_;
    std::map<int, Format> formats_;
};

}  // namespace quorvel::test
