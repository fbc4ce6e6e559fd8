// Repeater shift and CTCSS/DCS tone squelch on the radio, and the shift part of the band
// and channel records.
#include "commands/Repeater.h"

#include "commands/BandPlan.h"
#include "core/Text.h"
#include "link/CatLink.h"
#include "link/RadioForms.h"
#include "speech/Speech.h"

namespace quorvel {

namespace {

bool stepping(const App& app) {
    return app.channelStepping == 1;
}

void say(App& app, const char* clip) {
    if (!stepping(app)) playClip(app, clip);
}

// A CTCSS tone number typed with fewer than three digits ("12") is the tone "012": the
// command and the records take exactly three digits.
void padShortToneCode(App& app) {
    const std::string code = app.toneCode.str();
    if (code.size() >= 3 || !allDigits(code)) return;
    app.toneCode = std::string(3 - code.size(), '0') + code;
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
    padShortToneCode(app);
    const std::string code = app.toneCode.str();
    // Only a three-digit code can be put on the radio; anything else would go out as a
    // malformed command.
    if (!isToneCode(code)) return;

    if (app.toneIsDcs != 0) {
        // The radio takes a DCS code by its place in its own table of codes.
        const std::string command = radio::dcsCodeCommand(code);
        say(app, "dcs");
        if (command.empty()) {
            // A code the radio does not have (a record from an older file): nothing is
            // put on the radio and the operator is told.
            say(app, "invalid");
            app.toneEntryActive = 0;
            return;
        }
        say(app, "on");
        sendCommand(app, command);
        sendCommand(app, radio::kToneDcs);
        return;
    }

    say(app, "ctcss");
    if (app.toneSendBusy == 1) {
        say(app, "on");
    } else if (!stepping(app)) {
        playDigits(app, code);
    }
    sendCommand(app, radio::ctcssToneCommand(code));
    sendCommand(app, radio::kToneCtcssSquelch);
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
