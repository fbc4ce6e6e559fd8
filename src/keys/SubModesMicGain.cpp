// The microphone-gain adjustment (F11): opening reads and speaks the gain, the arrows
// change it while the poll cycle follows the ALC meter, and closing speaks it again.
#include "commands/Readouts.h"
#include "core/Text.h"
#include "keys/SubModes.h"
#include "link/CatLink.h"
#include "speech/Speech.h"

namespace quorvel {

void openMicGainAdjust(App& app) {
    playClip(app, "micgain");
    app.entryMode = subMode::MicGain;
    app.pollTick = 0;
    playClip(app, "lev");
    sendCommand(app, "MG");
    catDelay(app);
    readCatReply(app);
    // A reply without "MG" gives no gain; the digits of some other answer are not taken
    // for it.
    app.micGain = 0;
    const std::string reply = app.catReply.str();
    const int at = instr(reply, "MG");
    if (at > 0) app.micGain = toWhole(val(mid(reply, at + 2, 3)));
    app.meterPeak = app.micGain;
    // -1 while the gain itself is spoken: the read-out then leaves out its "alc".
    app.micGainAdjust = -1;
    announceAlc(app);
    catDelay(app);
    app.meterPeak = 0;
    app.micGainAdjust = 1;
}

void closeMicGainAdjust(App& app) {
    app.micGainAdjust = -1;
    playClip(app, "micgain");
    playClip(app, "lev");
    app.meterPeak = app.micGain;
    announceAlc(app);
    app.micGainAdjust = 0;
    app.meterPeak = 0;
    playClip(app, "off");
}

}  // namespace quorvel
