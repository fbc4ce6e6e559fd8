// Tone squelch entry: I opens a CTCSS/DCS code entry in the FM modes (or switches an
// active tone off), D first makes it a DCS code, digits build the code and Enter checks
// and sends it.
#include "commands/Repeater.h"
#include "core/Text.h"
#include "display/StatusDisplay.h"
#include "keys/SubModes.h"
#include "link/CatLink.h"
#include "link/RadioForms.h"
#include "link/ToneCodes.h"
#include "speech/Speech.h"

namespace quorvel {

namespace {

// Without D, codes from here on are DCS codes, as the entry always took them.
constexpr int kDcsWithoutPrefixFrom = 500;

// The stored form of a typed code, or "" when it is not one. After D the digits are a DCS
// code as repeater lists print them ("23", "023", "754"). Without it a number below 50 is
// a CTCSS tone, and a DCS code from 500 on is still taken as it always was.
std::string storedToneOfEntry(const std::string& typed, int dcsEntry, int dcsEnabled) {
    if (typed.size() > 3 || !allDigits(typed)) return "";
    const std::string code = tone::padded(typed.empty() ? "0" : typed);
    if (dcsEntry == 1) return dcsEnabled != 0 ? tone::storedOfDcs(code) : "";
    if (tone::isCtcss(code)) return code;
    if (toWhole(val(code)) >= kDcsWithoutPrefixFrom && dcsEnabled != 0)
        return tone::storedOfDcs(code);
    return "";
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
        playClip(app, tone::isDcs(app.toneCode.str()) ? "dcs" : "ctcss");
        playClip(app, "off");
        app.toneCode = "999";
        return;
    }
    playClip(app, app.dcsEnabled == 1 ? "ecd" : "ec");
    app.toneEntryActive = 1;
    app.toneEntryDcs = 0;
    app.toneCode = "";
}

bool toneEntryIsOpen(const App& app) {
    return app.toneEntryActive == 1 && app.toneCode.empty();
}

void chooseDcsEntry(App& app) {
    app.toneEntryDcs = 1;
    playClip(app, "dcs");
}

void finishToneCode(App& app) {
    app.toneIsDcs = 0;
    const std::string stored =
        storedToneOfEntry(app.toneCode.str(), app.toneEntryDcs, app.dcsEnabled);
    app.toneEntryDcs = 0;
    if (stored.empty()) {
        playClip(app, "invalid");
        app.toneEntryActive = 0;
        app.toneCode = "999";
        drawStatus(app);
        return;
    }
    app.toneCode = stored;
    app.scratchInt = toWhole(val(stored));
    app.toneSendBusy = 1;
    app.toneIsDcs = tone::isDcs(stored) ? 1 : 0;
    sendToneSquelch(app);
    app.toneSendBusy = 0;
}

}  // namespace quorvel
