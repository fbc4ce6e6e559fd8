// The function keys that are not plain switches of the radio's functions: preamp step,
// notch, contour, monitor, and the level selector L.
#include "commands/Switches.h"
#include "core/Text.h"
#include "keys/CommandKeys.h"
#include "link/CatLink.h"
#include "link/RadioForms.h"
#include "speech/Speech.h"

namespace quorvel {

// The next value goes 0, 1, 2, 0 on bands below 12 and 0, 1, 0 on the rest; a value out of range
// drops to 0, and sendPreamp is given the old setting.
void stepPreamp(App& app) {
    // HF and 6 m have two preamps; the VHF/UHF bands (and general coverage) one.
    const int previous = app.preampSetting;
    app.preampSetting += 1;
    const int highest = app.bandIndex < 12 ? 2 : 1;
    if (app.preampSetting > highest || app.preampSetting < 0) app.preampSetting = 0;
    sendPreamp(app, previous);
}

void toggleNotch(App& app) {
    playClip(app, "notch");
    // The command and its word come from the state before the flip on the next line.
    if (app.notchOn == 0) {
        app.catCommand = "BC01";
        playClip(app, "on");
    } else {
        app.catCommand = "BC00";
        playClip(app, "off");
    }
    app.notchOn = app.notchOn == 0 ? 1 : 0;
    sendSwitchCommand(app);
}

void toggleContour(App& app) {
    // In CW the key is refused and nothing changes.
    if (app.modeIndex == radioMode::Cw) {
        playClip(app, "na");
        return;
    }
    // The level target chooses what the level selector L adjusts: 4 is contour ("co") and 1 is
    // monitor ("mon"), and switching a function off sets the target back to 0.
    app.levelTarget = 4;
    playClip(app, "co");
    if (app.contourOn == 0) {
        app.contourOn = 1;
        app.catCommand = radio::contourSwitch(true);
        playClip(app, "on");
        app.levelTarget = 4;
    } else {
        app.contourOn = 0;
        app.catCommand = radio::contourSwitch(false);
        playClip(app, "off");
        app.levelTarget = 0;
    }
    sendSwitchCommand(app);
}

void toggleMonitor(App& app) {
    playClip(app, "mon");
    if (app.monitorOn == 0) {
        app.monitorOn = 1;
        app.catCommand = radio::monitorSwitch(true);
        app.levelTarget = 1;
        playClip(app, "on");
    } else {
        app.monitorOn = 0;
        app.catCommand = radio::monitorSwitch(false);
        playClip(app, "off");
        app.levelTarget = 0;
    }
    sendSwitchCommand(app);
}

void selectLevel(App& app) {
    static constexpr const char* kTargetClips[] = {"", "mon", "nb", "nr", "co", "spc"};
    // With no target, L only says "lev" and leaves the entry mode unchanged.
    if (app.levelTarget > 0) app.entryMode = subMode::Level;
    if (app.levelTarget >= 1 && app.levelTarget <= 5) playClip(app, kTargetClips[app.levelTarget]);
    playClip(app, "lev");
}

}  // namespace quorvel
