// Turns the microphone gain, main RF gain, transmit power and filter width held in the
// state record into the radio's commands. Only the width holds limits of its own.
#include "commands/Levels.h"

#include "core/Text.h"
#include "link/CatLink.h"
#include "speech/Speech.h"

namespace quorvel {

void sendMicGain(App& app) {
    sendCommand(app, "MG" + digits(app.micGain, 3));
}

void sendRfGain(App& app) {
    // The arrow keys hold the gain at 0 or 20 and above; 0 is the bottom of the range.
    if (app.rfGain0 < 20) playClip(app, "min");
    sendCommand(app, "RG0" + digits(app.rfGain0, 3));
}

void sendPower(App& app) {
    sendCommand(app, (app.powerHeadType == 1 ? "PC2" : "PC1") + digits(app.powerLevel, 3));
}

void sendWidth(App& app) {
    const bool speak = app.widthQuiet != 1;
    if (radioMode::isSideband(app.modeIndex)) {
        if (app.widthIndex < 9) app.widthIndex = 9;
        if (app.widthIndex > 21) app.widthIndex = 21;
        app.ssbWidthIndex = app.widthIndex;
        if (speak && app.widthIndex == 21) playClip(app, "max");
        if (speak && app.widthIndex == 9) playClip(app, "min");
    } else if (app.modeIndex == radioMode::Cw) {
        if (app.widthIndex < 1) app.widthIndex = 1;
        if (app.widthIndex > 12) app.widthIndex = 12;
        app.cwWidthIndex = app.widthIndex;
        if (speak && app.widthIndex == 12) playClip(app, "max");
    }
    if (speak && app.widthIndex == 1) playClip(app, "min");
    sendCommand(app, "SH00" + digits(app.widthIndex, 2));
    app.widthQuiet = 0;
}

}  // namespace quorvel
