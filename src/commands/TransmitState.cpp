// TransmitState.cpp: following a transmit or power-off that another program commands.
#include "commands/TransmitState.h"

#include "speech/Speech.h"

namespace quorvel {

namespace {
// Meter readings taken as they come after keying, while the power is still rising.
constexpr int kSettlingReadings = 2;
// While transmitting, the SWR switch is parked in txState as 10 + its value.
constexpr int kParkedSwrBase = 10;
}  // namespace

void followTransmit(App& app, bool on) {
    if (on) {
        if (app.txState != 0) return;
        app.txState = kParkedSwrBase + app.swrReport;
        app.swrReport = 0;
        app.meterSettleCount = kSettlingReadings;
        app.tunerArmed = 0;
        sayWithoutWaiting(app, {"tx", "on"});
        return;
    }
    if (app.txState == 0) return;
    if (app.txState >= kParkedSwrBase) {
        app.swrReport = app.txState - kParkedSwrBase;
        app.txState = 0;
    }
    sayWithoutWaiting(app, {"tx", "off"});
}

void followPowerOff(App& app) {
    followTransmit(app, false);
    playClip(app, "Power");
    playClip(app, "off");
}

}  // namespace quorvel
