// The program's life from start-up to exit: configuration file, set-up, message loop,
// saving and the fixed shutdown order.
#pragma once

#include "core/App.h"

namespace quorvel {

// The exit codes of a run: each way a run can end early has its own.
namespace runExit {
constexpr int Quit = 0;           // the operator quit
constexpr int RadioNotFound = 1;  // no radio on the port: missing, silent, another model
constexpr int Usage = 2;          // a bad command line
constexpr int Permission = 3;     // the user may not open the radio's port
constexpr int Configuration = 4;  // no configuration file, or one of an older layout
}  // namespace runExit

// What reading "quorvel.cfg" found.
enum class ConfigResult { Read, Missing, OlderLayout };

// Where lines 1, 2 and 10 of "quorvel.cfg" hold their values: a port number is the last
// two characters of a line of exactly this length, else the last one; the speed runs
// from this character on.
inline constexpr int kPortLineTwoDigitLength = 6, kRelayLineTwoDigitLength = 9;
inline constexpr int kSpeedColumn = 7;
int configPortNumber(const std::string& line, int twoDigitLength);
int configSpeed(const std::string& line);

// Reads the 11 lines of "quorvel.cfg" by character position into the state record.
ConfigResult readConfiguration(App& app, const std::string& fileName = "quorvel.cfg");

// The whole run; returns the process exit code (runExit::), with `app.endMessage` saying
// why when it is not 0.
int runQuorvel(App& app);

// Shutdown from closing the window on: window, "PS0" when configured, CAT port, debug log.
void shutDown(App& app);

}  // namespace quorvel
