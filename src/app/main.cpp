// The quorvel executable: the real platform around the program.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/ConfigCheck.h"
#include "app/SetupCommand.h"
#include "app/Startup.h"
#include "platform/Platform.h"
#include "platform/PosixNetSockets.h"
#include "platform/PosixSerialPorts.h"
#include "platform/RadioFinder.h"
#include "platform/SystemClock.h"
#include "platform/TerminalWindow.h"
#include "rigserver/RigServer.h"

int main(int argc, char** argv) {
    const quorvel::CommandLine options =
        quorvel::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!options.ok) {
        std::fprintf(stderr, "quorvel: %s\n%s", options.message.c_str(),
                     quorvel::usageText().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(quorvel::usageText().c_str(), stdout);
        return 0;
    }

    // The set-up and the check speak and print, and take no screen: their window is never
    // opened.
    if (options.setup || options.check) {
        quorvel::SystemClock clock;
        quorvel::PosixSerialPorts ports;
        quorvel::TerminalWindow unopened;
        auto clips = quorvel::createClipPlayer(clock);
        quorvel::App app(ports, *clips, unopened, clock);
        app.clipFolder = "wave\\";
        if (options.check) return quorvel::runConfigCheck(app, stdout);
        quorvel::PosixRadioSearch search;
        quorvel::SetupRequest request;
        request.devices = options.setupDevices;
        request.write = options.write;
        return quorvel::runSetup(app, search, request, stdout);
    }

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
            return 2;
        }
    }

    quorvel::SystemClock clock;
    quorvel::PosixSerialPorts ports;
    auto window = quorvel::createMainWindow();
    auto clips = quorvel::createClipPlayer(clock);
    quorvel::App app(ports, *clips, *window, clock);
    app.rigServer = rigServer.get();
    const int code = quorvel::runQuorvel(app);
    // The window is closed by now, so the line stands on a restored screen.
    if (!app.endMessage.empty()) std::fprintf(stderr, "quorvel: %s\n", app.endMessage.c_str());
    return code;
}
