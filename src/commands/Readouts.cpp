// Spoken read-outs of values the program already holds (mode, width, power, band, ALC,
// keyer speed), and the keyer speed command.
#include "commands/Readouts.h"

#include <string>

#include "core/Text.h"
#include "link/CatLink.h"
#include "speech/Speech.h"

namespace quorvel {

namespace {

// The digits of a whole number, one clip each (str puts a blank in front, dropped here).
void playNumber(App& app, int value) {
    playDigits(app, mid(str(value), 2));
}

// Filter width in kHz for the sideband modes: 9 is 1.8 kHz, 14 is 2.4 kHz, 21 is 3.1 kHz.
void playSidebandWidth(App& app, int w) {
    playClip(app, w <= 10 ? "1.wav" : w <= 19 ? "2.wav" : "3.wav");
    playClip(app, "point");
    if (w == 9) {
        playClip(app, "8.wav");
    } else if (w == 10) {
        playClip(app, "9.wav");
    } else if (w >= 11 && w <= 19) {
        playClip(app, std::to_string(w % 10));
    } else if (w == 20) {
        playClip(app, "0.wav");
    } else if (w == 21) {
        playClip(app, "1.wav");
    }
    playClip(app, "khz");
}

// Filter width in Hz for the other modes: steps of 50 Hz up to 500, then 800 and 1200.
void playNarrowWidth(App& app, int w) {
    if (w == 11) {
        playClip(app, "8");
        playClip(app, "0");
    } else if (w == 12) {
        playClip(app, "1");
        playClip(app, "2");
        playClip(app, "0");
    } else {
        const int h = w / 2;
        if (h > 0) playClip(app, std::to_string(h));
        playClip(app, w % 2 == 0 ? "0" : "5");
    }
    playClip(app, "0");
    playClip(app, "hz");
}

}  // namespace

void announceMode(App& app) {
    if (app.channelStepping == 1) return;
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
