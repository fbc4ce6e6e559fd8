// The read-out keys: P (power), F (frequency, or among the extended commands the
// repeater's transmit frequency or VFO A during split) and O (every function that is on).
#include "commands/BandPlan.h"
#include "commands/Readouts.h"
#include "core/Text.h"
#include "keys/CommandKeys.h"
#include "keys/ReadoutText.h"
#include "link/CatLink.h"
#include "link/RadioForms.h"
#include "link/ToneCodes.h"
#include "speech/Speech.h"

namespace quorvel {

namespace {

// The current repeater offset of bands 10-13 in Hz, signed by the shift direction; 0 on
// every other band.
int repeaterOffsetHz(App& app) {
    const RepeaterBand repeater = repeaterBand(app, app.bandIndex);
    if (!repeater.shift) return 0;
    const int hz = 1000 * toWhole(val(repeater.offset->str()));
    return *repeater.shift == "-" ? -hz : hz;
}

// Speaks a frequency other than the shown one through the frequency recipe; the VFO text
// shown elsewhere is left as it was.
void speakOtherFrequency(App& app, const std::string& bareDigits) {
    const Text shown = app.vfoAText;
    app.vfoAText = readoutFrequencyText(app.bandIndex, bareDigits);
    app.speakingVfoText = 1;
    announceFrequencyString(app);
    app.speakingVfoText = 0;
    app.vfoAText = shown;
    announceMode(app);
    app.entryMode = subMode::Idle;
}

}  // namespace

std::string readoutFrequencyText(int band, const std::string& bareDigits) {
    const int wholeDigits = band < 5 ? 1 : (band <= 11 ? 2 : 3);
    std::string text = bareDigits;
    if (len(text) > wholeDigits) text.insert(static_cast<std::size_t>(wholeDigits), ".");
    return withoutLeadingZeros(text);
}

void readPower(App& app) {
    sendCommand(app, "PC");
    catDelay(app);
    readCatReply(app);
    // Whole watts; the 10 W head gives half watts as decimals ("PC10.5").
    const radio::PowerAnswer power = radio::readPowerAnswer(app.catReply.str());
    if (power.found) app.powerLevel = power.watts;
    playClip(app, "Power");
    app.entryMode = subMode::Power;
    announcePower(app);
}

void readFrequency(App& app) {
    // Right after a frequency change the shown text may not yet be the radio's.
    if (app.pollTick == 0) return;
    if (app.entryMode == subMode::Extended && app.repeaterOn == 1) {
        const long long transmitHz =
            static_cast<long long>(app.frequencyHz) + repeaterOffsetHz(app);
        speakOtherFrequency(app, std::to_string(transmitHz));
        return;
    }
    if (app.entryMode == subMode::Extended && app.splitOn == 1) {
        const std::string vfoA = mid(bandRecord(app, app.bandIndex), 4, 9);
        playClip(app, "vfoa");
        speakOtherFrequency(app, withoutLeadingZeros(vfoA));
        return;
    }
    app.entryMode = subMode::Idle;
    app.tuneActive = 0;
    announceFrequencyString(app);
    announceMode(app);
    // A code the radio does not have is no tone, whatever the record holds.
    if (app.toneEntryActive == 1 && tone::isUsable(app.toneCode.str())) {
        playClip(app, tone::isDcs(app.toneCode.str()) ? "dcs" : "ctcss");
        playDigits(app, tone::shownDigits(app.toneCode.str()));
    }
}

void readOptions(App& app) {
    playClip(app, "options");
    auto on = [&app](std::initializer_list<std::string_view> clips) {
        for (std::string_view clip : clips) playClip(app, clip);
        playClip(app, "on");
    };
    if (app.preampSetting > 0) on({"preamp", app.preampSetting == 1 ? "1" : "2"});
    if (app.attenuatorOn == 1) on({"at"});
    if (app.noiseBlankerOn == 1) on({"nb"});
    if (app.noiseReductionOn > 0) on({"nr"});
    if (app.notchOn == 1) on({"notch"});
    if (app.contourOn > 0) on({"co"});
    if (app.processorOn == 1 && radioMode::isSideband(app.modeIndex)) on({"spc"});
    if (app.breakInOn == 1 && app.modeIndex == radioMode::Cw) on({"bkin"});
    if (app.voxOn == 1) on({"vox"});
    if (app.monitorOn == 1) on({"mon"});
    // A code the radio does not have is no tone, whatever the record holds.
    if (tone::isUsable(app.toneCode.str())) {
        playClip(app, tone::isDcs(app.toneCode.str()) ? "dcs" : "ctcss");
        playDigits(app, tone::shownDigits(app.toneCode.str()));
    }
    playClip(app, app.antennaNumber == 0 ? "ant1" : "ant2");
    playClip(app, "tuner");
    playClip(app, "is");
    if (app.tunerMode == 0) playClip(app, "on");
    if (app.tunerMode == 1) playClip(app, "off");
    if (app.tunerMode == 2) playClip(app, "both");
}

}  // namespace quorvel
