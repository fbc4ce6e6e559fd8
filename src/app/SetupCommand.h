// SetupCommand.cpp: "quorvel --setup [DEVICE...]": finds the radio on the computer's
// serial ports, says and prints every step, and leaves the "COM3" link and the
// configuration in the working folder.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "core/App.h"
#include "core/RadioSearch.h"

namespace quorvel {

// The exit codes of a set-up.
namespace setupExit {
constexpr int Done = 0;        // radio found, files written (or already right)
constexpr int NoRadio = 1;     // no port answered as the radio
constexpr int Usage = 2;       // a bad command line
constexpr int Permission = 3;  // no radio, and a port the user may not open
constexpr int FilesLeft = 4;   // radio found, but a file disagrees or could not be written
}  // namespace setupExit

struct SetupRequest {
    std::vector<std::string> devices;  // ports named on the command line; none: search
    std::string folder = ".";          // the working folder
    bool write = false;                // --write: change files that disagree
};

// How long a port is given to answer "ID;" at each speed.
inline constexpr int kSetupAnswerWaitMs = 250;

// Runs the set-up; every step is spoken and printed to `out` as one line.
int runSetup(App& app, RadioSearch& search, const SetupRequest& request, std::FILE* out);

}  // namespace quorvel
