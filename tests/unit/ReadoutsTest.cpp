// Spoken read-outs: the frequency recipe with its prefixes, mode, filter width, power,
// band, ALC and keyer speed, and the keyer speed command.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/Readouts.h"
#include "support/TestApp.h"

namespace quorvel::test {
namespace {

using Clips = std::vector<std::string>;

// Leading spaces are ignored and trailing zeros of the six decimals are dropped, taking the point
// with them when all six are zero: "145.500000" speaks 1 4 5 point 5, while "145.000000" speaks
// only 1 4 5. A frequency below 1 MHz starts with the point, and an empty text speaks "nc" alone.
TEST(FrequencyReadout, Recipe) {
    struct Case {
        const char* text;
        Clips heard;
    };
    const Case cases[] = {
        {" 14.074000", {"1", "4", "point", "0", "7", "4", "mhz"}},
        {"14.074000", {"1", "4", "point", "0", "7", "4", "mhz"}},
        {"  7.100000", {"7", "point", "1", "mhz"}},
        {"7.100000", {"7", "point", "1", "mhz"}},
        {"145.000000", {"1", "4", "5", "mhz"}},
        {"145.500000", {"1", "4", "5", "point", "5", "mhz"}},
        {" 14.000000", {"1", "4", "mhz"}},
        {"  3.500000", {"3", "point", "5", "mhz"}},
        {" 14.074123", {"1", "4", "point", "0", "7", "4", "1", "2", "3", "mhz"}},
        {"432.100050", {"4", "3", "2", "point", "1", "0", "0", "0", "5", "mhz"}},
        {"   .136000", {"point", "1", "3", "6", "mhz"}},
        {"", {"nc"}},
    };
    for (const Case& c : cases) {
        // Each case gets its own TestApp, so the heard list starts empty.
        TestApp t;
        t.app.vfoAText = c.text;
        announceFrequencyString(t.app);
        EXPECT_EQ(t.clips.heard, c.heard) << "'" << c.text << "'";
    }
}

// The prefix depends on split, repeater and which VFO is spoken. The repeater alone says
// "repeater", and adds "tx" when speakingVfo is set. Split with speakingVfo 0 says "vfob". Split
// with speakingVfo 1 says "tx" when the repeater is on and nothing when it is off.
TEST(FrequencyReadout, Prefixes) {
    struct Case {
        int split, repeater, speakingVfo;
        Clips prefix;
    };
    const Case cases[] = {
        {0, 0, 0, {}},     {0, 1, 0, {"repeater"}}, {0, 1, 1, {"repeater", "tx"}},
        {1, 1, 1, {"tx"}}, {1, 0, 0, {"vfob"}},     {1, 0, 1, {}},
    };
    for (const Case& c : cases) {
        TestApp t;
        t.app.vfoAText = "145.000000";
        t.app.splitOn = c.split;
        t.app.repeaterOn = c.repeater;
        t.app.speakingVfoText = c.speakingVfo;
        announceFrequencyString(t.app);
        Clips expected = c.prefix;
        // The digits after the prefix are the same in every case.
        expected.insert(expected.end(), {"1", "4", "5", "mhz"});
        EXPECT_EQ(t.clips.heard, expected) << c.split << c.repeater << c.speakingVfo;
    }
}

// Stepping through channels silences both read-outs, even the "nc" that an empty frequency would
// otherwise speak.
TEST(FrequencyReadout, SilentWhileSteppingThroughChannels) {
    TestApp t;
    t.app.channelStepping = 1;
    t.app.vfoAText = "";
    announceFrequencyString(t.app);
    announceMode(t.app);
    EXPECT_TRUE(t.clips.heard.empty());
}

// Indexes 0 and 8 say nothing, index 5 speaks two clips and index 7 speaks the plain fm clip. The
// loop runs to byMode.size(), so it covers index 8, one past the last named mode.
TEST(Readouts, Mode) {
    const std::vector<Clips> byMode = {
        {},           {"lsb.wav"}, {"usb.wav"}, {"cw.wav"}, {"am.wav"}, {"fm.wav", "nar.wav"},
        {"c4fm.wav"}, {"fm.wav"},  {},
    };
    for (int mode = 0; mode < static_cast<int>(byMode.size()); ++mode) {
        TestApp t;
        t.app.modeIndex = mode;
        announceMode(t.app);
        EXPECT_EQ(t.clips.heard, byMode[static_cast<std::size_t>(mode)]) << mode;
    }
}

// A data mode a digital-mode program chose is named as the radio names it; a mode
// without a data variant is named as ever.
TEST(Readouts, DataMode) {
    // With dataMode set only indexes 1, 2 and 7 change, to datal, datau and datafm; the others
    // speak as in the Mode test, and index 0 stays silent.
    const std::vector<Clips> byMode = {
        {},           {"datal"},  {"datau"}, {"cw.wav"}, {"am.wav"}, {"fm.wav", "nar.wav"},
        {"c4fm.wav"}, {"datafm"},
    };
    for (int mode = 0; mode < static_cast<int>(byMode.size()); ++mode) {
        TestApp t;
        t.app.modeIndex = mode;
        t.app.dataMode = 1;
        announceMode(t.app);
        EXPECT_EQ(t.clips.heard, byMode[static_cast<std::size_t>(mode)]) << mode;
    }
}

// Modes 1 and 2 share the sideband widths, as index 9 in LSB and index 10 in USB show. Mode 3
// reads the CW table in hertz, with index 4 at 200 Hz and index 5 at 250 Hz.
TEST(Readouts, Width) {
    struct Case {
        int mode, width;
        Clips heard;
    };
    const Case cases[] = {
        {1, 9, {"bw", "1.wav", "point", "8.wav", "khz"}},
        {2, 10, {"bw", "1.wav", "point", "9.wav", "5.wav", "khz"}},
        {2, 11, {"bw", "2.wav", "point", "1.wav", "khz"}},
        {1, 14, {"bw", "2.wav", "point", "4.wav", "5.wav", "khz"}},
        {2, 19, {"bw", "2.wav", "point", "9.wav", "khz"}},
        {2, 20, {"bw", "3.wav", "point", "0.wav", "khz"}},
        {2, 21, {"bw", "3.wav", "point", "2.wav", "khz"}},
        {3, 1, {"bw", "5", "0", "hz"}},
        {3, 4, {"bw", "2", "0", "0", "hz"}},
        {3, 5, {"bw", "2", "5", "0", "hz"}},
        {3, 10, {"bw", "5", "0", "0", "hz"}},
        {3, 11, {"bw", "6", "0", "0", "hz"}},
        {3, 12, {"bw", "8", "0", "0", "hz"}},
    };
    for (const Case& c : cases) {
        TestApp t;
        t.app.modeIndex = c.mode;
        t.app.widthIndex = c.width;
        announceWidth(t.app);
        EXPECT_EQ(t.clips.heard, c.heard) << c.mode << " " << c.width;
    }
}

TEST(Readouts, Power) {
    // The level is spoken digit by digit with no tens words, 100 as 1 0 0, then "watts"; the clips
    // are cleared between the two read-outs, so the second check sees only its own.
    TestApp t;
    t.app.powerLevel = 100;
    announcePower(t.app);
    EXPECT_EQ(t.clips.heard, (Clips{"1", "0", "0", "watts"}));
    t.clips.clear();
    t.app.powerLevel = 5;
    announcePower(t.app);
    EXPECT_EQ(t.clips.heard, (Clips{"5", "watts"}));
}

// Bands 1 to 13 speak their wavelength and then "metres", band 14 speaks "un" alone, and any index
// outside 1 to 14 speaks nothing. One TestApp serves the out-of-range loop and is cleared each
// time.
TEST(Readouts, Band) {
    const char* clips[] = {"160", "80", "60", "40", "30", "20", "17",
                           "15",  "12", "10", "6",  "2",  "70"};
    for (int band = 1; band <= 13; ++band) {
        TestApp t;
        t.app.bandIndex = band;
        announceBand(t.app);
        EXPECT_EQ(t.clips.heard, (Clips{clips[band - 1], "metres"})) << band;
    }
    TestApp t;
    t.app.bandIndex = 14;
    announceBand(t.app);
    EXPECT_EQ(t.clips.heard, Clips{"un"});
    for (int band : {0, 15, -1}) {
        t.clips.clear();
        t.app.bandIndex = band;
        announceBand(t.app);
        EXPECT_TRUE(t.clips.heard.empty()) << band;  // no band: not even "metres"
    }
}

// micGainAdjust 1 marks the first read-out of an adjustment. It speaks "alc" before the peak
// digits, moves the state to 2 and resets pollTick to 0; after that only the digits are spoken.
TEST(Readouts, AlcSaysAlcOnlyTheFirstTime) {
    TestApp t;
    t.app.micGainAdjust = 1;
    t.app.meterPeak = 45;
    t.app.pollTick = 15;
    announceAlc(t.app);
    EXPECT_EQ(t.clips.heard, (Clips{"alc", "4", "5"}));
    EXPECT_EQ(t.app.micGainAdjust, 2);
    EXPECT_EQ(t.app.pollTick, 0);
    t.app.meterPeak = 7;
    announceAlc(t.app);
    // heardSince(3) skips the three clips of the first read-out.
    EXPECT_EQ(t.clips.heardSince(3), Clips{"7"});
    // While the adjustment opens or closes only the value is spoken.
    t.app.micGainAdjust = -1;
    t.app.meterPeak = 120;
    announceAlc(t.app);
    EXPECT_EQ(t.clips.heardSince(4), (Clips{"1", "2", "0"}));
    // A state of -1 is left as it is, unlike state 1, which moved on to 2.
    EXPECT_EQ(t.app.micGainAdjust, -1);
}

// The speed is spoken without leading zeros but sent as KS with three zero-padded digits and a
// semicolon, so 8 becomes "8 wpm" and KS008;.
TEST(Readouts, KeyerSpeed) {
    struct Case {
        int speed;
        Clips heard;
        std::string sent;
    };
    const Case cases[] = {
        {8, {"8", "wpm"}, "KS008;"},
        {10, {"1", "0", "wpm"}, "KS010;"},
        {25, {"2", "5", "wpm"}, "KS025;"},
        {60, {"6", "0", "wpm"}, "KS060;"},
    };
    for (const Case& c : cases) {
        TestApp t;
        t.app.keyerSpeed = c.speed;
        announceKeyerSpeed(t.app);
        sendKeyerSpeed(t.app);
        EXPECT_EQ(t.clips.heard, c.heard) << c.speed;
        // Exactly one command goes to the radio for each speed.
        EXPECT_EQ(t.radio.commands(), std::vector<std::string>{c.sent});
    }
}

}  // namespace
}  // namespace quorvel::test
