// The quorvel executable: the real platform around the program, the folder rules, one
// printed line for every way the run can end early, and the set-up and the check.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "app/CommandLine.h"
#include "app/ConfigCheck.h"
#include "app/ExitCodes.h"
#include "app/Places.h"
#include "app/SetupCommand.h"
#include "app/Startup.h"
#include "core/WaitWork.h"
#include "keys/ServeWhileWaiting.h"
#include "platform/Platform.h"
#include "platform/PosixNetSockets.h"
#include "platform/PosixSerialPorts.h"
#include "platform/RadioFinder.h"
#include "platform/SystemClock.h"
#include "platform/TerminalWindow.h"
#include "rigserver/RigServer.h"

namespace {

// Room left in the clip folder text for the longest clip name.
constexpr std::size_t kClipNameRoom = 32;

// One plain line on standard error (the journal, when run as a service).
void say(const std::string& line) {
    std::fprintf(stderr, "quorvel: %s\n", line.c_str());
    std::fflush(stderr);
}

// A line for a fault the operator cannot be told by speech: the terminal bell rings too,
// so it is noticed without looking.
void sayAndRing(const std::string& line) {
    say(line);
    if (isatty(STDERR_FILENO)) {
        std::fputs("\a", stderr);
        std::fflush(stderr);
    }
}

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

quorvel::PlaceFacts placeFacts(const quorvel::CommandLine& options) {
    std::error_code ec;
    quorvel::PlaceFacts facts;
    facts.currentFolder = std::filesystem::current_path(ec).string();
    if (ec) facts.currentFolder = ".";
    facts.dirOption = options.dir;
    facts.xdgConfigHome = environment("XDG_CONFIG_HOME");
    facts.home = environment("HOME");
    facts.executableFolder = quorvel::executableFolder();
    return facts;
}

std::string configurationNotFound(const quorvel::Places& places) {
    return "configuration file not found: looked for " + std::string(quorvel::kConfigFileName) +
           " in " + quorvel::joinFolders(places.configLooked);
}

// The line for an early end that the run itself reported by its exit code.
void reportEnd(int code, const quorvel::Places& places, const quorvel::App& app) {
    namespace exitCode = quorvel::exitCode;
    const std::string config = places.workingFolder + "/" + quorvel::kConfigFileName;
    if (code == exitCode::NoConfiguration) {
        say(configurationNotFound(places));
    } else if (code == exitCode::OlderConfiguration) {
        say("wrong configuration: " + config +
            " has the older layout (line 3 starts with \"pow\")");
    } else if (code == exitCode::RadioNotFound || code == exitCode::PortPermission) {
        say(app.endMessage + " (working folder " + places.workingFolder + ")");
    }
}

// "--setup" and "--check": they speak and print, and take no screen (their window is never
// opened); the set-up makes the working folder when it is not there yet.
int runSetUpOrCheck(const quorvel::CommandLine& options, const quorvel::Places& places) {
    std::error_code ec;
    if (options.setup) std::filesystem::create_directories(places.workingFolder, ec);
    if (options.check && !places.configFound) {
        say(configurationNotFound(places) + " (quorvel --setup writes one)");
        return 1;
    }
    if (chdir(places.workingFolder.c_str()) != 0) {
        say("cannot enter the working folder " + places.workingFolder + ": " +
            std::strerror(errno));
        return options.setup ? quorvel::setupExit::FilesLeft : 1;
    }
    quorvel::SystemClock clock;
    quorvel::PosixSerialPorts ports;
    quorvel::TerminalWindow unopened;
    std::string soundProblem;
    auto clips = quorvel::createClipPlayer(clock, soundProblem);
    if (!soundProblem.empty()) sayAndRing("no sound device: " + soundProblem + "; printing only");
    if (places.clipFolder.empty()) {
        sayAndRing("no voice pack found: no clips in " + quorvel::joinFolders(places.packLooked) +
                   "; printing only");
    }
    quorvel::App app(ports, *clips, unopened, clock);
    app.clipFolder = places.clipFolder;
    std::printf("working folder: %s\n", places.workingFolder.c_str());
    if (options.check) return quorvel::runConfigCheck(app, stdout);
    quorvel::PosixRadioSearch search;
    quorvel::SetupRequest request;
    request.devices = options.setupDevices;
    request.folder = places.workingFolder;
    request.write = options.write;
    return quorvel::runSetup(app, search, request, stdout);
}

}  // namespace

int main(int argc, char** argv) {
    namespace exitCode = quorvel::exitCode;
    const quorvel::CommandLine options =
        quorvel::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!options.ok) {
        std::fprintf(stderr, "quorvel: %s\n%s", options.message.c_str(),
                     quorvel::usageText().c_str());
        return exitCode::BadCommandLine;
    }
    if (options.help) {
        std::fputs(quorvel::usageText().c_str(), stdout);
        return exitCode::Normal;
    }
    if (options.version) {
        std::fputs(quorvel::versionLine().c_str(), stdout);
        return exitCode::Normal;
    }

    if (options.setup || options.check)
        return runSetUpOrCheck(options, quorvel::findPlaces(placeFacts(options)));

    // The rig server listens before anything else happens, so that a port already in use
    // is reported at once; clients that connect during the start-up wait to be taken.
    quorvel::PosixNetSockets sockets;
    std::unique_ptr<quorvel::RigServer> rigServer;
    if (options.rigServer) {
        rigServer = std::make_unique<quorvel::RigServer>(sockets);
        std::string error;
        if (!rigServer->start(options.rigAddress, options.rigPort, error)) {
            std::fprintf(stderr, "quorvel: cannot serve the rig on %s:%d: %s\n",
                         options.rigAddress.c_str(), options.rigPort, error.c_str());
            return exitCode::BadCommandLine;
        }
    }

    auto window = quorvel::createMainWindow();
    if (!window) {
        say("no display and no terminal to take keys from: start quorvel in a terminal, on a "
            "console or in a graphical session");
        return exitCode::NoKeyboard;
    }

    const quorvel::Places places = quorvel::findPlaces(placeFacts(options));
    if (places.clipFolder.empty()) {
        sayAndRing("no voice pack found: no clips in " + quorvel::joinFolders(places.packLooked) +
                   " (make one with make-voice-pack, or install the quorvel package)");
        return exitCode::NoVoicePack;
    }
    if (places.clipFolder.size() + kClipNameRoom > quorvel::Text::capacity) {
        sayAndRing("the voice pack's folder name is too long to play from: " + places.clipFolder);
        return exitCode::NoVoicePack;
    }

    // Every file the program reads or writes is named relative to the working folder.
    std::error_code ec;
    if (std::filesystem::is_directory(places.workingFolder, ec) &&
        chdir(places.workingFolder.c_str()) != 0) {
        say("cannot enter the working folder " + places.workingFolder + ": " +
            std::strerror(errno));
        return exitCode::NoConfiguration;
    }

    // While the program speaks or waits for the radio, the rig server's clients and the
    // relay port are served every few milliseconds.
    quorvel::WaitWork waitWork;
    quorvel::SystemClock clock(&waitWork);
    quorvel::PosixSerialPorts ports;
    std::string soundProblem;
    auto clips = quorvel::createClipPlayer(clock, soundProblem, &waitWork);
    if (!soundProblem.empty())
        sayAndRing("no sound device: " + soundProblem + "; running on without speech");

    quorvel::App app(ports, *clips, *window, clock);
    app.rigServer = rigServer.get();
    waitWork.set([&app] { quorvel::serveWhileWaiting(app); });
    app.waitForRadio = options.waitForRadio;
    app.quietScreen = options.quietScreen;
    quorvel::RunFiles files;
    files.configFile = places.workingFolder + "/" + quorvel::kConfigFileName;
    files.clipFolder = places.clipFolder;
    const int code = quorvel::runQuorvel(app, files);
    waitWork.set(nullptr);
    reportEnd(code, places, app);
    return code;
}
