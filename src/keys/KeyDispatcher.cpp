// The key dispatcher: each key press is taken once, logged, normalised, and walked
// through an ordered chain of rules. A rule either finishes the key or lets it go on to
// the next rule with the state as its action left it; the last rule resends the current
// frequency in the idle and width sub-modes.
#include "keys/KeyDispatcher.h"

#include "commands/Adjust.h"
#include "commands/Readouts.h"
#include "commands/Switches.h"
#include "keys/CommandKeys.h"
#include "keys/DigitKeys.h"
#include "keys/LinkReactions.h"
#include "keys/SubModes.h"
#include "link/CatLink.h"
#include "link/DebugLog.h"
#include "memory/MemoryBank.h"
#include "speech/Meters.h"
#include "speech/Speech.h"

namespace quorvel {

namespace {

bool isDigit(int code) {
    return code >= key::Digit0 && code <= key::Digit9;
}
bool isLetter(int code, char letter) {
    return code == key::letter(letter);
}

// The whole chain; returning from it finishes the key.
void runRules(App& app) {
    const auto is = [&app](char letter) { return isLetter(app.keyCode, letter); };
    const auto keyIs = [&app](int code) { return app.keyCode == code; };
    const auto mode = [&app](int m) { return app.entryMode == m; };

    // Refusals, then quit, which works before the radio has answered.
    if (keyIs(key::Shift)) return playClip(app, "noshift");
    if (app.tuneActive == 1 && !is('S') && !is('T')) return playClip(app, "ton");
    if (app.toneEntryActive == 1 && app.toneCode == "999" && !keyIs(key::Enter) &&
        !isDigit(app.keyCode)) {
        app.toneEntryActive = 0;
    }
    if (is('Q')) {
        playClip(app, "quit");
        if (app.radioConnected == 1) {
            // The frequency replies end the program once the transmitter is off; the
            // window handler ends it anyway if the radio has stopped answering.
            sendCommand(app, "TX0");
            app.quitRequested = 1;
            app.quitRequestedAtMs = app.clock.monotonicMs();
        } else {
            app.running = 0;
        }
        return;
    }
    if (app.radioConnected == 0) return playClip(app, "nc");
    if (app.frequencyHz == 0) return playClip(app, "nc");

    // Voice messages, band letters and the extended commands.
    if (is('R') && mode(subMode::Extended)) {
        app.entryMode = subMode::VoiceRecordArmed;
        return playClip(app, "record");
    }
    if (mode(subMode::VoiceRecording)) {
        // Any key ends a voice recording; R only ends it.
        sendCommand(app, "LM00");
        app.entryMode = subMode::Idle;
        if (is('R')) return playClip(app, "stop");
    }
    if (is('P') && mode(subMode::Extended)) {
        app.entryMode = subMode::VoicePlayArmed;
        return playClip(app, "play");
    }
    if (is('X') && mode(subMode::BandChoice)) return chooseBandByLetter(app, 11);
    if (is('X')) return toggleExtendedCommands(app);
    if (is('C') && mode(subMode::Extended)) return switchAntenna(app);
    if (app.swrAnnounced == 2 && !is('S')) {
        app.swrAnnounced = 0;
        app.entryMode = subMode::Idle;
    }
    if (is('S')) {
        if (mode(subMode::BandChoice)) return chooseBandByLetter(app, 13);
        if (app.tuneActive == 1 || app.txState > 0) return reportSwr(app);
        return reportSMeter(app);
    }
    if (is('A') && mode(subMode::Extended)) return stepAgc(app);
    if (keyIs(key::Enter) && mode(subMode::OffsetSign) && readStandardOffset(app)) return;
    if (keyIs(key::Enter) && mode(subMode::OffsetDigits) && storeStandardOffset(app)) return;
    if (is('O') && mode(subMode::Extended)) return openOffsetEntry(app);
    if ((keyIs(key::Right) || keyIs(key::Left)) &&
        (mode(subMode::AfGain) || mode(subMode::RfGain))) {
        return adjustSecondGain(app, keyIs(key::Right));
    }
    if (mode(subMode::Extended) && !is('M') && !is('F') && !is('S') && !is('X')) {
        app.entryMode = subMode::Idle;
        return;
    }

    // Keys that close what is open, and the number pad.
    if (keyIs(key::F9)) toggleMonitor(app);
    if (keyIs(key::Shift) || keyIs(key::Ctrl) || keyIs(key::Insert) || keyIs(key::LeftWindows))
        return;
    if (app.micGainAdjust > 0 && !keyIs(key::Up) && !keyIs(key::Down)) {
        closeMicGainAdjust(app);
        if (keyIs(key::F11)) return;
    }
    if (app.keyCode >= key::NumPad0 && app.keyCode <= key::NumPad9)
        app.keyCode -= key::NumPad0 - key::Digit0;
    if (keyIs(key::NumPadPoint)) app.keyCode = key::FullStop;
    if (mode(subMode::Keyer) && !is('K') && !keyIs(key::Up) && !keyIs(key::Down))
        closeKeyerSilently(app);
    if (is('T') && mode(subMode::BandChoice)) return chooseBandByLetter(app, 12);
    if (is('U') && mode(subMode::BandChoice)) return chooseBandByLetter(app, 15);
    if (is('U')) return stepChannel(app);
    app.channelStepping = 0;
    if (!is('S') && !is('F')) app.channelBank = 99;

    // Memory channels and the command keys.
    if (is('B')) {
        if (app.channelOp > 0) {
            playClip(app, "bank");
            app.bankPrompt = -1;
            return;
        }
        app.entryMode = subMode::BandChoice;
        playClip(app, "band");
        return announceBand(app);
    }
    if (app.channelOp > 0 && !isDigit(app.keyCode)) {
        app.channelOp = 0;
        app.bankPrompt = 0;
    }
    if (keyIs(key::Space)) return toggleTransmit(app);
    if (is('L')) return selectLevel(app);
    if (is('K') && toggleKeyer(app)) return;
    if (is('D') && toneEntryIsOpen(app)) return chooseDcsEntry(app);
    if (is('D')) return toggleDigitalFm(app);
    if (is('I')) return openToneEntry(app);
    if (is('H')) return playClipAsync(app, "help.wav");
    if (is('N') && app.toneEntryActive != 1) return openMenuEntry(app);
    if (keyIs(key::Enter) && mode(subMode::MenuNumber)) return finishMenuNumber(app);
    if (keyIs(key::Enter) && mode(subMode::MenuParam)) return sendMenuCommand(app);
    if (is('O')) return readOptions(app);
    if (is('C')) {
        app.channelOp = 1;
        return playClip(app, "sch");
    }
    if (is('G')) {
        app.channelOp = 2;
        return playClip(app, "gch");
    }
    if (is('A')) {
        app.entryMode = subMode::AfGain;
        return playClip(app, "af");
    }
    if (is('E')) openFrequencyEntry(app);
    if (keyIs(key::FullStop)) return frequencyEntryPoint(app);
    if (keyIs(key::Enter) && app.toneEntryActive == 1 && app.freqEntryActive == 0)
        return finishToneCode(app);
    if (keyIs(key::Enter) && app.entryNumber != 999) {
        if (app.freqEntryActive != 0) finishFrequencyEntry(app);
        return;
    }
    if (is('V')) return toggleSplit(app);
    if (is('Z')) return zeroIn(app);
    if (keyIs(key::F1)) stepPreamp(app);
    if (keyIs(key::F2)) toggleAttenuator(app);
    if (keyIs(key::F3)) toggleNoiseBlanker(app);
    if (keyIs(key::F4)) toggleNoiseReduction(app);
    if (isDigit(app.keyCode)) return handleDigitKey(app);
    if (keyIs(key::F5)) toggleNotch(app);
    if (keyIs(key::F6)) return toggleContour(app);
    if (keyIs(key::F7)) {
        if (radioMode::isSideband(app.modeIndex)) return toggleSpeechProcessor(app);
        return playClip(app, "na");
    }
    if (keyIs(key::F8)) {
        if (app.modeIndex == radioMode::Cw) {
            toggleBreakIn(app);
        } else {
            toggleVox(app);
        }
    }
    if (keyIs(key::F12)) return stepTuner(app);
    if (is('F')) return readFrequency(app);
    if (is('P')) return readPower(app);
    if (keyIs(key::F11)) return openMicGainAdjust(app);
    if (is('R')) {
        playClip(app, "rf");
        app.entryMode = subMode::RfGain;
    }
    if (is('T')) return toggleTune(app);
    if (is('W')) return selectWidth(app);
    if (mode(subMode::Extended)) return toggleFmWidth(app);  // only M is left here
    if (is('M')) return stepMode(app);
    if (keyIs(key::Up)) adjustUp(app);
    if (keyIs(key::Down)) adjustDown(app);
    if ((keyIs(key::Plus) || keyIs(key::Minus)) && mode(subMode::OffsetSign))
        return chooseOffsetSign(app);
    if ((keyIs(key::Plus) || keyIs(key::Minus)) && mode(subMode::MenuParam))
        return addMenuParamSign(app);
    if (mode(subMode::Idle) || mode(subMode::Width)) frequencyKeys(app);
}

}  // namespace

void handleKeyDown(App& app) {
    if (app.keyHeld == 1) return;  // a held key repeats its key-down; it acts once
    app.keyCode = app.msgParam;
    app.keyHeld = 1;
    app.relayCommandSeen = 0;
    if (app.keyCode == key::NumPadPlus) app.keyCode = key::Plus;
    if (app.keyCode == key::NumPadMinus) app.keyCode = key::Minus;
    if (app.debugLog == 1) writeKeyLine(app);
    app.refusedKeyCommands.clear();
    app.keyPresses += 1;
    app.handlingKey = true;
    runRules(app);
    app.handlingKey = false;
    reportRefusals(app);  // a refusal read while the key was handled, after its words
}

}  // namespace quorvel
