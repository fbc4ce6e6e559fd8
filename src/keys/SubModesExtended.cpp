// The extended commands behind X: the mode toggle itself, the antenna switch, the AGC
// step and the opening of the standard-offset entry.
#include "commands/BandPlan.h"
#include "core/Text.h"
#include "keys/SubModes.h"
#include "link/CatLink.h"
#include "speech/Speech.h"

namespace quorvel {

void toggleExtendedCommands(App& app) {
    playClip(app, "extcm");
    if (app.entryMode == subMode::Extended) {
        app.entryMode = subMode::Idle;
        playClip(app, "off");
    } else {
        app.entryMode = subMode::Extended;
        playClip(app, "on");
    }
}

void switchAntenna(App& app) {
    // The second antenna socket needs the power head that has one, and the menu item
    // does not exist for the 2 m and 70 cm bands.
    if (app.powerHeadType == 0 || app.bandIndex == 12 || app.bandIndex == 13) {
        playClip(app, "na");
        app.entryMode = subMode::Idle;
        return;
    }
    if (app.antennaNumber == 0) {
        app.catCommand = "EX0307041";
        playClip(app, "ant2");
    } else {
        app.catCommand = "EX0307040";
        playClip(app, "ant1");
    }
    sendCat(app);
    app.antennaNumber = 1 - app.antennaNumber;
    // The sub-mode stays Extended so that S next reports the SWR on the new antenna.
    app.swrAnnounced = 2;
}

void stepAgc(App& app) {
    // 1 fast, 2 mid, 3 slow, 4 auto, then round again. A value never read from the radio
    // (or out of range) starts the round at fast.
    int next = app.agcSetting + 1;
    if (next < 1 || next > 4) next = 1;
    app.agcSetting = next;
    sendCommand(app, "GT0" + std::to_string(next));
    static const char* const kNames[] = {"fast", "mid", "slow", "auto"};
    playClip(app, "agc");
    playClip(app, kNames[next - 1]);
}

void openOffsetEntry(App& app) {
    // Only the repeater bands 10 m to 70 cm have a standard offset; elsewhere O does
    // nothing and the extended-command mode stays open.
    if (!isRepeaterBand(app.bandIndex)) return;
    playClip(app, "eofs");
    app.entryMode = subMode::OffsetSign;
    app.offsetEntry = "";
    app.offsetDigitCount = 0;
}

}  // namespace quorvel
