// The radio's frequency replies: the one place where the program learns the frequency,
// keeps the band record current, shows the frequency, greets the operator at first
// contact and finishes the shutdown the quit key started.
#include "commands/Bands.h"
#include "commands/Frequency.h"
#include "commands/Readouts.h"
#include "commands/Switches.h"
#include "core/Text.h"
#include "display/StatusDisplay.h"
#include "link/CatLink.h"
#include "speech/Speech.h"

namespace quorvel {

namespace {

// MHz, ".", six decimals, ten characters: leading zeros before the point become blanks
// so the point stays in the fourth column (" 14.074000", "  7.074000", "   .136000").
std::string displayText(const std::string& nineDigits) {
    std::string text = left(nineDigits, 3) + "." + mid(nineDigits, 4, 6);
    int zeros = 0;
    while (zeros < len(text) && text[static_cast<std::size_t>(zeros)] == '0') ++zeros;
    return spaces(zeros) + mid(text, zeros + 1);
}

void showFrequency(App& app, const std::string& text) {
    Window& window = app.mainWindow;
    window.moveText(80, 150);
    const bool vfoB = frequencyGoesToVfoB(app);
    if (vfoB && app.repeaterOn == 0) window.printText("B   \r\n");
    window.printText(app.repeaterOn == 1 ? "R   \r\n" : "    \r\n");
    if (!vfoB) window.printText("    \r\n");
    window.moveText(285, 150);
    window.printText(text + spaces(13) + "\r\n");
}

void announceRecalledChannel(App& app) {
    app.announceAfterRecall = 0;
    announceFrequencyString(app);
    announceMode(app);
    if (app.channelStepping == 1) return;
    playClip(app, "preamp");
    if (app.preampSetting == 1 || app.preampSetting == 2) {
        playClip(app, app.preampSetting == 1 ? "1" : "2");
        playClip(app, "on");
    } else {
        playClip(app, "off");
    }
}

}  // namespace

void handleFrequencyReply(App& app) {
    if (app.radioConnected == 0) {
        // First contact: the greeting speaks the start frequency, not this reply's.
        announceFrequencyString(app);
        announceMode(app);
        sendPreamp(app, app.preampSetting);
        playClip(app, "connected");
        app.radioConnected = 1;
        return;
    }

    const std::string reply = app.catReply.str();
    // Two letters, nine digits, ";": anything else (a partial read, noise on the line)
    // changes nothing, so no junk reaches the band records or the memory file.
    if (instr(reply, ";") != 12 || !isDigits(mid(reply, 3, 9), 9)) return;
    app.radioConnected = 1;

    if (app.skipFreqReply == 1) {
        // This reply may still carry the frequency of the band just left.
        app.skipFreqReply = 0;
        app.catReply = "";
        return;
    }

    app.lastFreqReply = left(reply, 11);
    const std::string nine = mid(reply, 3, 9);
    if (left(reply, 2) == "FA") app.lastFreqAText = "A" + nine;
    if (left(reply, 2) == "FB") app.lastFreqBText = "B" + nine;

    saveBandState(app);

    app.frequencyHz = toWhole(val(nine));
    const std::string text = displayText(nine);
    showFrequency(app, text);
    app.vfoAText = text;
    app.awaitingReply = 0;
    app.catReply = "";
    drawStatus(app);

    if (app.quitRequested > 0) {
        ++app.quitRequested;
        // The third one ends the program: takeFrequencyReply (keys/LinkReactions.cpp)
        // saves the memory file and ends the loop.
        if (app.quitRequested > 2) return;
    }

    if (app.announceAfterRecall == 1) announceRecalledChannel(app);
}

}  // namespace quorvel
