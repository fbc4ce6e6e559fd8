// Repeater shift and CTCSS/DCS tone squelch on the radio, and the shift part of the band
// and channel records.
#include "commands/Repeater.h"

#include "commands/BandPlan.h"
#include "core/Text.h"
#include "link/CatLink.h"
#include "link/RadioForms.h"
#include "link/ToneCodes.h"
#include "speech/Speech.h"

namespace quorvel {

namespace {

bool stepping(const App& app) {
    return app.channelStepping == 1;
}

void say(App& app, const char* clip) {
    if (!stepping(app)) playClip(app, clip);
}

}  // namespace

void toggleRepeater(App& app) {
    if (app.repeaterOn == 0 || app.repeaterOn == 1) say(app, "repeater");

    if (app.repeaterOn > 0) {
        if (app.repeaterOn == 1) say(app, "off");
        app.repeaterOn = 0;
        app.splitOn = 0;
        sendCommand(app, "OS00");
        return;
    }

    app.repeaterOn = 1;
    RepeaterBand band = repeaterBand(app, app.bandIndex);
    if (band.shift) {
        // Switching on always starts from the configured shift and offset of the band; a
        // channel recall puts its own values in afterwards.
        *band.shift = *band.defaultShift;
        *band.offset = *band.defaultOffset;
        sendCommand(app, offsetMenuCommand(band, band.offset->str()));
        sendCommand(app, *band.shift == "+" ? "OS01" : "OS02");
    }
    say(app, "on");
    if (app.toneEntryActive == 1)
        sendCommand(app, app.toneIsDcs == 1 ? radio::kToneDcs : radio::kToneCtcss);
}

void sendToneSquelch(App& app) {
    app.toneCode = tone::padded(app.toneCode.str());
    const std::string code = app.toneCode.str();
    // Only a three-digit code can be put on the radio; anything else would go out as a
    // malformed command.
    if (!tone::isStored(code) || code == tone::kNone) return;

    const bool dcs = tone::isDcs(code);
    app.toneIsDcs = dcs ? 1 : 0;
    say(app, dcs ? "dcs" : "ctcss");
    const std::string command = tone::toneNumberCommand(code);
    if (command.empty()) {
        // A code the radio does not have (a record from an older or edited file): nothing
        // is put on the radio, the operator is told, and the program works without a
        // tone. The record keeps the code.
        say(app, "invalid");
        app.toneEntryActive = 0;
        return;
    }
    if (app.toneSendBusy == 1) {
        say(app, "on");
    } else if (!stepping(app)) {
        playDigits(app, tone::shownDigits(code));
    }
    sendCommand(app, command);
    sendCommand(app, dcs ? radio::kToneDcs : radio::kToneCtcssSquelch);
}

void buildRepeaterOffsetField(App& app) {
    const std::string built = app.scratchText2.str();
    RepeaterBand band = repeaterBand(app, app.bandIndex);
    if (!band.shift) {
        // Bands without a repeater offset keep the VFO B digits in positions 14 to 22, so
        // the record keeps the layout that a recall and the memory file read.
        app.scratchText2 = left(built, 22);
        return;
    }
    const std::string sign = *band.shift == "+" ? "+" : "-";
    app.scratchText2 = left(built, 13) + sign + "0000" + offsetDigits(band.offset->str());
}

}  // namespace quorvel
