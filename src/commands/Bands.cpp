// Band memory: every frequency reply keeps the current band's record up to date, and a
// band choice puts the radio back on the band as its record left it.
#include "commands/Bands.h"

#include "commands/BandPlan.h"
#include "commands/Mode.h"
#include "commands/Readouts.h"
#include "commands/Repeater.h"
#include "commands/Switches.h"
#include "core/Text.h"
#include "link/CatLink.h"
#include "link/RadioForms.h"
#include "link/ToneCodes.h"
#include "speech/Speech.h"

namespace quorvel {

namespace {

std::string digitOf(int value) {
    return digits(value, 1);
}

void clearTone(App& app) {
    app.toneEntryActive = 0;
    app.toneCode = "999";
    sendCommand(app, "CT00");
}

int preampOfRecord(const std::string& record) {
    const std::string last = right(record, 1);
    if (last == "1") return 1;
    if (last == "2") return 2;
    return 0;
}

// The tone squelch of a band record, put on the radio and spoken.
void recallTone(App& app, const std::string& code) {
    app.toneEntryActive = 1;
    const bool dcs = tone::isDcs(code);
    app.toneIsDcs = dcs ? 1 : 0;
    playClip(app, dcs ? "dcs" : "ctcss");
    const std::string command = tone::toneNumberCommand(code);
    if (command.empty()) {
        // A code the radio does not have (a record from an older file) is not sent; the
        // program works without a tone and the record keeps the code.
        app.toneEntryActive = 0;
        playClip(app, "invalid");
        return;
    }
    sendCommand(app, command);
    sendCommand(app, dcs ? radio::kToneDcs : radio::kToneCtcss);
    playDigits(app, tone::shownDigits(code));
}

}  // namespace

namespace {
// The FM modes are not kept below 10 m, nor C4FM below 2 m.
bool modeKeptOnBand(int band, int mode) {
    if (band <= 9 && mode > radioMode::Am) return false;
    if (band <= 11 && mode == radioMode::C4fm) return false;
    return true;
}
}  // namespace

int classifyBand(App& app) {
    const double hz = val(right(app.lastFreqReply.str(), 9));
    app.bandIndex = bandOfMhz(wholePart(hz / 1'000'000.0));
    return modeKeptOnBand(app.bandIndex, app.modeIndex) ? 1 : 0;
}

void followSentFrequency(App& app) {
    const std::string& command = app.catCommand.str();
    if (command.size() != 12 || command.compare(0, 2, "FA") != 0 || command[11] != ';') return;
    const std::string nine = command.substr(2, 9);
    if (!isDigits(nine, 9)) return;
    if (app.splitOn != 0 || app.relayCommandSeen == 1) return;
    const long long hz = std::stoll(nine);
    if (bandOfMhz(hz / 1'000'000) != app.bandIndex || !modeKeptOnBand(app.bandIndex, app.modeIndex))
        return;
    Text* record = bandRecordField(app, app.bandIndex);
    if (record == nullptr || record->size() != 26) return;
    std::string updated = record->str();
    updated.replace(3, 9, nine);
    *record = updated;
}

void classifyBandMhz(App& app) {
    app.bandIndex = kGeneralCoverageBand;
    if (app.toneEntryActive == 1) {
        sendCommand(app, "CT00");
        app.toneEntryActive = 0;
        app.toneCode = "999";
    }
    app.bandIndex = bandOfMhz(app.entryNumber);
    if (app.bandIndex == kGeneralCoverageBand && app.splitOn == 1) app.splitOn = 0;
}

void saveBandState(App& app) {
    const std::string head =
        (app.repeaterOn == 1 ? std::string("5") : digitOf(app.splitOn)) + digitOf(app.modeIndex);
    if (classifyBand(app) == 0) return;
    if (app.bandIndex > kGeneralCoverageBand) return;

    const std::string reply = app.lastFreqReply.str();
    if (mid(reply, 3, 3) == "000" || len(reply) != 11) {
        app.lastFreqReply = "FA001000000";
        return;
    }

    const std::string record = bandRecord(app, app.bandIndex);
    std::string text;
    if (frequencyGoesToVfoB(app)) {
        // In split, or with VFO B chosen by another program, the reply is the VFO B
        // frequency: VFO A's column keeps the record's.
        text = head + "A" + mid(record, 4, 9) + "B" + right(reply, 9);
    } else {
        text = head + "A" + right(reply, 9) + "B" + mid(record, 14, 9);
    }
    if (app.repeaterOn == 1) {
        app.scratchText2 = text;
        buildRepeaterOffsetField(app);
        text = app.scratchText2.str();
    }
    if (app.relayCommandSeen == 1) return;

    // A tone code still being typed is not in use yet; the record keeps its three
    // columns for a tone.
    const std::string toneColumn = isToneCode(app.toneCode.str()) ? app.toneCode.str() : "999";
    if (Text* field = bandRecordField(app, app.bandIndex))
        *field = text + toneColumn + digitOf(app.preampSetting);
}

void storeModeInBand(App& app) {
    if (app.relayCommandSeen == 1) return;
    Text* field = bandRecordField(app, app.bandIndex);
    if (!field) return;
    // The mode digit is replaced in place, so a record keeps its columns. A record too
    // short to have a mode column is left alone: writing the digit would put it where the
    // preamp digit is read.
    const std::string record = field->str();
    if (len(record) < 2) return;
    *field = left(record, 1) + digitOf(app.modeIndex) + mid(record, 3);
}

void sendBandSelect(App& app) {
    const std::string command = bandSelectCommand(app.bandIndex);
    if (!command.empty()) sendCommand(app, command);
    if (app.swrAnnounced == 0) announceBand(app);
    app.swrAnnounced = 0;
}

void recallBand(App& app) {
    if (app.bandIndex == 0) app.bandIndex = 13;
    if (app.bandIndex == 14) app.bandIndex = 1;
    if (app.bandIndex == 15) app.bandIndex = kGeneralCoverageBand;
    if (app.bandIndex < 1 || app.bandIndex > kGeneralCoverageBand) return;

    app.mainWindow.moveText(50, 45);
    app.pollTick = 0;
    if (app.splitOn == 1) {
        sendCommand(app, radio::kSplitOff);
        // The radio has left split: frequency commands must go to VFO A again.
        app.splitOn = 0;
    }
    if (app.toneEntryActive == 1) clearTone(app);

    sendBandSelect(app);

    std::string record = bandRecord(app, app.bandIndex);
    app.catCommand = "F" + mid(record, 3, 10);
    app.vfoAText = recordFrequencyText(mid(app.catCommand.str(), 3, 9));
    sendCat(app);
    followSentFrequency(app);
    // The radio is now on the record's frequency; a key before its next reply (the first
    // one is dropped) must step or resend from here, not from the band just left. The FM
    // mode change below does not set it.
    const std::string nine = mid(record, 4, 9);
    if (isDigits(nine, 9)) app.frequencyHz = toWhole(val(nine));

    const int mode = toWhole(val(mid(record, 2, 1)));
    if (radioMode::isValid(mode)) app.modeIndex = mode;
    applyMode(app);

    record = bandRecord(app, app.bandIndex);
    if (left(record, 1) == "5") {
        app.repeaterOn = 0;
        toggleRepeater(app);
    }

    // A record without a usable tone column means no tone rather than a malformed
    // command.
    const std::string toneText = mid(record, 23, 3);
    const std::string code = isToneCode(toneText) ? toneText : tone::kNone;
    app.toneCode = code;
    app.savedVfoText = mid(record, 3, 10);
    if (radioMode::isAnalogueFm(app.modeIndex) && code != tone::kNone && code != "000")
        recallTone(app, code);

    const int previous = app.preampSetting;
    app.preampSetting = preampOfRecord(record);
    sendPreamp(app, previous);
    app.widthQuiet = 1;
    app.skipFreqReply = 1;
}

}  // namespace quorvel
