// The program's life from start-up to exit: configuration file, set-up, message loop,
// saving and the fixed shutdown order.
#pragma once

#include "core/App.h"

namespace quorvel {

// What reading "quorvel.cfg" found.
enum class ConfigResult { Read, Missing, OlderLayout };

// Reads the 11 lines of "quorvel.cfg" by character position into the state record.
ConfigResult readConfiguration(App& app, const std::string& fileName = "quorvel.cfg");

// The whole run; returns the process exit code (always 0).
int runQuorvel(App& app);

// Shutdown from closing the window on: window, "PS0" when configured, CAT port, debug log.
void shutDown(App& app);

}  // namespace quorvel
