// The spoken frequency: the frequency text read digit by digit, with "point" and "mhz",
// trailing zeros left out, and a marker for repeater, transmit or VFO B in front.
#include <string>

#include "commands/Readouts.h"
#include "core/Text.h"
#include "link/CatLink.h"
#include "speech/Speech.h"

namespace quorvel {

namespace {

// The last position of the text that is spoken after the point: the frequency text has
// at most ten characters ("145.500000", " 14.074000").
constexpr int kLastPosition = 11;

void playPrefixes(App& app) {
    if (app.splitOn == 0 && app.repeaterOn == 1) playClip(app, "repeater");
    if (app.speakingVfoText == 1 && app.repeaterOn == 1) playClip(app, "tx");
    if (frequencyGoesToVfoB(app) && app.repeaterOn == 0 && app.speakingVfoText == 0)
        playClip(app, "vfob");
}

// One clip per character; the blanks that pad the text have no clip and stay silent.
void playCharacters(App& app, const std::string& text) {
    for (char c : text) {
        if (c != ' ') playClip(app, std::string(1, c));
    }
}

}  // namespace

void announceFrequencyString(App& app) {
    if (app.channelStepping == 1) return;
    const std::string text = app.vfoAText.str();
    if (text.empty()) {
        playClip(app, "nc");
        return;
    }
    playPrefixes(app);

    const int point = instr(text, ".");
    if (point == 0) {
        // No decimals at all: the whole text is MHz.
        playCharacters(app, text);
        playClip(app, "mhz");
        return;
    }
    playCharacters(app, left(text, point - 1));
    if (right(text, 6) == "000000") {
        playClip(app, "mhz");
        return;
    }
    playClip(app, "point");
    for (int pos = point + 1; pos <= kLastPosition; ++pos) {
        playCharacters(app, mid(text, pos, 1));
        // Stop as soon as only zeros (or nothing) are left.
        if (val(mid(text, pos + 1, kLastPosition - pos)) == 0) {
            playClip(app, "mhz");
            return;
        }
    }
    playClip(app, "mhz");
}

}  // namespace quorvel
