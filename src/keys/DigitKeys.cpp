// The digit keys: one place decides which open entry a digit belongs to (memory bank or
// slot, menu number or parameter, voice message, repeater offset, typed frequency, band
// or tone code) and stores, uses and speaks it.
#include "keys/DigitKeys.h"

#include <climits>
#include <string>

#include "commands/Bands.h"
#include "keys/MenuParamLimit.h"
#include "link/CatLink.h"
#include "memory/MemoryBank.h"
#include "speech/Speech.h"

namespace quorvel {

namespace {

void speakDigit(App& app, int digit) {
    playClip(app, std::to_string(digit));
}

// Voice messages live in the radio's memories 1 to 5.
void voiceMessage(App& app, int digit, bool record) {
    if (digit < 1 || digit > 5) {
        app.entryMode = subMode::Idle;
        playClip(app, "invalid");
        return;
    }
    speakDigit(app, digit);
    sendCommand(app, (record ? "LM0" : "PB0") + std::to_string(digit));
    if (record) {
        playClip(app, "start");
        app.entryMode = subMode::VoiceRecording;  // the next key stops the recording
    } else {
        app.entryMode = subMode::Idle;
    }
}

void frequencyDigit(App& app, int digit) {
    // Zeros in front of the MHz are not digits of it: "07.1" is 7.1 MHz.
    const bool leadingZero = digit == 0 && app.entryNumber == 0 && app.entryPointSeen == 0;
    if (app.entryPointSeen == 0 && !leadingZero) app.entryMhzDigits += 1;
    // Held at the largest whole number: anything that long is refused at Enter anyway.
    const long long next = static_cast<long long>(app.entryNumber) * 10 + digit;
    app.entryNumber = next > INT_MAX ? INT_MAX : static_cast<int>(next);
    speakDigit(app, digit);
}

void bandDigit(App& app, int digit) {
    saveBandState(app);
    app.bandIndex = digit == 0 ? 10 : digit;
    // The band's restore takes the radio out of split ("FT0") and clears the flag, as
    // every other way to another band does.
    recallBand(app);
    app.entryMode = subMode::Idle;
}

}  // namespace

void handleDigitKey(App& app) {
    if (app.keyCode < '0' || app.keyCode > '9') return;
    if (app.entryMode == subMode::Idle && app.freqEntryActive == 0 && app.channelOp == 0 &&
        app.toneEntryActive == 0) {
        return;
    }
    const int digit = app.keyCode - '0';
    const std::string digitText = std::to_string(digit);
    app.catCommand = "";

    if (app.bankPrompt == -1) {
        app.bankPrompt = digit;
        speakDigit(app, digit);
        playClip(app, "channel");
        return;
    }
    switch (app.entryMode) {
        case subMode::MenuNumber:
            app.menuNumber += digitText;
            speakDigit(app, digit);
            return;
        case subMode::MenuParam:
            if (menuParamFull(app)) {
                playClip(app, "invalid");
                return;
            }
            app.menuParam += digitText;
            speakDigit(app, digit);
            return;
        case subMode::VoiceRecordArmed:
            voiceMessage(app, digit, true);
            return;
        case subMode::VoicePlayArmed:
            voiceMessage(app, digit, false);
            return;
        case subMode::OffsetDigits:
            app.offsetEntry += digitText;
            speakDigit(app, digit);
            return;
        default:
            break;
    }
    if (app.channelOp == 1) {
        storeChannel(app);
        return;
    }
    if (app.channelOp == 2 || app.channelStepping == 1) {
        recallChannel(app);
        return;
    }
    if (app.entryMode == subMode::Idle && app.freqEntryActive == 1) {
        frequencyDigit(app, digit);
        return;
    }
    if (app.entryMode == subMode::BandChoice) {
        bandDigit(app, digit);
        return;
    }
    if (app.toneEntryActive == 1) {
        app.toneCode += digitText;
        speakDigit(app, digit);
    }
}

}  // namespace quorvel
