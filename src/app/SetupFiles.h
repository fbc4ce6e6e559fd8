// SetupFiles.cpp: the files "quorvel --setup" leaves in the working folder once it has
// found the radio: the "COM3" link to the radio's port and the configuration. A file that
// exists is never changed silently: what differs is said, and only "--write" changes it.
#pragma once

#include <string>
#include <vector>

namespace quorvel {

// The port number a set-up gives the radio: its entry is "COM3".
inline constexpr int kSetupPort = 3;

// A configuration for the radio on COM3 at `speed`: SWR spoken while tuning, tuner on,
// the radio left on at exit, the usual repeater shifts, no relay, no debug log.
std::string newConfiguration(int speed);

struct SetupFilesResult {
    bool ok = true;                        // everything is as found (written or already so)
    std::vector<std::string> said;         // one plain line for each thing done or found
    std::vector<std::string> differences;  // what an existing file says otherwise
    std::string error;                     // a file that could not be written, and why
};

// Makes "COM3" in `folder` lead to `port` and writes "quorvel.cfg" when there is none.
// An existing link to another device, or a configuration whose lines 1-2 give another
// port or speed, is left as it is and listed in `differences`, unless `write` is set:
// then the link is replaced and only lines 1 and 2 of the configuration are rewritten
// (each keeping its line ending), after the file is copied to "quorvel.cfg.bak".
SetupFilesResult writeSetupFiles(const std::string& folder, const std::string& port, int speed,
                                 bool write);

}  // namespace quorvel
