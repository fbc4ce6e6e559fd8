// The start-up dialogue with the radio: model check, saved band, frequency and mode with
// their repeater and tone state, forced settings, and the radio's settings read back.
#include <string>

#include "app/ExitCodes.h"
#include "app/PortProblems.h"
#include "app/Setup.h"
#include "app/Startup.h"
#include "commands/BandPlan.h"
#include "commands/Bands.h"
#include "commands/Frequency.h"
#include "commands/Mode.h"
#include "commands/Repeater.h"
#include "core/Text.h"
#include "display/StatusDisplay.h"
#include "link/CatLink.h"
#include "link/RadioForms.h"
#include "memory/MemoryFile.h"
#include "speech/Speech.h"

namespace quorvel {

namespace {

constexpr int kExpectedModel = 840;
// With --wait-for-radio: how often the radio is asked again, and the timer that keeps the
// window's messages coming meanwhile.
constexpr int kRadioRetryMs = 3000;
constexpr int kWaitTickMs = 50, kWaitTimerId = 1;

// Sends a query, gives the radio its time and returns what came back (empty for none).
std::string ask(App& app, const std::string& query) {
    sendCommand(app, query);
    catDelay(app);
    readCatReply(app);
    return app.catReply.str();
}

// Fixed-width digits of a reply as a whole number.
int valueOf(const std::string& text) {
    return toWhole(val(text));
}

// The band record the set-up works from, always one of the 14 band records, as it is at
// the moment of asking (the mode change may rewrite it).
std::string currentRecord(const App& app) {
    const int band = (app.bandIndex >= 1 && app.bandIndex <= 14) ? app.bandIndex : 4;
    return app.bandTable[band].str();
}

// Makes sure the radio is the model the program drives; any other answer (or none) ends
// the run after the memory file has been saved.
bool radioIsExpectedModel(App& app) {
    sendCommand(app, "ID");
    catDelay(app);
    readCatReply(app);  // waits for a radio just switched on, or a busy computer
    const std::string reply = app.catReply.str();
    app.radioId = 0;
    const int p = instr(reply, "ID");
    if (p > 0) app.radioId = valueOf(mid(reply, p + 2, 4));
    return app.radioId == kExpectedModel;
}

// Says "radio not found" and why: the port could not be opened (the system's cause),
// another model answered, or nothing answered.
void endBecauseOfWrongRadio(App& app) {
    playClip(app, "rnftx.wav");
    const std::string entry = "COM" + std::to_string(app.comPort);
    const PortStatus port = app.ports.openStatus(app.comPort);
    app.exitCode = exitCode::RadioNotFound;
    if (port.problem != PortProblem::None) {
        playClip(app, portProblemClip(port.problem));
        app.endMessage = "radio not found: " + entry + ": " + portProblemText(port);
        if (port.problem == PortProblem::Permission) app.exitCode = exitCode::PortPermission;
    } else if (app.radioId != 0) {
        playClip(app, "othermod");
        playDigits(app, std::to_string(app.radioId));
        app.endMessage = "radio not found: another radio, model " + std::to_string(app.radioId) +
                         ", answered on " + entry + " (" + port.device + ")";
    } else {
        playClip(app, "noans");
        app.endMessage = "radio not found: no answer on " + entry + " (" + port.device +
                         ") at speed " + std::to_string(app.baudRate) +
                         "; is the radio on, and its CAT speed the one in quorvel.cfg? "
                         "(quorvel --setup finds it)";
    }
    saveMemoryFile(app);
    shutDown(app);
    app.processEnded = true;
}

// With --wait-for-radio: says "waiting for the radio" once, then asks again every few
// seconds (opening the port again, as a radio switched on later may bring its USB port
// with it) until the model answers. False when the operator closed the window first.
bool waitForTheRadio(App& app) {
    playClip(app, "waitrad");
    bool closed = false;
    const Window::Handler handler = [&closed](int msgId, int /*msgParam*/) {
        if (msgId == msg::kClose) closed = true;
    };
    app.mainWindow.startTimer(kWaitTickMs, kWaitTimerId);
    bool found = false;
    while (!closed && !found) {
        const int64_t nextTry = app.clock.monotonicMs() + kRadioRetryMs;
        while (!closed && app.clock.monotonicMs() < nextTry) app.mainWindow.waitMessages(handler);
        if (closed) break;
        openSerialPort(app, app.comPort);
        found = radioIsExpectedModel(app);
    }
    app.mainWindow.stopTimer(kWaitTimerId);
    return found;
}

// The repeater shift a band was left with: sign and offset come from the record, the
// offset goes to the band's menu (in kHz on 10 m and 6 m, in 50 kHz steps on 2 m and
// 70 cm), then the shift direction is set.
void restoreRepeaterShift(App& app, const std::string& record) {
    app.repeaterOn = 1;
    const std::string sign = mid(record, 14, 1);
    const std::string offset = mid(record, 19, 4);
    // Only the repeater bands have an offset menu.
    if (const RepeaterBand band = repeaterBand(app, app.bandIndex); band.shift) {
        *band.shift = sign;
        *band.offset = offset;
        sendCommand(app, offsetMenuCommand(band, offset));
    }
    sendCommand(app, sign == "+" ? "OS01" : "OS02");
}

void restoreFmState(App& app, const std::string& record) {
    if (left(record, 1) == "5") {
        restoreRepeaterShift(app, record);
    } else {
        app.repeaterOn = 2;  // asks for a silent switch-off
        toggleRepeater(app);
    }
    const std::string tone = mid(record, 23, 3);
    // Only a full three-digit code is a tone; anything else in a damaged record is no tone.
    if (tone == "999" || !isToneCode(tone)) return;
    app.toneCode = tone;
    app.toneEntryActive = 1;
    app.scratchInt = valueOf(tone);
    sendToneSquelch(app);  // tells CTCSS from DCS by the stored form
}

void readBackLevels(App& app) {
    std::string reply = ask(app, "GT0");
    int p = instr(reply, "GT0");
    if (p > 0) {
        app.agcSetting = valueOf(mid(reply, p + 3, 1));
    } else {
        app.agcSetting = 2;
        sendCommand(app, "GT02");
    }

    app.tunerArmed = 0;
    reply = ask(app, "AG0");
    p = instr(reply, "AG");
    if (p > 0) {
        app.afGain0 = valueOf(mid(reply, p + 3, 3));
    } else {
        app.afGain0 = 30;
        sendCommand(app, "AG0030");
    }
    reply = ask(app, "AG1");
    p = instr(reply, "AG");
    if (p > 0) {
        app.afGain1 = valueOf(mid(reply, p + 3, 3));
    } else {
        app.afGain1 = 30;
        sendCommand(app, "AG1030");
    }

    reply = ask(app, radio::kMonitorQuery);
    if (radio::monitorStateInAnswer(reply) == 1) app.monitorOn = 1;
    reply = ask(app, "ML1");
    p = instr(reply, "ML1");
    if (p > 0) app.monitorLevel = valueOf(mid(reply, p + 3, 3));

    // The power reply also tells the power range of the radio: range "1" is the smaller
    // model, which tunes with less power.
    reply = ask(app, "PC");
    p = instr(reply, "PC");
    app.powerHeadType = 1;
    if (p > 0 && mid(reply, p + 2, 1) == "1") app.powerHeadType = 0;
    // The 10 W head gives half watts as decimals ("PC10.5"): read as whole watts.
    const radio::PowerAnswer power = radio::readPowerAnswer(reply);
    if (power.found) app.powerLevel = power.watts;

    reply = ask(app, "PR0");
    p = instr(reply, "PR");
    app.processorOn = 0;
    if (p > 0 && valueOf(mid(reply, p + 3, 1)) == 1) app.processorOn = 1;

    ask(app, "AC");  // the tuner's state is set below whatever it was
    sendCommand(app, (app.tunerMode == 0 || app.tunerMode == 2) ? "AC100" : "AC000");

    reply = ask(app, "VX");
    p = instr(reply, "VX");
    if (p > 0) app.voxOn = valueOf(mid(reply, p + 2, 1));
    if (app.voxOn > 1) app.voxOn = 0;

    reply = ask(app, "BI");
    p = instr(reply, "BI");
    if (p > 0) app.breakInOn = valueOf(mid(reply, p + 2, 1));
    if (app.breakInOn > 1) app.breakInOn = 0;
}

}  // namespace

void setUpRadio(App& app) {
    if (!radioIsExpectedModel(app)) {
        if (!app.waitForRadio) {
            endBecauseOfWrongRadio(app);
            return;
        }
        if (!waitForTheRadio(app)) {
            // Closed while waiting: an ordinary end, nothing was set on the radio.
            saveMemoryFile(app);
            shutDown(app);
            app.processEnded = true;
            app.exitCode = exitCode::Normal;
            return;
        }
    }

    sendCommand(app, "EX0307030");
    sendCommand(app, "EX0307040");  // antenna 1

    if (app.bandIndex < 1 || app.bandIndex > 14) app.bandIndex = 4;
    sendBandSelect(app);
    catDelay(app);
    sendCommand(app, "F" + mid(currentRecord(app), 3, 10));
    followSentFrequency(app);

    // A damaged record's mode digit would leave the radio in no known mode: take LSB.
    app.modeIndex = valueOf(mid(currentRecord(app), 2, 1));
    if (!radioMode::isValid(app.modeIndex)) app.modeIndex = radioMode::Lsb;
    if (app.modeIndex == radioMode::Fm) app.fmWide = 1;
    app.savedModeIndex = app.modeIndex;
    applyMode(app);
    applyMode(app);

    app.toneCode = "999";
    app.toneEntryActive = 0;
    app.toneIsDcs = 0;
    if (radioMode::isOnFmChannel(app.modeIndex)) restoreFmState(app, currentRecord(app));
    // A radio left in split by the last run (or by another program) transmits on VFO B:
    // it is put in the record's split state, whatever it was.
    restoreBandSplit(app);

    sendCommand(app, "RA00");    // attenuator off
    sendCommand(app, "NL0000");  // noise blanker off
    app.agcSetting = 2;
    sendCommand(app, "CO000000");

    readBackLevels(app);
    drawStatus(app);

    const std::string preamp = right(currentRecord(app), 1);
    app.preampSetting = preamp == "1" ? 1 : preamp == "2" ? 2 : 0;

    if (app.relayPort >= 1) openSerialPort(app, app.relayPort);
}

}  // namespace quorvel
