// The frequency keys: zero-in (Z), split (V), and the last rule of the key chain, which
// applies the key's own frequency step (+, -, Page Up/Down, Left/Right) or the FM squelch
// and then sends the current frequency.

#include "commands/BandPlan.h"
#include "commands/Bands.h"
#include "commands/Frequency.h"
#include "commands/Repeater.h"
#include "core/Text.h"
#include "keys/CommandKeys.h"
#include "keys/KeyDispatcher.h"
#include "link/CatLink.h"
#include "link/RadioForms.h"
#include "speech/Speech.h"

namespace quorvel {

namespace {

constexpr int kLowestHz = 1'000'000;

// The 12.5 kHz channel raster of the VHF/UHF bands (not general coverage).
bool onChannelRaster(const App& app) {
    return app.bandIndex > 11 && app.bandIndex != 14;
}

void floorFrequency(App& app) {
    if (app.frequencyHz < kLowestHz) app.frequencyHz = kLowestHz;
}

// A frequency change moves off the repeater's input: the shift goes off with it.
void repeaterOffAfterMove(App& app) {
    if (app.repeaterOn == 1) toggleRepeater(app);
}

void squelchUp(App& app) {
    app.squelchLevel += app.squelchLevel < 20 ? 1 : 10;
    if (app.squelchLevel > 255) {
        app.squelchLevel = 255;
        playClip(app, "max");
    }
}

void squelchDown(App& app) {
    if (app.squelchLevel == 245) app.squelchLevel = 240;  // back onto the steps of ten
    app.squelchLevel -= app.squelchLevel < 30 ? 1 : 10;
    if (app.squelchLevel < 1) {
        app.squelchLevel = 0;
        playClip(app, "0");
    }
}

void splitOn(App& app) {
    playClip(app, "split");
    app.savedVfoText = mid(app.lastFrequencyCommand.str(), 2, 10);
    // Before any frequency command was sent there is nothing to copy; the current
    // frequency stands in for it.
    if (!isVfoText(app.savedVfoText.str())) app.savedVfoText = "A" + digits(app.frequencyHz, 9);
    sendCommand(app, radio::kSplitOn);
    Text* record = bandRecordField(app, app.bandIndex);
    if (app.relayCommandSeen != 1 && record) {
        // VFO B now holds the last VFO A frequency; the band's record keeps its layout and
        // every other field.
        std::string text = record->str();
        if (text.size() >= 22) {
            text.replace(13, 9, app.savedVfoText.str().substr(1));
            *record = text;
        }
    }
    sendCommand(app, "F" + app.savedVfoText);  // goes out as "FB" while split is on
    followSentFrequency(app);
}

}  // namespace

void zeroIn(App& app) {
    playClip(app, "0");
    playClip(app, "ok");
    if (app.modeIndex == radioMode::Cw) {
        sendCommand(app, radio::kZeroIn);
    } else {
        stepFrequencyKhz(app);
    }
}

void toggleSplit(App& app) {
    if (app.bandIndex == 14) {
        playClip(app, "split");
        playClip(app, "invalid");
        return;
    }
    app.entryMode = subMode::Idle;
    if (app.bandIndex > 9 && radioMode::isOnFmChannel(app.modeIndex)) {
        // On the FM bands the same key works the repeater shift.
        toggleRepeater(app);
        return;
    }
    app.splitOn = app.splitOn != 0 ? 0 : 1;
    if (app.splitOn == 1) {
        splitOn(app);
    } else {
        splitOff(app);
        playClip(app, "split");
        playClip(app, "off");
    }
}

void frequencyKeys(App& app) {
    switch (app.keyCode) {
        case key::Plus:
            app.frequencyHz += 1'000'000;
            repeaterOffAfterMove(app);
            break;
        case key::Minus:
            app.frequencyHz -= 1'000'000;
            repeaterOffAfterMove(app);
            floorFrequency(app);
            break;
        case key::PageUp:
            if (app.modeIndex > radioMode::Cw && onChannelRaster(app)) {
                app.frequencyHz += 12'500;
                repeaterOffAfterMove(app);
            } else {
                app.frequencyHz += 10'000;
            }
            break;
        case key::PageDown:
            if (app.modeIndex == radioMode::FmNarrow && onChannelRaster(app)) {
                app.frequencyHz -= 12'500;
                repeaterOffAfterMove(app);
            } else {
                app.frequencyHz -= 10'000;
                floorFrequency(app);
            }
            break;
        case key::Right:
            if (radioMode::isAnalogueFm(app.modeIndex)) {
                squelchUp(app);
                sendCommand(app, "SQ0" + digits(app.squelchLevel, 3));
                return;
            }
            app.frequencyHz += app.modeIndex == radioMode::Cw ? 10 : 100;
            break;
        case key::Left:
            if (radioMode::isAnalogueFm(app.modeIndex)) {
                squelchDown(app);
                sendCommand(app, "SQ0" + digits(app.squelchLevel, 3));
                return;
            }
            app.frequencyHz -= app.modeIndex == radioMode::Cw ? 10 : 100;
            floorFrequency(app);
            break;
        default:
            break;
    }
    holdAtHighestFrequency(app);
    sendCommand(app, "FA" + digits(app.frequencyHz, 9));
    followSentFrequency(app);
}

}  // namespace quorvel
