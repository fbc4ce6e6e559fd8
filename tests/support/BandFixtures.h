// Start state for band, mode, repeater and memory-file tests: the program's 14 start band
// records (kStartBandRecords), the mode commands, empty channels and the configured
// repeater shifts, as the start-up leaves them; and a connected radio on a band.
#pragma once

#include <array>
#include <string>

#include "commands/BandPlan.h"
#include "core/App.h"
#include "core/Text.h"

namespace quorvel::test {

inline void setStartState(App& app) {
    for (std::size_t band = 1; band <= 14; ++band) app.bandTable[band] = kStartBandRecords[band];
    for (Text& channel : app.channelTable) channel = "9";
    app.modeCmdLsb = "MD01";
    app.modeCmdUsb = "MD02";
    app.modeCmdCw = "MD03";
    app.modeCmdFm = "MD04";
    app.modeCmdFmNarrow = "MD0B";
    app.modeCmdAm = "MD05";
    app.modeCmdC4fm = "MD0H";
    app.toneCode = "999";
    app.toneEntryActive = 0;
    app.toneIsDcs = 0;
    app.repeaterOn = 0;
    app.splitOn = 0;
    app.bandIndex = 4;
    app.modeIndex = 1;
    app.radioConnected = 1;
    app.defaultShift10 = app.shift10 = "-";
    app.defaultOffset10 = app.offset10 = "0100";
    app.defaultShift11 = app.shift11 = "-";
    app.defaultOffset11 = app.offset11 = "0500";
    app.defaultShift12 = app.shift12 = "-";
    app.defaultOffset12 = app.offset12 = "0600";
    app.defaultShift13 = app.shift13 = "+";
    app.defaultOffset13 = app.offset13 = "5000";
}

// A connected radio on a band, built from the start state: the radio has answered, the
// program runs, and it is on `band` at `hz` in `mode` with the band's record saying the
// same (simplex, no tone, the preamp digit `preamp`).
inline void setConnectedOnBand(App& app, int band, int hz, int mode, int preamp = 0) {
    setStartState(app);
    app.running = 1;
    app.bandIndex = band;
    app.frequencyHz = hz;
    app.modeIndex = mode;
    app.preampSetting = preamp;
    const std::string nine = digits(hz, 9);
    app.bandTable[static_cast<std::size_t>(band)] =
        "0" + digits(mode, 1) + "A" + nine + "B" + nine + "999" + digits(preamp, 1);
}

// Every band record (1-15) the same: a 20 m simplex USB record without a tone, with the
// preamp digit `preamp`, for tests where which band a key lands on is what matters.
inline void setEveryBandRecord(App& app, char preamp = '0') {
    for (std::size_t band = 1; band <= 15; ++band)
        app.bandTable[band] = std::string("02A014074000B014074000999") + preamp;
}

}  // namespace quorvel::test
