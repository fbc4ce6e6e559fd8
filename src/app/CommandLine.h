// The program's command-line options: --dir DIR names the working folder, --rig-server
// [ADDRESS:]PORT starts the rig server for logging and digital-mode programs (address
// 127.0.0.1 when none is given), --setup [DEVICE...] [--write] finds the radio and writes
// the working folder's files, --check reads the configuration back line by line,
// --version and --help print and end.
#pragma once

#include <string>
#include <vector>

namespace quorvel {

struct CommandLine {
    bool ok = true;        // false: `message` says what is wrong
    bool help = false;     // --help: print the usage and end
    bool version = false;  // --version: print the version and end
    bool rigServer = false;
    std::string rigAddress = "127.0.0.1";
    int rigPort = 0;
    std::string dir;                        // --dir: the working folder; empty when not given
    bool setup = false;                     // --setup: find the radio, write the files
    std::vector<std::string> setupDevices;  // the ports named after --setup
    bool write = false;                     // --write: the set-up may change files
    bool check = false;                     // --check: the configuration read back
    bool waitForRadio = false;              // --wait-for-radio: wait instead of ending
    bool quietScreen = false;               // --quiet-screen: meters are not redrawn
    std::string message;
};

// The arguments after the program's name.
CommandLine parseCommandLine(const std::vector<std::string>& args);

// The usage lines printed for --help and after a bad option: every option, the folder
// rules and the exit codes.
std::string usageText();

// "quorvel" and the version the program was built as, for --version.
std::string versionLine();

}  // namespace quorvel
