// Spoken read-outs of values the program already holds (mode, width, power, band, ALC,
// keyer speed), and the keyer speed command.
#include "commands/Readouts.h"

#include <string>

#include "core/Text.h"
#include "link/CatLink.h"
#include "link/RadioForms.h"
#include "speech/Speech.h"

namespace quorvel {

namespace {

// The digits of a whole number, one clip each (str puts a blank in front, dropped here).
void playNumber(App& app, int value) {
    playDigits(app, mid(str(value), 2));
}

// Filter width in kHz for the sideband modes, from the radio's width table: 1950 Hz is
// "1 point 9 5 khz", 3000 Hz "3 point 0 khz".
void playSidebandWidth(App& app, int w) {
    const int hz = radio::ssbWidthHz(w);
    if (hz == 0) return;
    if (hz < 1000) {
        playDigits(app, std::to_string(hz));
        playClip(app, "hz");
        return;
    }
    playClip(app, std::to_string(hz / 1000) + ".wav");
    playClip(app, "point");
    playClip(app, std::to_string(hz / 100 % 10) + ".wav");
    if (hz / 10 % 10 != 0) playClip(app, std::to_string(hz / 10 % 10) + ".wav");
    playClip(app, "khz");
}

// Filter width in Hz for the other modes, from the radio's CW width table: 50 Hz steps up
// to 500, then 600, 800, 1200 and on to 4000.
void playNarrowWidth(App& app, int w) {
    const int hz = radio::cwWidthHz(w);
    if (hz == 0) return;
    playDigits(app, std::to_string(hz));
    playClip(app, "hz");
}

}  // namespace

void announceMode(App& app) {
    if (app.channelStepping == 1) return;
    // The data variants by the names the radio gives them.
    if (app.dataMode == 1) {
        if (app.modeIndex == radioMode::Lsb) return playClip(app, "datal");
        if (app.modeIndex == radioMode::Usb) return playClip(app, "datau");
        if (app.modeIndex == radioMode::Fm) return playClip(app, "datafm");
    }
    switch (app.modeIndex) {
        case radioMode::Lsb:
            playClip(app, "lsb.wav");
            break;
        case radioMode::Usb:
            playClip(app, "usb.wav");
            break;
        case radioMode::Cw:
            playClip(app, "cw.wav");
            break;
        case radioMode::Am:
            playClip(app, "am.wav");
            break;
        case radioMode::FmNarrow:
            playClip(app, "fm.wav");
            playClip(app, "nar.wav");
            break;
        case radioMode::C4fm:
            playClip(app, "c4fm.wav");
            break;
        case radioMode::Fm:
            playClip(app, "fm.wav");
            break;
        default:
            break;
    }
}

void announceWidth(App& app) {
    playClip(app, "bw");
    if (radioMode::isSideband(app.modeIndex)) {
        playSidebandWidth(app, app.widthIndex);
    } else {
        playNarrowWidth(app, app.widthIndex);
    }
}

void announcePower(App& app) {
    playNumber(app, app.powerLevel);
    playClip(app, "watts");
}

void announceBand(App& app) {
    static constexpr const char* kBandClips[15] = {
        "", "160", "80", "60", "40", "30", "20", "17", "15", "12", "10", "6", "2", "70", "un",
    };
    const int band = app.bandIndex;
    if (band < 1 || band > 14) return;  // no such band: nothing to say
    playClip(app, kBandClips[band]);
    if (band < 14) playClip(app, "metres");
}

void announceAlc(App& app) {
    if (app.micGainAdjust == 1) {
        playClip(app, "alc");
        app.micGainAdjust = 2;
    }
    playNumber(app, app.meterPeak);
    app.pollTick = 0;
}

void announceKeyerSpeed(App& app) {
    playNumber(app, app.keyerSpeed);
    playClip(app, "wpm");
}

void sendKeyerSpeed(App& app) {
    sendCommand(app, "KS" + digits(app.keyerSpeed, 3));
}

}  // namespace quorvel
