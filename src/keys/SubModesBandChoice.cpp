// Band choice by letter: in band-choice mode X, T, S and U pick the bands that have no
// digit of their own (6 m, 2 m, 70 cm and general coverage).
#include "commands/Bands.h"
#include "keys/SubModes.h"
#include "speech/Speech.h"

namespace quorvel {

void chooseBandByLetter(App& app, int band) {
    // Each letter keeps its own order of steps: the tone code is cleared and the mode
    // left before the chosen band's record is restored.
    switch (band) {
        case 11:
            saveBandState(app);
            app.toneCode = "999";
            app.entryMode = subMode::Idle;
            app.bandIndex = 11;
            recallBand(app);
            break;
        case 12:
            saveBandState(app);
            app.bandIndex = 12;
            app.toneCode = "999";
            app.entryMode = subMode::Idle;
            recallBand(app);
            break;
        case 13:
            saveBandState(app);
            app.toneCode = "999";
            app.bandIndex = 13;
            recallBand(app);
            app.entryMode = subMode::Idle;
            break;
        case 15:
            saveBandState(app);
            app.entryMode = subMode::Idle;
            app.toneCode = "999";
            app.bandIndex = 15;
            playClip(app, "band");
            recallBand(app);
            break;
        default:
            // No letter leads to any other band.
            break;
    }
}

}  // namespace quorvel
