// Typed frequency entry: E, the MHz with an optional point and fraction, Enter. The
// digits are collected by the digit keys; here the entry opens, takes its point, and is
// checked and sent.
#include <string>

#include "commands/BandPlan.h"
#include "commands/Bands.h"
#include "commands/Mode.h"
#include "commands/Switches.h"
#include "core/Text.h"
#include "keys/SubModes.h"
#include "link/CatLink.h"
#include "link/RadioForms.h"
#include "speech/Speech.h"

namespace quorvel {

namespace {

// The whole-MHz range a typed frequency may have.
constexpr int kLowestMhz = 1;
constexpr int kHighestMhz = 449;

void closeEntry(App& app) {
    app.entryMode = subMode::Idle;
    app.entryNumber = 0;
    app.freqEntryActive = 0;
    app.entryPointSeen = 0;
}

// The frequency command digits of the typed entry ("FA" + up to nine digits before the
// zero fill), or empty text when the entry cannot be a frequency: no digits before the
// point, more than three of them, more than nine digits in all, or a whole-MHz part
// outside the range.
std::string typedFrequencyCommand(const App& app) {
    const int mhzDigits = app.entryMhzDigits;
    if (mhzDigits < 1 || mhzDigits > 3 || app.entryNumber < 0) return "";
    std::string t = std::to_string(app.entryNumber);
    if (len(t) < mhzDigits) return "";
    const int wholeMhz = std::stoi(left(t, mhzDigits));
    if (wholeMhz < kLowestMhz || wholeMhz > kHighestMhz) return "";
    if (mhzDigits == 1) t = "00" + t;
    if (mhzDigits == 2) t = "0" + t;
    const std::string command = "FA" + t;
    if (len(command) > 11) return "";
    return command;
}

char recordCharacter(const App& app, int band, int position) {
    const std::string c = mid(bandRecord(app, band), position, 1);
    return c.empty() ? '\0' : c[0];
}

}  // namespace

void openFrequencyEntry(App& app) {
    app.entryNumber = 0;
    app.entryMode = subMode::Idle;
    playClip(app, "EF");
    app.entryMhzDigits = 0;
    app.freqEntryActive = 1;
    app.entryPointSeen = 0;
}

void frequencyEntryPoint(App& app) {
    // A point belongs to an open entry that has none yet; anywhere else it would move the
    // band of an entry that is not being typed.
    if (app.freqEntryActive == 0) {
        playClip(app, "invalid");
        return;
    }
    if (app.entryNumber > kHighestMhz || app.entryNumber < kLowestMhz || app.entryPointSeen == 1) {
        playClip(app, "invalid");
        closeEntry(app);
        return;
    }
    // The typed band is only kept for Enter: until the entry is accepted the program
    // stays on the band the radio is on, so a refused entry leaves it there.
    const int currentBand = app.bandIndex;
    saveBandState(app);
    app.entryPointSeen = 1;
    classifyBandMhz(app);
    app.savedBandIndex = app.bandIndex;
    app.bandIndex = currentBand;
    playClip(app, "point");
}

void finishFrequencyEntry(App& app) {
    if (app.freqEntryActive == 0) return;
    app.pollTick = 0;
    app.freqEntryActive = 0;

    // The entry is checked before anything is sent, so that a refused frequency leaves the
    // radio on its band and mode.
    const std::string command = typedFrequencyCommand(app);
    if (command.empty()) {
        playClip(app, "invalid");
        app.entryMhzDigits = 0;
        app.entryPointSeen = 0;
        return;
    }

    if (app.entryPointSeen == 0) {
        saveBandState(app);
        classifyBandMhz(app);
        app.savedBandIndex = app.bandIndex;
    }
    app.bandIndex = app.savedBandIndex;
    sendBandSelect(app);
    if (app.bandIndex >= 1 && app.bandIndex < 15) {
        // The band's record gives the mode and whether it is worked split; a record kind
        // other than split (simplex or repeater) means no split.
        const char mode = recordCharacter(app, app.bandIndex, 2);
        if (radioMode::isValid(mode - '0')) app.modeIndex = mode - '0';
        app.splitOn = recordCharacter(app, app.bandIndex, 1) == '1' ? 1 : 0;
        applyMode(app);
    }
    if (app.entryNumber < 25 && radioMode::isAnalogueFm(app.modeIndex)) {
        app.modeIndex = radioMode::Am;
        applyMode(app);
    }
    // The radio is told the split state the program now works in before the frequency
    // goes out, so that the frequency reaches the VFO the program says it does.
    if (app.splitOn == 1) {
        app.savedVfoText = mid(bandRecord(app, app.bandIndex), 3, 10);
        sendCommand(app, radio::kSplitOn);
        playClip(app, "split");
    } else {
        sendCommand(app, radio::kSplitOff);
    }
    app.entryPointSeen = 0;
    app.catCommand = command;
    while (app.catCommand.size() < 11) app.catCommand += "0";
    sendCat(app);
    followSentFrequency(app);
    // The typed frequency is now the radio's: a key before its next reply steps or resends
    // from here, not from the band record's frequency the mode change put there.
    app.frequencyHz = toWhole(val(mid(app.catCommand.str(), 3, 9)));

    app.bandIndex = app.savedBandIndex;
    const std::string record = bandRecord(app, app.bandIndex);
    const std::string last = right(record, 1);
    const int previous = app.preampSetting;
    app.preampSetting = last == "1" ? 1 : last == "2" ? 2 : 0;
    sendPreamp(app, previous);
    // A frequency reply asked for before the change may still show the band left; taken as
    // the new state it would write that band's record with this band's mode and preamp.
    app.skipFreqReply = 1;
    playClip(app, "ok");
}

}  // namespace quorvel
