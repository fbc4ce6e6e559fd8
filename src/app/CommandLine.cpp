// Reading the command line: --rig-server, --setup (with its devices and --write), --check
// and --help; anything else is an error the caller reports with exit code 2.
#include "app/CommandLine.h"

#include "core/Text.h"

namespace quorvel {

namespace {

// "4532" or "127.0.0.1:4532".
bool parseEndpoint(const std::string& text, CommandLine& line) {
    const std::size_t colon = text.rfind(':');
    std::string port = text;
    if (colon != std::string::npos) {
        line.rigAddress = text.substr(0, colon);
        port = text.substr(colon + 1);
        if (line.rigAddress.empty()) return false;
    }
    // Five digits at most: a longer number would not fit the conversion below.
    if (port.size() > 5 || !allDigits(port)) return false;
    line.rigPort = std::stoi(port);
    return line.rigPort >= 1 && line.rigPort <= 65535;
}

CommandLine failure(const std::string& message) {
    CommandLine line;
    line.ok = false;
    line.message = message;
    return line;
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            line.help = true;
        } else if (arg == "--rig-server" || arg.rfind("--rig-server=", 0) == 0) {
            std::string value;
            if (arg == "--rig-server") {
                if (i + 1 >= args.size())
                    return failure("--rig-server needs a port, e.g. --rig-server 4532");
                value = args[++i];
            } else {
                value = arg.substr(std::string("--rig-server=").size());
            }
            if (line.rigServer) return failure("--rig-server given twice");
            if (!parseEndpoint(value, line))
                return failure("--rig-server: '" + value +
                               "' is not [ADDRESS:]PORT with a port of 1-65535");
            line.rigServer = true;
        } else if (arg == "--setup") {
            if (line.setup) return failure("--setup given twice");
            line.setup = true;
            // The ports to try follow it, up to the next option.
            while (i + 1 < args.size() && args[i + 1].rfind("-", 0) != 0)
                line.setupDevices.push_back(args[++i]);
        } else if (arg == "--write") {
            line.write = true;
        } else if (arg == "--check") {
            line.check = true;
        } else {
            return failure("unknown option '" + arg + "'");
        }
    }
    if (line.write && !line.setup) return failure("--write goes with --setup");
    if (line.setup && line.check) return failure("--setup and --check are done one at a time");
    if ((line.setup || line.check) && line.rigServer)
        return failure("--rig-server is for running the panel, not with --setup or --check");
    return line;
}

std::string usageText() {
    return "usage: quorvel [--rig-server [ADDRESS:]PORT]\n"
           "       quorvel --setup [DEVICE...] [--write]\n"
           "       quorvel --check\n"
           "  --rig-server [ADDRESS:]PORT  serve logging and digital-mode programs over the\n"
           "                               network rig protocol (rig model 2, \"NET rigctl\");\n"
           "                               ADDRESS defaults to 127.0.0.1, the usual PORT is 4532\n"
           "  --setup [DEVICE...]          find the radio (on DEVICEs, else on every port under\n"
           "                               /dev/serial/by-id, else /dev/ttyUSB* and /dev/ttyACM*)\n"
           "                               at each of its speeds; link COM3 to it and write\n"
           "                               quorvel.cfg when there is none. Exit 0 found, 1 no\n"
           "                               radio, 3 permission denied, 4 a file disagrees\n"
           "  --write                      with --setup: rewrite lines 1-2 of quorvel.cfg and\n"
           "                               the COM3 link when they disagree (keeps "
           "quorvel.cfg.bak)\n"
           "  --check                      read quorvel.cfg as the program does and say, line by\n"
           "                               line, what each gives; exit 0 when all read as meant\n";
}

}  // namespace quorvel
