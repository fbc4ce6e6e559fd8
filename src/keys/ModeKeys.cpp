// The mode keys: M steps through the mode cycle, M among the extended commands switches
// the FM width, D switches between analogue FM and C4FM, W opens the width selector.
#include "commands/Mode.h"
#include "commands/Readouts.h"
#include "core/Text.h"
#include "keys/CommandKeys.h"
#include "link/CatLink.h"
#include "link/RadioForms.h"
#include "link/ToneCodes.h"
#include "speech/Speech.h"

namespace quorvel {

namespace {
constexpr int kLowestFmHz = 27'000'000;
}

void toggleDigitalFm(App& app) {
    if (app.modeIndex < radioMode::FmNarrow) return;
    if (radioMode::isAnalogueFm(app.modeIndex)) {
        // applyMode clears an active tone; it is put back on the way back to FM.
        app.savedToneCode = app.toneCode;
        app.modeIndex = radioMode::C4fm;
        applyMode(app);
    } else if (app.modeIndex == radioMode::C4fm) {
        app.modeIndex = app.fmWide == 1 ? radioMode::Fm : radioMode::FmNarrow;
        applyMode(app);
        if (app.savedToneCode != "999" && !app.savedToneCode.empty()) {
            app.toneCode = app.savedToneCode;
            app.toneEntryActive = 1;
            const std::string code = app.toneCode.str();
            const std::string command = tone::toneNumberCommand(code);
            if (command.empty()) {
                // A code the radio does not have cannot be put back; the band record keeps
                // it, and the program works without a tone.
                app.toneEntryActive = 0;
                playClip(app, "invalid");
            } else {
                app.toneIsDcs = tone::isDcs(code) ? 1 : 0;
                sendCommand(app, command);
                sendCommand(app, app.toneIsDcs == 1 ? radio::kToneDcs : radio::kToneCtcss);
            }
        }
    }
    announceMode(app);
}

void stepMode(App& app) {
    using namespace radioMode;
    int mode = app.modeIndex + 1;
    if (app.fmWide == 1 ? mode > Fm : mode > FmNarrow) mode = Lsb;
    // C4FM is reached only with D: the step after FM narrow is LSB, whatever FM width
    // the cycle uses.
    if (mode == C4fm) mode = Lsb;
    if (mode == FmNarrow && (app.bandIndex < 10 || app.frequencyHz < kLowestFmHz)) mode = Lsb;
    if (mode == FmNarrow && app.fmWide == 1) mode = Fm;
    if (mode == Fm && app.fmWide == 0) mode = FmNarrow;
    app.modeIndex = mode;
    applyMode(app);
    announceMode(app);
}

void toggleFmWidth(App& app) {
    if (app.modeIndex == radioMode::FmNarrow) {
        app.modeIndex = radioMode::Fm;
        app.fmWide = 1;
    } else if (app.modeIndex == radioMode::Fm) {
        app.modeIndex = radioMode::FmNarrow;
        app.fmWide = 0;
    }
    applyMode(app);
    announceMode(app);
    app.entryMode = subMode::Idle;
}

void selectWidth(App& app) {
    // AM and the analogue FM modes have no adjustable width.
    if (app.modeIndex == radioMode::Am || radioMode::isAnalogueFm(app.modeIndex)) return;
    app.entryMode = subMode::Width;
    announceWidth(app);
}

}  // namespace quorvel
