// Reading the command line: --dir, --rig-server, --setup (with its devices and --write),
// --check, --version and --help; anything else is an error the caller reports with exit
// code 2.
#include "app/CommandLine.h"

#include "app/ExitCodes.h"
#include "app/Version.h"
#include "core/Text.h"

namespace quorvel {

namespace {

// "4532", "127.0.0.1:4532" or, for IPv6, "[::1]:4532".
bool parseEndpoint(const std::string& text, CommandLine& line) {
    // The last colon separates the port, so a bracketed IPv6 address keeps its inner colons. Text
    // with no colon at all is a port alone and leaves rigAddress at its default.
    const std::size_t colon = text.rfind(':');
    std::string port = text;
    if (!text.empty() && text.front() == '[') {
        const std::size_t close = text.find("]:");
        // The "]:" must hold the last colon. For "[::1]:4532", close is 4 and colon is 5, so close
        // + 2 equals colon + 1 and the address is "::1". "[::1]" alone or "[::1]:80:1" is refused.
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
    // With five digits at most, stoi cannot overflow; 99999 and 0 then fail the range test below.
    line.rigPort = std::stoi(port);
    return line.rigPort >= 1 && line.rigPort <= 65535;
}

// The result has ok false and carries the message, with every other field at its default. Anything
// parsed before the error is dropped.
CommandLine failure(const std::string& message) {
    CommandLine line;
    line.ok = false;
    line.message = message;
    return line;
}

// The value of an option given as "--name VALUE" or "--name=VALUE"; false when it has
// none.
bool optionValue(const std::vector<std::string>& args, std::size_t& i, const std::string& name,
                 std::string& value) {
    // Callers test isOption first, so an arg that is not exactly name is name followed by "="; its
    // value is whatever follows the "=" and may be empty. In the spaced form the index moves past
    // the value, so the caller's loop does not read it as an option.
    const std::string& arg = args[i];
    if (arg == name) {
        if (i + 1 >= args.size()) return false;
        value = args[++i];
        return true;
    }
    value = arg.substr(name.size() + 1);
    return true;
}

bool isOption(const std::string& arg, const std::string& name) {
    // rfind at position 0 is a prefix test: "--dir=x" matches "--dir", while "--directory" matches
    // neither form and ends as an unknown option.
    return arg == name || arg.rfind(name + "=", 0) == 0;
}

std::string exitCodeLines() {
    using namespace exitCode;
    // Each line is two blanks, the code's number, two blanks and its meaning, in the order the
    // calls below give.
    std::string text = "Exit codes of a run (--setup has its own, above):\n";
    const auto line = [&text](int code, const char* meaning) {
        text += "  " + std::to_string(code) + "  " + meaning + "\n";
    };
    line(Normal, "normal end");
    line(BadCommandLine, "bad command line, or the rig server's port is in use");
    line(NoConfiguration, "no quorvel.cfg found");
    line(OlderConfiguration, "quorvel.cfg of the older layout");
    line(RadioNotFound, "radio not found (no answer, another model, its port missing or busy)");
    line(PortPermission, "radio not found: the radio's port may not be opened (dialout group)");
    line(NoVoicePack, "no voice pack found");
    line(NoKeyboard, "neither a display nor a terminal to take keys from");
    return text;
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& args) {
    // Arguments are read left to right, and the first error ends parsing with a failure result.
    // Plain flags such as --help may repeat, while --dir, --rig-server and --setup refuse a second
    // use. The combination rules are checked only after every argument is read, so the order of
    // options does not matter to them.
    CommandLine line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            line.help = true;
        } else if (arg == "--version") {
            line.version = true;
        } else if (isOption(arg, "--dir")) {
            std::string value;
            // An empty value, as in "--dir=", is refused like a missing one.
            if (!optionValue(args, i, "--dir", value) || value.empty())
                return failure("--dir needs a folder, e.g. --dir ~/radio");
            if (!line.dir.empty()) return failure("--dir given twice");
            line.dir = value;
        } else if (isOption(arg, "--rig-server")) {
            std::string value;
            if (!optionValue(args, i, "--rig-server", value))
                return failure("--rig-server needs a port, e.g. --rig-server 4532");
            if (line.rigServer) return failure("--rig-server given twice");
            // parseEndpoint may already have written rigAddress or rigPort when it fails. The
            // failure result replaces the whole line, so those partial values go nowhere.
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
        } else if (arg == "--wait-for-radio") {
            line.waitForRadio = true;
        } else if (arg == "--quiet-screen") {
            line.quietScreen = true;
        } else {
            return failure("unknown option '" + arg + "'");
        }
    }
    // --write needs --setup, --setup and --check exclude each other, and --rig-server goes with
    // neither.
    if (line.write && !line.setup) return failure("--write goes with --setup");
    if (line.setup && line.check) return failure("--setup and --check are done one at a time");
    if ((line.setup || line.check) && line.rigServer)
        return failure("--rig-server is for running the panel, not with --setup or --check");
    return line;
}

std::string usageText() {
    // The adjacent literals form one string. Adding the std::string from exitCodeLines turns the
    // result into a std::string before the closing line is appended.
    return "usage: quorvel [--dir DIR] [--rig-server [ADDRESS:]PORT] [--wait-for-radio]\n"
           "               [--quiet-screen]\n"
           "       quorvel [--dir DIR] --setup [DEVICE...] [--write]\n"
           "       quorvel [--dir DIR] --check\n"
           "       quorvel --version | --help\n"
           "A speaking front panel for the FTX transceiver.\n"
           "  --dir DIR                    the working folder (see below)\n"
           "  --rig-server [ADDRESS:]PORT  serve logging and digital-mode programs over the\n"
           "                               network rig protocol (rig model 2, \"NET rigctl\");\n"
           "                               ADDRESS defaults to 127.0.0.1 (IPv6 in brackets:\n"
           "                               [::1]:4532), the usual PORT is 4532\n"
           "  --wait-for-radio             when the radio does not answer at start, say\n"
           "                               \"waiting for the radio\" once and ask again every\n"
           "                               few seconds instead of ending\n"
           "  --quiet-screen               do not redraw meter readings, so a screen reader\n"
           "                               reads only what the operator did or asked for\n"
           "  --setup [DEVICE...]          find the radio (on DEVICEs, else on every port under\n"
           "                               /dev/serial/by-id, else /dev/ttyUSB* and /dev/ttyACM*)\n"
           "                               at each of its speeds; link COM3 to it and write\n"
           "                               quorvel.cfg when there is none. Exit 0 found, 1 no\n"
           "                               radio, 3 permission denied, 4 a file disagrees\n"
           "  --write                      with --setup: rewrite lines 1-2 of quorvel.cfg and\n"
           "                               the COM3 link when they disagree (keeps\n"
           "                               quorvel.cfg.bak)\n"
           "  --check                      read quorvel.cfg as the program does and say, line by\n"
           "                               line, what each gives; exit 0 when all read as meant\n"
           "  --version                    print the version and end\n"
           "  -h, --help                   print this help and end\n"
           "Working folder: the folder --dir names; without --dir the current folder when it\n"
           "holds quorvel.cfg, otherwise $XDG_CONFIG_HOME/quorvel (~/.config/quorvel when\n"
           "XDG_CONFIG_HOME is not set). It holds quorvel.cfg, the COMn links to the serial\n"
           "ports, savmem.dat, memory.txt, debug.dat and, if wanted, an own voice pack wave/.\n"
           "Voice pack: wave/ in the working folder when it holds clips, otherwise the\n"
           "installed pack, share/quorvel/wave beside the program's bin/ folder.\n" +
           exitCodeLines() + "Full help: man quorvel; press H in the program for the keys.\n";
}

std::string versionLine() {
    // The literal is wrapped in std::string so that the + below joins text instead of adding to a
    // pointer.
    return std::string("quorvel ") + kQuorvelVersion + "\n";
}

}  // namespace quorvel
