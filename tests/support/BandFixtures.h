// Start state for band, mode, repeater and memory-file tests: the 14 start band records,
// the mode commands, empty channels and the configured repeater shifts, as the start-up
// leaves them.
#pragma once

#include <array>
#include <string>

#include "core/App.h"

namespace quorvel::test {

inline const std::array<const char*, 15> kStartBandRecords = {
    "",
    "01A001900000B0019000009990",
    "01A003600000B0036000009990",
    "02A005400000B0054000009990",
    "01A007100000B0071000009990",
    "03A010100000B0100000009990",
    "02A014200000B0142000009991",
    "02A018100000B0181000009991",
    "02A021200000B0212000009991",
    "02A024890000B0248900009991",
    "02A028500000B0285000009991",
    "02A050150000B0501500009991",
    "05A145000000B1450000009990",
    "05A432000000B4320000009990",
    "04A009670000B0096700009990",
};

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

}  // namespace quorvel::test
