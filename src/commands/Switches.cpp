// The function switches: each speaks its short name and new state, then sends its one
// command. The preamp applies a three-way setting chosen by the caller.
#include "commands/Switches.h"

#include "core/Text.h"
#include "display/StatusDisplay.h"
#include "link/CatLink.h"
#include "link/RadioForms.h"
#include "speech/Speech.h"

namespace quorvel {

namespace {

// Speaks the name and the new state, flips the flag and sends the matching command.
// Clips end before the command goes out, so the operator hears the change first.
void flipSwitch(App& app, int& flag, const char* name, const std::string& onCommand,
                const std::string& offCommand) {
    playClip(app, name);
    if (flag != 0) {
        app.catCommand = offCommand;
        flag = 0;
        playClip(app, "off");
    } else {
        app.catCommand = onCommand;
        flag = 1;
        playClip(app, "on");
    }
    sendSwitchCommand(app);
}

}  // namespace

void sendPreamp(App& app, int previous) {
    app.preampBeforeSend = previous;
    playClip(app, "preamp");
    const int setting = app.preampSetting;
    if (app.bandIndex < 12 || app.bandIndex == 14) {
        app.catCommand = "PA0" + digits(setting, 1);
    } else if (app.bandIndex == 12) {
        app.catCommand = setting == 0 ? "PA10" : "PA11";
    } else {
        app.catCommand = setting == 0 ? "PA20" : "PA21";
    }
    sendSwitchCommand(app);
    if (setting == 0) {
        playClip(app, "off");
    } else {
        playClip(app, digits(setting, 1));
        playClip(app, "on");
    }
    drawStatus(app);
}

void toggleAttenuator(App& app) {
    if (app.bandIndex >= 12) {
        // The attenuator exists only on the HF and 6 m bands.
        playClip(app, "at");
        playClip(app, "na");
        return;
    }
    flipSwitch(app, app.attenuatorOn, "at", "RA01", "RA00");
    drawStatus(app);
}

void toggleNoiseBlanker(App& app) {
    flipSwitch(app, app.noiseBlankerOn, "nb", "NL00" + digits(app.noiseBlankerLevel, 2), "NL0000");
    if (app.noiseBlankerOn != 0) {
        app.levelTarget = 2;
    } else if (app.levelTarget == 2) {
        app.levelTarget = 0;
    }
    // The status row follows at the next redraw by another command.
}

void toggleNoiseReduction(App& app) {
    flipSwitch(app, app.noiseReductionOn, "nr", "RL0" + digits(app.noiseReductionLevel, 2),
               "RL000");
    app.levelTarget = app.noiseReductionOn != 0 ? 3 : 0;
    drawStatus(app);
}

void toggleSpeechProcessor(App& app) {
    flipSwitch(app, app.processorOn, "spc", "PR01", "PR00");
    if (app.processorOn != 0) {
        app.levelTarget = 5;
        readProcessorLevel(app);
    } else {
        app.levelTarget = 0;
    }
}

void toggleBreakIn(App& app) {
    flipSwitch(app, app.breakInOn, "bkin", "BI1", "BI0");
    drawStatus(app);
}

void toggleVox(App& app) {
    flipSwitch(app, app.voxOn, "vox", "VX1", "VX0");
    drawStatus(app);
}

void readProcessorLevel(App& app) {
    sendCommand(app, "PL");
    catDelay(app);
    readCatReply(app);
    const int p = instr(app.catReply.str(), "PL");
    if (p >= 1) app.processorLevel = toWhole(val(mid(app.catReply.str(), p + 2, 3)));
    drawStatus(app);
}

}  // namespace quorvel

namespace quorvel {

namespace {

struct SwitchForm {
    const char* on;
    const char* off;
    int AppState::*flag;
    int levelTarget;  // the level the switch chose for the level keys, 0 for none
};

}  // namespace

bool takeBackRefusedSwitch(App& app, const std::string& command) {
    std::string text = command;
    if (!text.empty() && text.back() == ';') text.pop_back();
    const std::string contourOn = radio::contourSwitch(true);
    const std::string contourOff = radio::contourSwitch(false);
    const std::string monitorOn = radio::monitorSwitch(true);
    const std::string monitorOff = radio::monitorSwitch(false);
    const SwitchForm forms[] = {
        {"RA01", "RA00", &AppState::attenuatorOn, 0},
        {"BI1", "BI0", &AppState::breakInOn, 0},
        {"VX1", "VX0", &AppState::voxOn, 0},
        {"PR01", "PR00", &AppState::processorOn, 5},
        {"BC01", "BC00", &AppState::notchOn, 0},
        {contourOn.c_str(), contourOff.c_str(), &AppState::contourOn, 4},
        {monitorOn.c_str(), monitorOff.c_str(), &AppState::monitorOn, 1},
    };
    for (const SwitchForm& form : forms) {
        const bool on = text == form.on;
        if (!on && text != form.off) continue;
        app.*form.flag = on ? 0 : 1;
        if (on && form.levelTarget != 0 && app.levelTarget == form.levelTarget) app.levelTarget = 0;
        drawStatus(app);
        return true;
    }
    // The preamp ("PA0n" on HF and 6 m, "PA1n"/"PA2n" on 2 m/70 cm): the radio kept the
    // setting it had.
    if (left(text, 2) == "PA" && text.size() == 4) {
        app.preampSetting = app.preampBeforeSend;
        drawStatus(app);
        return true;
    }
    // Noise blanker and noise reduction: "NL0000"/"RL000" off, any other level on.
    if (left(text, 4) == "NL00" && text.size() == 6) {
        app.noiseBlankerOn = text == "NL0000" ? 1 : 0;
        if (app.noiseBlankerOn == 0 && app.levelTarget == 2) app.levelTarget = 0;
        drawStatus(app);
        return true;
    }
    if (left(text, 3) == "RL0" && text.size() == 5) {
        app.noiseReductionOn = text == "RL000" ? 1 : 0;
        if (app.noiseReductionOn == 0 && app.levelTarget == 3) app.levelTarget = 0;
        drawStatus(app);
        return true;
    }
    return false;
}

}  // namespace quorvel
