// Meter announcements: the raw 0..255 meter readings of the radio turned into S-units
// with dB over S9 (shown and spoken) and into an SWR ratio with one decimal (spoken).
#include "speech/Meters.h"

#include <iterator>
#include <string>

#include "core/Text.h"
#include "speech/Speech.h"

namespace quorvel {

namespace {

struct SUnitRow {
    int top;            // highest reading of the row
    const char* clip;   // S-unit clip
    const char* shown;  // window text of readings up to S8
};

constexpr SUnitRow kSUnits[] = {
    {10, "0.wav", "S0  "}, {20, "1.wav", "S1  "},  {40, "2.wav", "S2  "},
    {54, "3.wav", "S3  "}, {68, "4.wav", "S4  "},  {82, "5.wav", "S5  "},
    {96, "6.wav", "S6  "}, {108, "7.wav", "S7  "}, {120, "8.wav", "S8  "},
};

struct OverS9Row {
    int top;
    const char* clip;
    const char* shown;
};

// There is no step between +40 and +60 dB: the meter's scale jumps there.
constexpr OverS9Row kOverS9[] = {
    {143, "5db", "+5db"},   {153, "10db", "+10db"}, {163, "15db", "+15db"}, {183, "20db", "+20db"},
    {206, "30db", "+30db"}, {247, "40db", "+40db"}, {255, "60db", "+60db"},
};

constexpr int kPlainS9Top = 131;
// The dB text is padded with blanks to this width so that no trace of an earlier, wider
// one is left on the row: the widest ("+10db") keeps two blanks after it, as the S-unit
// texts do, which also covers the wider digits of a proportional face.
constexpr int kDbTextWidth = 7;

const OverS9Row& overS9Row(int reading) {
    for (const OverS9Row& row : kOverS9) {
        if (reading <= row.top) return row;
    }
    return kOverS9[std::size(kOverS9) - 1];  // above 255: the highest row
}

// The whole-part clip and the tenths digit of an SWR meter reading.
struct SwrWords {
    const char* whole;
    int tenth;
};

SwrWords swrWords(int r) {
    if (r < 50) return {"1", 0};
    if (r < 120) return {"1", wholePart((r - 50) / 7.0)};
    if (r < 160) return {"2", wholePart((r - 120) / 10.0)};
    if (r < 180) return {"3", wholePart((r - 160) / 2.0)};
    if (r < 200) return {"4", toWhole((r - 180) / 2.5)};
    return {"gt5", 0};
}

}  // namespace

void reportSMeter(App& app) {
    Window& window = app.mainWindow;
    const int reading = app.sMeter;
    window.moveText(750, 45);
    playClip(app, "s.wav");

    if (reading <= 120) {
        const SUnitRow* row = &kSUnits[std::size(kSUnits) - 1];
        for (const SUnitRow& candidate : kSUnits) {
            if (reading <= candidate.top) {
                row = &candidate;
                break;
            }
        }
        playClip(app, row->clip);
        window.printText(std::string(row->shown) + "\r\n");
        return;
    }

    playClip(app, "9.wav");
    window.printText("S9");
    if (reading <= kPlainS9Top) {
        window.printText(spaces(50) + "\r\n");  // wipes an earlier dB text
    } else {
        const OverS9Row& row = overS9Row(reading);
        window.setFont("ARIEL", 20, 20);
        const std::string shown = row.shown;
        window.printText(shown + spaces(kDbTextWidth - len(shown)) + "\r\n");
        playClip(app, row.clip);
    }
    window.setFont("ARIEL", 50, 700);
}

void reportSwr(App& app) {
    if (app.tunerMode == 0 && app.txState == 0) return;
    const bool first = app.swrAnnounced == 0;
    if (first) playClip(app, "swr");

    const SwrWords words = swrWords(toWhole(val(app.swrPeakText.str())));
    playClip(app, words.whole);
    app.swrTenth = std::string(1, static_cast<char>('0' + words.tenth));
    playClip(app, "point");
    playClip(app, app.swrTenth.str());
    if (first) playClip(app, "21");

    app.swrAnnounced = 1;
    if (app.swrReport == 1) app.swrReport = 2;
}

}  // namespace quorvel
