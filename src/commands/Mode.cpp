// The operating mode: puts modeIndex on the radio with the filter, squelch and frequency
// that belong to it, and shows the mode name. It does not speak; callers announce.
#include "commands/Mode.h"

#include "commands/BandPlan.h"
#include "commands/Bands.h"
#include "commands/Frequency.h"
#include "commands/Levels.h"
#include "commands/Repeater.h"
#include "core/Text.h"
#include "display/StatusDisplay.h"
#include "link/CatLink.h"

namespace quorvel {

namespace {

// The mode command of a mode and its name as shown, padded so that a longer name left in
// the window is overwritten.
struct ModeEntry {
    const Text* command;
    const char* shown;
};

ModeEntry modeEntry(const App& app, int mode) {
    switch (mode) {
        case radioMode::Lsb:
            return {&app.modeCmdLsb, "LSB    "};
        case radioMode::Usb:
            return {&app.modeCmdUsb, "USB    "};
        case radioMode::Cw:
            return {&app.modeCmdCw, "CW      "};
        case radioMode::Am:
            return {&app.modeCmdAm, "AM     "};
        case radioMode::FmNarrow:
            return {&app.modeCmdFmNarrow, "FMN     "};
        case radioMode::C4fm:
            return {&app.modeCmdC4fm, "C4FM  "};
        case radioMode::Fm:
            return {&app.modeCmdFm, "FM      "};
        default:
            return {nullptr, ""};
    }
}

// The data variants of a mode as the radio names them, padded like the others.
std::string dataModeShown(int mode) {
    if (mode == radioMode::Lsb) return "DATA-L  \r\n";
    if (mode == radioMode::Usb) return "DATA-U  \r\n";
    return "DATA-FM \r\n";
}

// FM: take away whatever the radio still had to say, then ask for the squelch level.
// The position of "SQ" stays in scratchPos for the channel recall.
void readSquelch(App& app) {
    readCatReply(app);
    catDelay(app);
    sendCommand(app, "SQ0");
    catDelay(app);
    readCatReply(app);
    const std::string reply = app.catReply.str();
    app.scratchPos = instr(reply, "SQ");
    if (app.scratchPos > 0) app.squelchLevel = toWhole(val(mid(reply, app.scratchPos + 3, 3)));
}

}  // namespace

void applyMode(App& app) {
    const ModeEntry entry = modeEntry(app, app.modeIndex);
    // Only the seven modes exist; anything else leaves the radio as it is.
    if (!entry.command) return;

    app.mainWindow.setFont("Ariel", 50, 700);
    app.mainWindow.moveText(50, 45);
    app.widthQuiet = 1;

    if (app.repeaterOn == 1) toggleRepeater(app);
    if (app.toneEntryActive == 1) {
        sendCommand(app, "CT00");
        app.toneCode = "999";
        app.toneEntryActive = 0;
    }

    if (radioMode::isSideband(app.modeIndex)) app.widthIndex = app.ssbWidthIndex;
    if (app.modeIndex == radioMode::Cw) app.widthIndex = app.cwWidthIndex;
    app.catCommand = *entry.command;
    // A mode command of the program (or of a program on the relay port) is the plain mode.
    app.dataMode = 0;
    app.mainWindow.printText(std::string(entry.shown) + "\r\n");
    // A mode set by the program on the relay port is already on the radio.
    if (app.relayCommandSeen != 1) sendCat(app);

    sendCommand(app, app.modeIndex == radioMode::Cw && app.widthIndex < 11 ? "NA01" : "NA00");
    drawStatus(app);

    if (radioMode::isAnalogueFm(app.modeIndex)) {
        readSquelch(app);
        return;
    }
    // After a channel recall the recalled frequency stays.
    if (app.modeFromChannel == 1) return;
    // A mode set by the program on the relay port leaves the frequency where that program
    // put it: band records are not written while it works the radio, so the record's
    // frequency may be one it has long tuned away from.
    if (app.relayCommandSeen != 1) {
        app.frequencyHz = toWhole(val(mid(bandRecord(app, app.bandIndex), 4, 9)));
        sendFrequency(app);
    }
    if (app.modeIndex <= radioMode::Cw) sendWidth(app);
    storeModeInBand(app);
}

void followModeOnRadio(App& app) {
    const ModeEntry entry = modeEntry(app, app.modeIndex);
    if (!entry.command) return;
    if (radioMode::isSideband(app.modeIndex)) app.widthIndex = app.ssbWidthIndex;
    if (app.modeIndex == radioMode::Cw) app.widthIndex = app.cwWidthIndex;
    app.mainWindow.setFont("Ariel", 50, 700);
    app.mainWindow.moveText(50, 45);
    app.mainWindow.printText(app.dataMode == 1 ? dataModeShown(app.modeIndex)
                                               : std::string(entry.shown) + "\r\n");
    drawStatus(app);
    // Band records are not written while a program on the relay port works the radio.
    if (app.relayCommandSeen != 1) storeModeInBand(app);
}

}  // namespace quorvel
