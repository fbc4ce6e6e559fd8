// Reading the command line: only --rig-server and --help exist; anything else is an
// error the caller reports with exit code 2.
#include "app/CommandLine.h"

#include "core/Text.h"

namespace quorvel {

namespace {

// "4532", "127.0.0.1:4532" or, for IPv6, "[::1]:4532".
bool parseEndpoint(const std::string& text, CommandLine& line) {
    const std::size_t colon = text.rfind(':');
    std::string port = text;
    if (!text.empty() && text.front() == '[') {
        const std::size_t close = text.find("]:");
        if (close == std::string::npos || close + 2 != colon + 1) return false;
        line.rigAddress = text.substr(1, close - 1);
        port = text.substr(colon + 1);
        if (line.rigAddress.empty()) return false;
    } else if (colon != std::string::npos) {
        line.rigAddress = text.substr(0, colon);
        port = text.substr(colon + 1);
        // An IPv6 address is written in brackets: its colons would hide the port.
        if (line.rigAddress.empty() || line.rigAddress.find(':') != std::string::npos) return false;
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
        } else {
            return failure("unknown option '" + arg + "'");
        }
    }
    return line;
}

std::string usageText() {
    return "usage: quorvel [--rig-server [ADDRESS:]PORT]\n"
           "  --rig-server [ADDRESS:]PORT  serve logging and digital-mode programs over the\n"
           "                               network rig protocol (rig model 2, \"NET rigctl\");\n"
           "                               ADDRESS defaults to 127.0.0.1 (IPv6 in brackets:\n"
           "                               [::1]:4532), the usual PORT is 4532\n";
}

}  // namespace quorvel
