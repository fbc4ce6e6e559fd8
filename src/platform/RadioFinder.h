// RadioFinder.cpp: looking for the radio on the computer's serial ports, for
// "quorvel --setup": which ports to try, and one port tried at each of the radio's speeds.
#pragma once

#include <string>
#include <vector>

#include "core/RadioSearch.h"

namespace quorvel {

// The ports to try: `given` when there are any; otherwise every entry of the by-id folder
// (an adapter's "-if00-" before its "-if01-"); otherwise the USB serial devices
// (ttyUSB*, then ttyACM*) of the device folder.
std::vector<std::string> candidatePorts(const std::vector<std::string>& given,
                                        const std::string& byIdFolder = "/dev/serial/by-id",
                                        const std::string& deviceFolder = "/dev");

// Opens `port` for exclusive use with DTR and RTS dropped at once (a line wired to the
// transmitter's PTT must not key it), then at each speed in turn sends ";" (ending any
// half-received command a try at another speed left) and "ID;", and waits up to
// `answerWaitMs` for an "ID" answer. Stops at the first answer.
PortProbe probePort(const std::string& port, const std::vector<int>& speeds, int answerWaitMs);

// The search on this computer's ports.
class PosixRadioSearch : public RadioSearch {
public:
    std::vector<std::string> candidatePorts(const std::vector<std::string>& given) override {
        return quorvel::candidatePorts(given);
    }
    PortProbe probe(const std::string& port, const std::vector<int>& speeds,
                    int answerWaitMs) override {
        return probePort(port, speeds, answerWaitMs);
    }
};

}  // namespace quorvel
