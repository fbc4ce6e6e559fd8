// The program's life from start-up to exit: configuration file, set-up, message loop,
// saving and the fixed shutdown order.
#pragma once

#include <array>
#include <string>

#include "app/Places.h"
#include "core/App.h"

namespace quorvel {

// What reading "quorvel.cfg" found.
enum class ConfigResult { Read, Missing, OlderLayout };

// Where lines 1, 2 and 10 of "quorvel.cfg" hold their values: a port number is the last
// two characters of a line of exactly this length, else the last one; the speed runs
// from this character on.
inline constexpr int kPortLineTwoDigitLength = 6, kRelayLineTwoDigitLength = 9;
inline constexpr int kSpeedColumn = 7;
// The one-character settings: SWR speech (line 3), tuner (4), switch off at exit (5),
// debug log (11); and where the shift sign of each repeater line (6-9) stands.
inline constexpr int kSwrColumn = 5, kTunerColumn = 5, kPowerOffColumn = 8, kDebugColumn = 7;
inline constexpr std::array<int, 4> kRepeaterSignColumns = {7, 6, 6, 7};
int configPortNumber(const std::string& line, int twoDigitLength);
int configSpeed(const std::string& line);

// Reads the 11 lines of "quorvel.cfg" by character position into the state record.
ConfigResult readConfiguration(App& app, const std::string& fileName = "quorvel.cfg");

// Where a run reads its configuration and plays its clips from.
struct RunFiles {
    std::string configFile = kConfigFileName;
    std::string clipFolder = kOwnClipFolder;
};

// The whole run; returns the process exit code: exitCode::Normal after the loop, or the
// code of the early end (no configuration, older layout, radio not found and why, with
// `app.endMessage` saying it).
int runQuorvel(App& app, const RunFiles& files = {});

// Shutdown from closing the window on: window, "PS0" when configured, CAT port, debug log.
void shutDown(App& app);

}  // namespace quorvel
