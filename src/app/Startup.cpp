// The program's life: announce, read "quorvel.cfg", set up program and radio, run the
// message loop, save, and shut down in a fixed order.
#include "app/Startup.h"

#include "app/ExitCodes.h"
#include "app/Setup.h"
#include "commands/BandPlan.h"
#include "core/Text.h"
#include "keys/WindowHandler.h"
#include "link/CatLink.h"
#include "memory/MemoryFile.h"
#include "speech/Speech.h"

namespace quorvel {

namespace {

constexpr const char* kCreditLine = "A speaking front panel for the FTX transceiver";

// "value" of configuration characters: the whole part of val; no digits give 0.
int valueOf(const std::string& text) {
    return wholePart(val(text));
}

// Reads the next configuration line into the command buffer, which doubles as the line
// buffer while the file is read.
const std::string& nextLine(App& app) {
    app.catCommand = readLine(app.configFile);
    return app.catCommand.str();
}

// A repeater offset of 4 digits: taken whole when the line has exactly `fullLength`
// characters, otherwise "0" and the 3 characters after the sign.
std::string offsetField(const std::string& line, int signPos, int fullLength) {
    if (len(line) == fullLength) return mid(line, signPos + 1, 4);
    return "0" + mid(line, signPos + 1, 3);
}

}  // namespace

int configPortNumber(const std::string& line, int twoDigitLength) {
    return valueOf(len(line) == twoDigitLength ? right(line, 2) : right(line, 1));
}

int configSpeed(const std::string& line) {
    return valueOf(mid(line, kSpeedColumn));
}

ConfigResult readConfiguration(App& app, const std::string& fileName) {
    if (!openFile(app.configFile, fileName, "R")) return ConfigResult::Missing;

    std::string line = nextLine(app);
    app.comPort = configPortNumber(line, kPortLineTwoDigitLength);
    line = nextLine(app);
    app.baudRate = configSpeed(line);
    line = nextLine(app);
    if (left(line, 3) == "pow") {
        closeFile(app.configFile);
        return ConfigResult::OlderLayout;
    }
    app.swrReport = valueOf(mid(line, kSwrColumn, 1));
    line = nextLine(app);
    app.tunerMode = valueOf(mid(line, kTunerColumn, 1));
    line = nextLine(app);
    app.powerOffAtExit = valueOf(mid(line, kPowerOffColumn, 1));
    app.bandPlanCode = "7";
    app.dcsEnabled = 1;

    line = nextLine(app);
    app.shift10 = mid(line, kRepeaterSignColumns[0], 1);
    app.offset10 = "0" + mid(line, 8, 3);
    line = nextLine(app);
    app.shift11 = mid(line, kRepeaterSignColumns[1], 1);
    app.offset11 = offsetField(line, 6, 10);
    line = nextLine(app);
    app.shift12 = mid(line, kRepeaterSignColumns[2], 1);
    app.offset12 = offsetField(line, 6, 10);
    line = nextLine(app);
    app.shift13 = mid(line, kRepeaterSignColumns[3], 1);
    app.offset13 = offsetField(line, 7, 11);

    app.relayPort = 0;
    line = nextLine(app);
    app.relayPort = configPortNumber(line, kRelayLineTwoDigitLength);

    for (int band = 10; band <= 13; ++band) {
        const RepeaterBand repeater = repeaterBand(app, band);
        *repeater.defaultShift = *repeater.shift;
        *repeater.defaultOffset = *repeater.offset;
    }

    app.debugLog = 0;
    line = nextLine(app);
    app.debugLog = valueOf(mid(line, kDebugColumn, 1));

    closeFile(app.configFile);
    return ConfigResult::Read;
}

void shutDown(App& app) {
    app.mainWindow.close();
    if (app.powerOffAtExit == 1) {
        sendCommand(app, "PS0");
        catDelay(app);
    }
    app.ports.closePort(app.comPort);
    closeFile(app.debugLogFile);
}

int runQuorvel(App& app, const RunFiles& files) {
    app.versionText = "3.6a";
    app.bannerText = "*** Quorvel V " + app.versionText + " ***";
    app.scratchText = kCreditLine;
    app.voicePackFolder = files.clipFolder;
    app.clipFolder = app.voicePackFolder;

    app.mainWindow.open();
    for (const char* clip : {"ftx.wav", "3.wav", "point", "6"}) playClip(app, clip);

    switch (readConfiguration(app, files.configFile)) {
        case ConfigResult::Missing:
            playClip(app, "cfgnf");
            closeFile(app.debugLogFile);
            return exitCode::NoConfiguration;
        case ConfigResult::OlderLayout:
            playClip(app, "wrong");
            playClip(app, "conf");
            shutDown(app);
            return exitCode::OlderConfiguration;
        case ConfigResult::Read:
            break;
    }

    initialiseApp(app);
    setUpRadio(app);
    if (app.processEnded) return app.exitCode;

    app.mainWindow.startTimer(timer::kPollPeriodMs, timer::kPoll);
    // Alone with the radio the poll's ticks serve the line; other programs get answers
    // at the radio's pace from the shared line's faster timer.
    const bool shared = app.relayPort >= 1 || app.rigServer != nullptr;
    if (shared) app.mainWindow.startTimer(timer::kSharedLinePeriodMs, timer::kSharedLine);
    app.running = 1;
    const Window::Handler handler = [&app](int msgId, int msgParam) {
        handleWindowMessage(app, msgId, msgParam);
    };
    while (app.running != 0) app.mainWindow.waitMessages(handler);
    if (shared) app.mainWindow.stopTimer(timer::kSharedLine);
    app.mainWindow.stopTimer(timer::kPoll);
    saveMemoryFile(app);
    shutDown(app);
    return exitCode::Normal;
}

}  // namespace quorvel
