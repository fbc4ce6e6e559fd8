// Putting a frequency on the radio: the frequency command, the step to a whole kHz
// (zero key) and the end of split operation.

#include "commands/BandPlan.h"
#include "commands/Bands.h"
#include "commands/Frequency.h"
#include "core/Text.h"
#include "display/StatusDisplay.h"
#include "link/CatLink.h"
#include "link/RadioForms.h"
#include "speech/Speech.h"

namespace quorvel {

namespace {

// "FA" and the frequency in Hz as nine digits with leading zeros.
std::string frequencyCommand(int hz) {
    std::string command = "FA";
    if (hz < 100'000'000) command += "0";
    if (hz < 10'000'000) command += "0";
    command += std::to_string(hz);
    return command;
}

}  // namespace

bool isVfoText(const std::string& text) {
    return text.size() == 10 && (text[0] == 'A' || text[0] == 'B') && isDigits(mid(text, 2), 9);
}

void sendFrequency(App& app) {
    const std::string command = frequencyCommand(app.frequencyHz);
    if (len(command) < 6) return;
    sendCommand(app, command);
    followSentFrequency(app);
}

bool holdAtHighestFrequency(App& app) {
    if (app.frequencyHz <= kHighestHz) return false;
    app.frequencyHz = kHighestHz;
    playClip(app, "max");
    return true;
}

void stepFrequencyKhz(App& app) {
    const int whole = app.frequencyHz / 1000 * 1000;
    const bool usb = app.modeIndex == radioMode::Usb;
    if (whole == app.frequencyHz) {
        app.frequencyHz = usb ? whole + 1000 : whole - 1000;
    } else {
        app.frequencyHz = usb ? whole + 1000 : whole;
    }
    holdAtHighestFrequency(app);
    sendCommand(app, frequencyCommand(app.frequencyHz));
    followSentFrequency(app);
}

void splitOff(App& app) {
    app.splitOn = 0;
    sendCommand(app, radio::kSplitOff);
    const std::string saved = app.savedVfoText.str();
    // Without a saved VFO text there is no frequency to return to; a bare "F" command
    // would only puzzle the radio.
    if (!isVfoText(saved)) return;
    sendCommand(app, "F" + saved);
    followSentFrequency(app);
    if (app.relayCommandSeen == 1) return;
    // The band's record returns to simplex on the VFO A frequency saved at split-on; its
    // VFO B field, tone and preamp stay as they are.
    Text* record = bandRecordField(app, app.bandIndex);
    if (!record) return;
    std::string text = record->str();
    if (text.size() < 12) return;
    if (text[0] == '1') text[0] = '0';
    text.replace(3, 9, saved.substr(1));
    *record = text;
}

void followSelectedVfo(App& app, int vfoB) {
    app.vfoBSelected = vfoB == 1 ? 1 : 0;
    drawStatus(app);
}

void followSplit(App& app, int on) {
    if ((on == 1) == (app.splitOn == 1)) return;
    app.splitOn = on == 1 ? 1 : 0;
    if (app.splitOn == 1) app.savedVfoText = "";
    drawStatus(app);
}

void restoreBandSplit(App& app) {
    const std::string record = bandRecord(app, app.bandIndex);
    // General coverage has no split; a repeater record ("5") is simplex with a shift.
    const bool split = app.bandIndex != kGeneralCoverageBand && left(record, 1) == "1" &&
                       isVfoText(mid(record, 3, 10)) && isVfoText(mid(record, 13, 10));
    if (!split) {
        app.splitOn = 0;
        sendCommand(app, radio::kSplitOff);
        return;
    }
    app.splitOn = 1;
    app.savedVfoText = mid(record, 3, 10);
    sendCommand(app, radio::kSplitOn);
    sendCommand(app, "FB" + mid(record, 14, 9));
    playClip(app, "split");
}

}  // namespace quorvel
