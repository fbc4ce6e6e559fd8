// The search for the radio on the computer's serial ports ("quorvel --setup"): which
// ports there are to try, and what trying one found. The real search is
// platform/RadioFinder; tests use a scripted one.
#pragma once

#include <string>
#include <vector>

#include "core/SerialPorts.h"

namespace quorvel {

// What trying one port found.
struct PortProbe {
    std::string port;   // the path tried (its by-id name when it has one)
    PortStatus status;  // why it could not be opened; PortProblem::None when it could
    int speed = 0;      // the speed an "ID" answer came at; 0 when none came
    int model = 0;      // the model number of that answer
};

class RadioSearch {
public:
    virtual ~RadioSearch() = default;
    // The ports to try: `given` when there are any, otherwise those the computer has.
    virtual std::vector<std::string> candidatePorts(const std::vector<std::string>& given) = 0;
    // Tries one port at each of `speeds` in turn, waiting up to `answerWaitMs` at each.
    virtual PortProbe probe(const std::string& port, const std::vector<int>& speeds,
                            int answerWaitMs) = 0;
};

}  // namespace quorvel
