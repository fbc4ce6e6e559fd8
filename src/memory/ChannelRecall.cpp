// Recalling a memory channel (key G, optional bank, slot digit) and stepping through the
// occupied channels of a bank (key U): the radio is driven to the stored state with CAT
// commands, and the next frequency reply announces where it landed.
#include <string>

#include "commands/BandPlan.h"
#include "commands/Bands.h"
#include "commands/Mode.h"
#include "commands/Repeater.h"
#include "core/Text.h"
#include "link/CatLink.h"
#include "link/RadioForms.h"
#include "memory/MemoryBank.h"
#include "speech/Speech.h"

namespace quorvel {

namespace {

// The radio has one preamp per range: HF and 6 m ("PA0", off or one of two steps), 2 m
// ("PA1") and 70 cm ("PA2"), each of these two only off or on. The channel's preamp goes to
// the one of its band.
std::string preampCommand(int band, int setting) {
    if (band == 12) return setting == 0 ? "PA10" : "PA11";
    if (band == 13) return setting == 0 ? "PA20" : "PA21";
    return "PA0" + std::to_string(setting);
}

// A repeater channel on bands 10 to 13 brings its own shift and offset: they become the
// band's current ones, and the radio's offset menu is set to them (in kHz on 10 m and
// 6 m, in 50 kHz steps on 2 m and 70 cm).
void applyChannelOffset(App& app, int band, const std::string& shift, const std::string& offset) {
    const RepeaterBand repeater = repeaterBand(app, band);
    if (!repeater.shift) return;
    *repeater.shift = shift;
    *repeater.offset = offset;
    // The record's offset is four digits, which is what the menu command takes on 10 m
    // and 6 m as it is.
    sendCommand(app, offsetMenuCommand(repeater, offset));
}

void recallSlot(App& app, int bank, int slot) {
    playClip(app, std::to_string(slot));
    app.channelBank = bank;
    app.channelSlot = slot;
    const bool inRange = bank >= 0 && bank <= 9;
    app.channelIndex = inRange ? bank * 10 + slot : 0;
    const std::string record =
        inRange ? app.channelTable[static_cast<std::size_t>(app.channelIndex)].str() : "";
    if (!isValidChannelRecord(record)) {
        playClip(app, "invalid");
        app.channelOp = 0;
        app.channelBank = 99;
        return;
    }
    const bool stepping = app.channelStepping == 1;
    app.pollTick = 0;

    // Split or simplex first, so that the frequency below goes to the right VFO; a
    // repeater channel is simplex with the shift on.
    const char kind = record[0];
    if (kind == '5') {
        app.splitOn = 0;
        app.repeaterOn = 1;
    } else {
        app.splitOn = kind - '0';
        if (kind == '1') {
            if (!stepping) playClip(app, "split");
            sendCommand(app, radio::kSplitOn);
        } else {
            sendCommand(app, radio::kSplitOff);
        }
    }

    const int band = static_cast<int>(val(mid(record, 3, 2)));
    app.bandIndex = band;
    sendBandSelect(app);

    app.savedVfoText = mid(record, 5, 10);
    sendCommand(app, "FA" + mid(record, 6, 9));
    followSentFrequency(app);
    // The mode change keeps this frequency, so the program holds it too: a key before the
    // radio's next reply steps or resends from the channel's frequency.
    app.frequencyHz = toWhole(val(mid(record, 6, 9)));

    // The mode change keeps the frequency just sent instead of the band record's.
    const int mode = record[1] - '0';
    app.modeIndex = mode;
    app.modeFromChannel = 1;
    applyMode(app);
    // Switching an active repeater shift off in the mode change also clears split; the
    // radio was told "FT1" above, so a split channel keeps it.
    if (kind == '1') app.splitOn = 1;

    if (kind == '5') {
        const std::string shift = mid(record, 16, 1);
        // The mode change switched the shift off; it goes on again here with the
        // channel's direction. The offset is only set when the radio answered the squelch
        // query of the FM mode change (its position was left in scratchPos).
        if (radioMode::isAnalogueFm(mode) && app.scratchPos > 0 && isRepeaterBand(band)) {
            applyChannelOffset(app, band, shift, mid(record, 21, 4));
        }
        app.repeaterOn = 0;
        sendCommand(app, shift == "+" ? "OS01" : "OS02");
        playClip(app, "repeater");
        playClip(app, "on");
        app.repeaterOn = 1;
    }

    app.announceAfterRecall = 1;

    app.toneCode = mid(record, 25, 3);
    if (radioMode::isAnalogueFm(app.modeIndex) && app.toneCode.str() != "999") {
        app.scratchInt = toWhole(val(app.toneCode.str()));
        app.toneEntryActive = 1;
        app.toneSendBusy = 0;
        // A code the radio does not have is said invalid and leaves no tone in use.
        sendToneSquelch(app);
    } else {
        app.toneEntryActive = 0;
        app.toneCode = "999";
        sendCommand(app, "CT00");
    }

    const char preamp = record[27];
    app.preampSetting = preamp == '1' ? 1 : preamp == '2' ? 2 : 0;
    sendCommand(app, preampCommand(app.bandIndex, app.preampSetting));

    // No confirming clip: the next frequency reply speaks frequency, mode and preamp. The
    // first reply is dropped: asked for before the recall, it may still show the frequency
    // left, which would be announced and would rewrite that band's record with the
    // channel's mode and preamp.
    app.skipFreqReply = 1;
    app.channelOp = 0;
}

}  // namespace

void recallChannel(App& app) {
    const int digit = app.keyCode - '0';
    if (digit < 0 || digit > 9) return;
    recallSlot(app, app.bankPrompt, digit);
}

void stepChannel(App& app) {
    const int bank = app.channelBank;
    if (bank < 0 || bank > 9) {
        playClip(app, "ncs");
        return;
    }
    // The next occupied slot after the one last recalled, wrapping round; the recalled
    // slot itself comes last, so a bank with one channel steps onto it again.
    const int from = app.channelSlot >= 0 && app.channelSlot <= 9 ? app.channelSlot : 0;
    int found = -1;
    for (int i = 1; i <= 10 && found < 0; ++i) {
        const int slot = (from + i) % 10;
        if (isValidChannelRecord(
                app.channelTable[static_cast<std::size_t>(bank * 10 + slot)].str()))
            found = slot;
    }
    if (found < 0) {
        playClip(app, "ncs");
        app.channelBank = 99;
        return;
    }
    app.channelSlot = found;
    playClip(app, "channel");
    app.channelOp = 2;
    app.channelStepping = 1;
    // Exactly what the slot's digit key does for a pending recall, without passing the
    // digit through the other digit entries that may be open.
    app.keyCode = '0' + found;
    recallSlot(app, bank, found);
}

}  // namespace quorvel
