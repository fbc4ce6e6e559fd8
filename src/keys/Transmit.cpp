// Transmit and tune: the Space key keys the transmitter, T runs the antenna tuner and/or
// the tune carrier, F12 steps the tuner setting.
#include "commands/Frequency.h"
#include "commands/Levels.h"
#include "commands/Mode.h"
#include "core/Text.h"
#include "keys/CommandKeys.h"
#include "link/CatLink.h"
#include "link/RadioForms.h"
#include "speech/Speech.h"

namespace quorvel {

namespace {

constexpr int kTunerLimitHz = 60'000'000;

void tuneOff(App& app) {
    playClip(app, "off");
    app.swrAnnounced = 0;
    app.txState = 0;
    if (app.tunerMode > 0) {
        // The carrier was keyed: unkey, give the radio time, then put back the power and
        // mode the carrier replaced.
        sendCommand(app, "TX0");
        if (app.tunerMode == 3) app.tunerMode = 0;
        for (int i = 0; i < 5; ++i) catDelay(app);
        // The power exactly as the radio gave it before the carrier ("PC10.5" stays half a
        // watt); without an answer then, the power the program holds.
        if (app.powerBeforeTune.empty()) {
            sendPower(app);
        } else {
            sendCommand(app, app.powerBeforeTune);
            app.powerBeforeTune.clear();
        }
        applyMode(app);
    }
    app.tuneActive = 0;
}

// The tune carrier: low power in AM or FM narrow on the current frequency; the operator
// keys the transmitter.
void startCarrier(App& app) {
    sendCommand(app, "PC");
    catDelay(app);
    catDelay(app);
    readCatReply(app);
    // The power the tune's end restores: without an answer the stored power keeps its
    // value rather than becoming whatever characters happen to be there.
    const radio::PowerAnswer power = radio::readPowerAnswer(app.catReply.str());
    app.powerBeforeTune.clear();
    if (power.found) {
        app.powerLevel = power.watts;
        app.powerBeforeTune = std::string("PC") + power.range + power.text;
    }
    if (app.tunerMode == 2 && app.tunerArmed == 0) {
        playClip(app, "atu");
        playClip(app, "is");
        playClip(app, "off");
    }
    sendCommand(app, app.powerHeadType == 1 ? "PC2010" : "PC1005");
    const int frequency = app.frequencyHz;
    sendCommand(app, app.powerHeadType == 1 ? "MD05" : "MD0B");
    app.frequencyHz = frequency;
    sendFrequency(app);
    app.txState = 1;
    playClip(app, "ptthold");
    if (app.swrReport == 0) playClip(app, "swrwiths");
}

}  // namespace

void toggleTransmit(App& app) {
    if (app.modeIndex > radioMode::Cw) {
        playClip(app, "na");
        return;
    }
    if (app.txState == 0) {
        playClip(app, "tx");
        playClip(app, "on");
        // The SWR switch is parked in txState while transmitting; the poll cycle reads
        // the SWR peak after two settling readings.
        app.txState = 10 + app.swrReport;
        app.swrReport = 0;
        app.meterSettleCount = 2;
        app.tunerArmed = 0;
        sendCommand(app, "TX1");
    } else {
        if (app.txState >= 10) app.swrReport = app.txState - 10;
        app.txState = 0;
        sendCommand(app, "TX0");
        playClip(app, "tx");
        playClip(app, "off");
    }
}

void toggleTune(App& app) {
    playClip(app, "tune");
    if (app.tuneActive != 0) {
        tuneOff(app);
        return;
    }
    playClip(app, "on");
    app.tuneActive = 1;
    if (app.tunerMode == 0 || app.tunerMode == 2) {
        if (app.frequencyHz > kTunerLimitHz) {
            playClip(app, "atu");
            playClip(app, "na");
            app.tunerMode = 3;
        } else {
            if (app.tunerArmed == 0) {
                sendCommand(app, "AC100");
                app.tunerArmed = 1;
            }
            sendCommand(app, "AC103");
            app.pollTick = 0;
            for (int i = 0; i < 6; ++i) playClip(app, "beep");
            playClip(app, "ok");
            if (app.tunerMode == 0) {
                // The tuner has done the work; no carrier is needed.
                playClip(app, "tune");
                tuneOff(app);
                return;
            }
        }
    }
    startCarrier(app);
}

void stepTuner(App& app) {
    app.tunerArmed = 0;
    playClip(app, "tuner");
    if (app.tunerMode == 1) {
        sendCommand(app, "AC100");
        playClip(app, "on");
        app.tunerMode = 0;
    } else if (app.tunerMode == 0) {
        sendCommand(app, "AC100");
        playClip(app, "both");
        app.tunerMode = 2;
    } else {
        sendCommand(app, "AC000");
        playClip(app, "off");
        app.tunerMode = 1;
    }
}

}  // namespace quorvel
