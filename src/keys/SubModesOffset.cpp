// The standard repeater offset of the current band: read it out, or type a new sign and
// three or four digits of kHz that replace it for the rest of the run.
#include "commands/BandPlan.h"
#include "commands/Readouts.h"
#include "core/Keys.h"
#include "core/Text.h"
#include "keys/SubModes.h"
#include "speech/Speech.h"

namespace quorvel {

namespace {

// The configured shift and offset of a repeater band, or null elsewhere.
struct StandardOffset {
    Text* shift;
    Text* offset;
};

StandardOffset standardOffsetOf(App& app) {
    const RepeaterBand repeater = repeaterBand(app, app.bandIndex);
    return {repeater.defaultShift, repeater.defaultOffset};
}

void speakSignOf(App& app, const std::string& entry) {
    playClip(app, left(entry, 1) == "+" ? "plus" : "minus");
}

// Every character from `from` on, each as the clip of its name.
void speakCharactersFrom(App& app, const std::string& entry, int from) {
    for (int i = from; i <= len(entry); ++i) playClip(app, mid(entry, i, 1));
}

}  // namespace

bool readStandardOffset(App& app) {
    if (app.repeaterOn == 1) {
        playClip(app, "rio");
        app.entryMode = subMode::Idle;
        return true;
    }
    const StandardOffset standard = standardOffsetOf(app);
    if (standard.shift == nullptr) {
        // The band changed under the open entry (tuned off the repeater bands): there is
        // no standard offset to tell.
        app.offsetEntry = "";
        playClip(app, "na");
        app.entryMode = subMode::Idle;
        return false;
    }
    app.offsetEntry = *standard.shift + *standard.offset;
    const std::string entry = app.offsetEntry.str();
    announceBand(app);
    playClip(app, "std");
    speakSignOf(app, entry);
    // A leading zero of the kHz is not spoken: "0600" is six hundred.
    speakCharactersFrom(app, entry, mid(entry, 2, 1) == "0" ? 3 : 2);
    playClip(app, "khz");
    app.entryMode = subMode::Idle;
    return false;
}

bool storeStandardOffset(App& app) {
    std::string entry = app.offsetEntry.str();
    if (len(entry) < 4 || len(entry) > 5) {
        playClip(app, "ofs");
        playClip(app, "invalid");
        app.entryMode = subMode::Idle;
        return true;
    }
    const StandardOffset standard = standardOffsetOf(app);
    if (standard.shift == nullptr) {
        // Only the repeater bands keep a standard offset; confirming one elsewhere would
        // tell of a change that is not made.
        playClip(app, "na");
        app.entryMode = subMode::Idle;
        return true;
    }
    announceBand(app);
    playClip(app, "ofs");
    speakSignOf(app, entry);
    speakCharactersFrom(app, entry, 2);
    playClip(app, "khz");
    if (len(entry) == 4) entry = left(entry, 1) + "0" + mid(entry, 2);
    app.offsetEntry = entry;
    *standard.shift = left(entry, 1);
    *standard.offset = mid(entry, 2, 4);
    app.entryMode = subMode::Idle;
    return false;
}

void chooseOffsetSign(App& app) {
    if (app.keyCode == key::Plus) {
        app.offsetEntry = "+";
        playClip(app, "plus");
    } else {
        app.offsetEntry = "-";
        playClip(app, "minus");
    }
    app.entryMode = subMode::OffsetDigits;
}

}  // namespace quorvel
