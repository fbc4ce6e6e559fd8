// Tone squelch entry: I opens a CTCSS/DCS code entry in the FM modes (or switches an
// active tone off), digits build the code and Enter checks and sends it.
#include "commands/Repeater.h"
#include "core/Text.h"
#include "display/StatusDisplay.h"
#include "keys/SubModes.h"
#include "link/CatLink.h"
#include "link/RadioForms.h"
#include "speech/Speech.h"

namespace quorvel {

namespace {

// Accepted codes: CTCSS tone numbers 0..49, and, when DCS is enabled, the codes from 500
// on that the radio has in its DCS table; never more than three characters.
bool toneCodeIsValid(const std::string& code, int value, int dcsEnabled) {
    if (len(code) > 3) return false;
    if (value >= 50 && value <= 499) return false;
    if (value >= 500) return dcsEnabled != 0 && radio::dcsIndex(digits(value, 3)) >= 0;
    return value >= 0;
}

}  // namespace

void openToneEntry(App& app) {
    if (!radioMode::isAnalogueFm(app.modeIndex)) {
        playClip(app, "wrong");
        playClip(app, "mode");
        return;
    }
    app.freqEntryActive = 0;
    app.entryMode = subMode::Idle;
    if (app.toneEntryActive == 1) {
        sendCommand(app, "CT00");
        app.toneEntryActive = 0;
        const bool dcs = left(app.toneCode.str(), 1) > "4" && app.toneIsDcs == 1;
        playClip(app, dcs ? "dcs" : "ctcss");
        playClip(app, "off");
        app.toneCode = "999";
        return;
    }
    playClip(app, app.dcsEnabled == 1 ? "ecd" : "ec");
    app.toneEntryActive = 1;
    app.toneCode = "";
}

void finishToneCode(App& app) {
    app.toneIsDcs = 0;
    const std::string typed = app.toneCode.str();
    const int value = toWhole(val(typed));
    if (!toneCodeIsValid(typed, value, app.dcsEnabled)) {
        playClip(app, "invalid");
        app.toneEntryActive = 0;
        app.toneCode = "999";
        drawStatus(app);
        return;
    }
    // The radio's tone command and the band and channel records take the code as exactly
    // three digits: "12" is tone 012.
    app.toneCode = digits(value, 3);
    app.scratchInt = value;
    app.toneSendBusy = 1;
    if (value >= 500) app.toneIsDcs = 1;
    sendToneSquelch(app);
    app.toneSendBusy = 0;
}

}  // namespace quorvel
