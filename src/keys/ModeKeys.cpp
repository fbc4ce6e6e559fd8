// The mode keys: M steps through the mode cycle, M among the extended commands switches
// the FM width, D switches between analogue FM and C4FM, W opens the width selector.
#include "core/Text.h"
#include "commands/Mode.h"
#include "commands/Readouts.h"
#include "keys/CommandKeys.h"
#include "link/CatLink.h"

namespace quorvel {

namespace {
constexpr int kLowestFmHz = 27'000'000;
}

void toggleDigitalFm(App& app) {
    if (app.modeIndex < 5) return;
    if (app.modeIndex == 5 || app.modeIndex == 7) {
        // applyMode clears an active tone; it is put back on the way back to FM.
        app.savedToneCode = app.toneCode;
        app.modeIndex = 6;
        applyMode(app);
    } else if (app.modeIndex == 6) {
        app.modeIndex = app.fmWide == 1 ? 7 : 5;
        applyMode(app);
        if (app.savedToneCode != "999" && !app.savedToneCode.empty()) {
            app.toneCode = app.savedToneCode;
            app.toneEntryActive = 1;
            sendCommand(app, "CN00" + app.toneCode);
            sendCommand(app, "CT01");
        }
    }
    announceMode(app);
}

void stepMode(App& app) {
    int mode = app.modeIndex + 1;
    if (app.fmWide == 1 ? mode >= 8 : mode > 5) mode = 1;
    // C4FM is reached only with D: the step after FM narrow is LSB, whatever FM width
    // the cycle uses.
    if (mode == 6) mode = 1;
    if (mode == 5 && (app.bandIndex < 10 || app.frequencyHz < kLowestFmHz)) mode = 1;
    if (mode == 5 && app.fmWide == 1) mode = 7;
    if (mode == 7 && app.fmWide == 0) mode = 5;
    app.modeIndex = mode;
    applyMode(app);
    announceMode(app);
}

void toggleFmWidth(App& app) {
    if (app.modeIndex == 5) {
        app.modeIndex = 7;
        app.fmWide = 1;
    } else if (app.modeIndex == 7) {
        app.modeIndex = 5;
        app.fmWide = 0;
    }
    applyMode(app);
    announceMode(app);
    app.entryMode = 0;
}

void selectWidth(App& app) {
    // AM and the analogue FM modes have no adjustable width.
    if (app.modeIndex == 4 || app.modeIndex == 5 || app.modeIndex == 7) return;
    app.entryMode = 2;
    announceWidth(app);
}

}  // namespace quorvel
