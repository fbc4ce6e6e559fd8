// The Up and Down keys: one step of the value chosen by the key sub-mode, held inside its
// limits, with "max" or "min" at a limit, and the new value sent to the radio.
#include "commands/Adjust.h"

#include "commands/Bands.h"
#include "commands/Frequency.h"
#include "commands/Levels.h"
#include "commands/Readouts.h"
#include "core/Text.h"
#include "link/CatLink.h"
#include "speech/Speech.h"

namespace quorvel {

namespace {

// The lowest frequency the Idle step may reach, in Hz: 1 MHz.
constexpr int kLowestHz = 1'000'000;

// The band being left keeps its latest state; saveBandState re-derives the band from the
// last reply, so the band the operator is on is put back afterwards.
void saveCurrentBand(App& app) {
    const int band = app.bandIndex;
    saveBandState(app);
    app.bandIndex = band;
}

void selectSteppedBand(App& app) {
    app.swrAnnounced = 1;  // recallBand announces the band; the first select stays quiet
    sendBandSelect(app);
    recallBand(app);
}

// Sideband widths are held between 9 and 21: at 21, Up resets to 20 and adds 1, so it stays 21. CW
// is held at 13 at the top. The CW filter command is sent only when the index crosses between 10
// and 11. recallBand sets widthQuiet to 1, and a key step clears it before sendWidth.
void stepWidth(App& app, bool up) {
    app.widthQuiet = 0;
    const bool sideband = radioMode::isSideband(app.modeIndex);
    const bool cw = app.modeIndex == radioMode::Cw;
    if (up) {
        if (sideband && app.widthIndex == 21) app.widthIndex = 20;
        if (cw && app.widthIndex > 12) app.widthIndex = 12;
        app.widthIndex += 1;
        if (cw && app.widthIndex == 11) sendCommand(app, "NA00");  // wide filter from 11 on
    } else {
        if (sideband && app.widthIndex == 9) app.widthIndex = 10;
        if (cw && app.widthIndex < 1) app.widthIndex = 0;
        app.widthIndex -= 1;
        if (cw && app.widthIndex == 10) sendCommand(app, "NA01");  // narrow filter up to 10
    }
    sendWidth(app);
}

// The step is 1 below 10 and 10 from 10 on: 9 Up gives 10, 10 Up gives 20, 20 Down gives 10, 10
// Down gives 9. The top is 10 with head type 0, 50 on bands 12 and 13, and 100 otherwise; for
// example 45 Up on band 12 gives 55, held at 50 with "max". The bottom is 5 with head type 1 and 1
// otherwise. "min" is spoken on reaching the bottom as well as on pressing past it.
void stepPower(App& app, bool up) {
    int& power = app.powerLevel;
    if (up) {
        power += power < 10 ? 1 : 10;
        if (app.powerHeadType == 0) {
            if (power > 9) {
                power = 10;
                playClip(app, "max");
            }
        } else {
            if ((app.bandIndex == 12 || app.bandIndex == 13) && power > 49) {
                power = 50;
                playClip(app, "max");
            }
            if (power > 99) {
                power = 100;
                playClip(app, "max");
            }
        }
    } else {
        power -= power < 11 ? 1 : 10;
        if (app.powerHeadType == 1) {
            if (power < 6) playClip(app, "min");
            if (power < 5) power = 5;
        } else {
            if (power < 2) playClip(app, "min");
            if (power < 1) power = 1;
        }
    }
    sendPower(app);
}

// The range is 0 to 255 in steps of 20. Any result above 240 jumps to 255: 220 Up gives 240, and
// 240 Up gives 255.
void stepRfGain(App& app, bool up) {
    if (up) {
        app.rfGain0 += 20;
        if (app.rfGain0 > 240) app.rfGain0 = 255;
        sendRfGain(app);
        if (app.rfGain0 == 255) playClip(app, "max");
    } else {
        app.rfGain0 -= 20;
        if (app.rfGain0 < 20) app.rfGain0 = 0;
        sendRfGain(app);  // speaks "min" at 0
    }
}

// The range is 0 to 250 in steps of 10, sent as three digits: 120 becomes "AG0120". Down speaks no
// "min" here.
void stepAfGain(App& app, bool up) {
    if (up) {
        app.afGain0 += 10;
        if (app.afGain0 > 250) app.afGain0 = 250;
        sendCommand(app, "AG0" + digits(app.afGain0, 3));
        if (app.afGain0 == 250) playClip(app, "max");
    } else {
        app.afGain0 -= 10;
        if (app.afGain0 < 0) app.afGain0 = 0;
        sendCommand(app, "AG0" + digits(app.afGain0, 3));
    }
}

// A level of 1..10 in steps of 1 (noise blanker, noise reduction).
void stepSmallLevel(App& app, int& level, bool up) {
    if (up) {
        level += 1;
        if (level > 9) {
            level = 10;
            playClip(app, "max");
        }
    } else {
        level -= 1;
        if (level < 2) {
            level = 1;
            playClip(app, "min");
        }
    }
}

// levelTarget chooses the value; each case sends its own command with a fixed digit width after
// stepping.
void stepLevel(App& app, bool up) {
    switch (app.levelTarget) {
        case 1: {  // monitor
            int& level = app.monitorLevel;
            if (up) {
                level += 5;
                if (level > 99) {
                    level = 100;
                    playClip(app, "max");
                }
            } else {
                // Steps of 5 with 1 as the floor: 10 Down gives 5, and 5 Down gives 0, held at 1.
                level -= 5;
                if (level < 5) {
                    level = 1;
                    playClip(app, "min");
                }
            }
            sendCommand(app, "ML1" + digits(level, 3));
            break;
        }
        case 2:  // noise blanker
            stepSmallLevel(app, app.noiseBlankerLevel, up);
            sendCommand(app, "NL00" + digits(app.noiseBlankerLevel, 2));
            break;
        case 3:  // noise reduction
            stepSmallLevel(app, app.noiseReductionLevel, up);
            sendCommand(app, "RL0" + digits(app.noiseReductionLevel, 2));
            break;
        case 4: {  // contour
            int& hz = app.contourFrequency;
            if (up) {
                hz += 100;
                if (hz > 3200) hz = 3200;
            } else {
                hz -= 100;
                // From 100, Down gives 0, which is held at 10. The next Up gives 110, so later
                // steps land 10 Hz off the hundreds until the 3200 cap.
                if (hz < 100) hz = 10;
            }
            sendCommand(app, "CO01" + digits(hz, 4));
            if (up && hz == 3200) playClip(app, "max");
            if (!up && hz == 10) playClip(app, "min");
            break;
        }
        case 5: {  // speech processor
            int& level = app.processorLevel;
            if (up) {
                // The range is 0 to 100 in steps of 10, sent as three digits after "PL".
                level += 10;
                if (level > 100) {
                    level = 100;
                    playClip(app, "max");
                }
            } else {
                level -= 10;
                if (level < 1) {
                    level = 0;
                    playClip(app, "min");
                }
            }
            sendCommand(app, "PL" + digits(level, 3));
            break;
        }
        default:
            break;  // no function chosen: the arrows do nothing
    }
}

void stepKeyer(App& app, bool up) {
    if (up) {
        // The keyer speed is held within 4 to 60. The limit clip plays whenever the value sits at
        // a limit, including when it has just reached it.
        app.keyerSpeed += 1;
        if (app.keyerSpeed > 60) app.keyerSpeed = 60;
        if (app.keyerSpeed == 60) playClip(app, "max");
    } else {
        app.keyerSpeed -= 1;
        if (app.keyerSpeed < 4) app.keyerSpeed = 4;
        if (app.keyerSpeed == 4) playClip(app, "min");
    }
    sendKeyerSpeed(app);
}

void stepMicGain(App& app, bool up) {
    if (up) {
        // The range is 0 to 100 in steps of 1.
        app.micGain += 1;
        if (app.micGain > 100) {
            app.micGain = 100;
            playClip(app, "max");
        }
    } else {
        app.micGain -= 1;
        if (app.micGain < 0) {
            app.micGain = 0;
            playClip(app, "min");
        }
    }
    app.meterPeak = 0;  // the ALC peak is measured afresh for the new gain
    sendMicGain(app);
}

void adjust(App& app, bool up) {
    // The sub-mode set by other keys decides which value the arrows change; an unlisted sub-mode
    // does nothing.
    switch (app.entryMode) {
        case subMode::Idle: {
            // The step is 500 Hz in CW and 1 kHz in every other mode. Only frequencyHz changes
            // here; the upper end is held at kHighestHz by holdAtHighestFrequency.
            const int step = app.modeIndex == radioMode::Cw ? 500 : 1000;
            app.frequencyHz += up ? step : -step;
            // The program handles no frequency below 1 MHz (replies below it are read
            // as 1 MHz), so the step down stops there like the other frequency keys.
            if (app.frequencyHz < kLowestHz) app.frequencyHz = kLowestHz;
            holdAtHighestFrequency(app);
            break;
        }
        case subMode::BandChoice:
            // The band being left is saved before bandIndex moves, so its record keeps the
            // frequency and mode it had.
            saveCurrentBand(app);
            if (up) {
                // Up runs from 1 to 13 and then wraps: 13 Up gives 14, which plays "band" and "un"
                // and becomes 1. Only Up clears the tone state.
                app.bandIndex += 1;
                if (app.bandIndex == 14) {
                    playClip(app, "band");
                    playClip(app, "un");
                }
                app.toneEntryActive = 0;
                app.toneCode = "999";
                if (app.bandIndex >= 14 || app.bandIndex < 1) app.bandIndex = 1;
            } else {
                // Down never reaches general coverage: 1 Down gives 0, which becomes 13, and 14
                // Down also gives 13. Out-of-range numbers fall to 13 as well.
                app.bandIndex -= 1;
                if (app.bandIndex <= 0 || app.bandIndex == 13 || app.bandIndex > 15)
                    app.bandIndex = 13;
            }
            selectSteppedBand(app);
            break;
        case subMode::Width:
            stepWidth(app, up);
            break;
        case subMode::Power:
            stepPower(app, up);
            break;
        case subMode::RfGain:
            stepRfGain(app, up);
            break;
        case subMode::AfGain:
            stepAfGain(app, up);
            break;
        case subMode::Level:
            stepLevel(app, up);
            break;
        case subMode::Keyer:
            stepKeyer(app, up);
            break;
        case subMode::MicGain:
            stepMicGain(app, up);
            break;
        default:
            break;
    }
}

}  // namespace

// Public entry points for the two keys; each runs one step with its direction.
void adjustUp(App& app) {
    adjust(app, true);
}
void adjustDown(App& app) {
    adjust(app, false);
}

}  // namespace quorvel
