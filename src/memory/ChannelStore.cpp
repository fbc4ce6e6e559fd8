// Storing the radio's current state into a memory channel (key C, optional bank, slot
// digit): the 28-character record is built from the band record and the live state,
// put into the table and written to the memory file at once.
#include <string>

#include "commands/BandPlan.h"
#include "core/Text.h"
#include "memory/ChannelColumns.h"
#include "memory/MemoryBank.h"
#include "memory/MemoryFile.h"
#include "speech/Speech.h"

namespace quorvel {

namespace {

using channel_columns::isVfoBColumn;

// The current shift sign and offset of a repeater band (10 to 13) as they stand in a
// record: sign, "0000", four-digit offset. Any configured direction other than "+" is
// down, and is written "-", as in the band records.
std::string repeaterOffsetField(App& app, int band) {
    const RepeaterBand repeater = repeaterBand(app, band);
    if (!repeater.shift) return "";
    const std::string sign = *repeater.shift == "+" ? "+" : "-";
    return sign + "0000" + offsetDigits(repeater.offset->str());
}

// The tone code as the record holds it: three digits, "999" for none. A code still being
// typed (the entry open, Enter not yet pressed) is not in use and is stored as no tone,
// as in the band records.
std::string toneColumn(const App& app) {
    if (app.toneEntryActive == 0) return "999";
    const std::string code = app.toneCode.str();
    return isToneCode(code) ? code : "999";
}

// The record of the current state, or empty text when the state does not make a
// complete record (a damaged band record, no VFO B frequency known in split).
std::string buildChannelRecord(App& app) {
    const int band = app.bandIndex;
    if (band < 1 || band > 14) return "";
    const std::string bandRecord = app.bandTable[static_cast<std::size_t>(band)].str();
    const std::string bandNumber = digits(band, 2);
    const std::string mode = std::to_string(app.modeIndex);
    const std::string vfoA = mid(bandRecord, 4, 9);

    std::string record;
    if (app.repeaterOn == 1) {
        // Kind "5", the mode and VFO A of the band record, then the shift and offset of a
        // repeater band. Other bands have no offset of their own: there the record keeps
        // the band record's VFO B column, so the record keeps its columns and a recall
        // reads every field from its place.
        std::string shiftField;
        if (isRepeaterBand(band)) {
            shiftField = repeaterOffsetField(app, band);
        } else {
            shiftField = mid(bandRecord, 14, 9);
            if (!isVfoBColumn(shiftField, true)) shiftField = vfoA;
            if (shiftField[0] != '+' && !isDigits(shiftField.substr(0, 1), 1)) shiftField[0] = '-';
        }
        record = "5" + mode + bandNumber + "A" + vfoA + "B" + shiftField;
    } else {
        record = std::to_string(app.splitOn) + mode + bandNumber;
        if (band == 14) {
            const std::string hz = digits(app.frequencyHz, 9);
            record += "A" + hz + "B" + hz;
        } else {
            std::string vfoB = vfoA;
            if (app.splitOn == 1) {
                // The last VFO B frequency the radio reported; right after split was
                // switched on there may be none yet, and the band record then holds the
                // one split started with.
                vfoB = mid(app.lastFreqBText.str(), 2, 9);
                if (left(app.lastFreqBText.str(), 1) != "B" || !isDigits(vfoB, 9))
                    vfoB = mid(bandRecord, 14, 9);
            }
            record += mid(bandRecord, 3, 10) + "B" + vfoB;
        }
    }
    record += toneColumn(app) + std::to_string(app.preampSetting);
    return isValidChannelRecord(record) ? record : "";
}

}  // namespace

void storeChannel(App& app) {
    const int digit = app.keyCode - '0';
    if (digit < 0 || digit > 9) return;
    playClip(app, std::to_string(digit));
    const int bank = app.bankPrompt;
    const std::string record = buildChannelRecord(app);
    if (bank < 0 || bank > 9 || record.empty()) {
        // Never store a record that a recall could not read back, and never say "ok"
        // for a store that did not happen.
        playClip(app, "invalid");
        app.channelOp = 0;
        return;
    }
    app.channelTable[static_cast<std::size_t>(bank * 10 + digit)] = record;
    saveMemoryFile(app);
    playClip(app, "ok");
    app.channelOp = 0;
}

}  // namespace quorvel
