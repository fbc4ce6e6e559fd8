// Meter announcements: the S-meter scale with its edges and the row it draws, and the
// SWR scale with the first-report clips.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "speech/Meters.h"
#include "support/TestApp.h"

namespace quorvel::test {
namespace {

using Clips = std::vector<std::string>;

// Each reading is drawn in a fresh TestApp and checked on both the clips heard and the text at
// 750,45. The cases sit in pairs on either side of each step: 10 still gives S0 and 11 gives S1,
// and 120 gives S8 while 121 gives S9. Out-of-range readings -5 and 300 land on S0 and S9+60db.
TEST(SMeter, ScaleEdges) {
    // A plain S9 is padded with 50 spaces instead of a dB suffix, so it covers any longer "+NNdb"
    // text an earlier report left on screen.
    const std::string plainS9 = "S9" + std::string(50, ' ');
    struct Case {
        int reading;
        Clips heard;
        std::string shown;
    };
    const Case cases[] = {
        {-5, {"s.wav", "0.wav"}, "S0  "},
        {0, {"s.wav", "0.wav"}, "S0  "},
        {10, {"s.wav", "0.wav"}, "S0  "},
        {11, {"s.wav", "1.wav"}, "S1  "},
        {40, {"s.wav", "2.wav"}, "S2  "},
        {41, {"s.wav", "3.wav"}, "S3  "},
        {96, {"s.wav", "6.wav"}, "S6  "},
        {97, {"s.wav", "7.wav"}, "S7  "},
        {120, {"s.wav", "8.wav"}, "S8  "},
        {121, {"s.wav", "9.wav"}, plainS9},
        {131, {"s.wav", "9.wav"}, plainS9},
        {132, {"s.wav", "9.wav", "5db"}, "S9+5db   "},
        {143, {"s.wav", "9.wav", "5db"}, "S9+5db   "},
        {144, {"s.wav", "9.wav", "10db"}, "S9+10db  "},
        {183, {"s.wav", "9.wav", "20db"}, "S9+20db  "},
        {206, {"s.wav", "9.wav", "30db"}, "S9+30db  "},
        {207, {"s.wav", "9.wav", "40db"}, "S9+40db  "},
        {247, {"s.wav", "9.wav", "40db"}, "S9+40db  "},
        {248, {"s.wav", "9.wav", "60db"}, "S9+60db  "},
        {255, {"s.wav", "9.wav", "60db"}, "S9+60db  "},
        {300, {"s.wav", "9.wav", "60db"}, "S9+60db  "},
    };
    for (const Case& c : cases) {
        // A fresh TestApp for each case keeps clips and window text from one reading out of the
        // next one's checks.
        TestApp t;
        t.app.sMeter = c.reading;
        reportSMeter(t.app);
        // The reading is streamed into the failure message so a mismatch names its case.
        EXPECT_EQ(t.clips.heard, c.heard) << c.reading;
        EXPECT_EQ(t.window.textAt(750, 45), c.shown) << c.reading;
    }
}

// Only S9 readings touch fonts. A strong S9 prints its dB text in the small ARIEL,20,20 font and
// then restores ARIEL,50,700, and a plain S9 also ends with that restore. S1 to S8 print once with
// no font event.
TEST(SMeter, FontsAroundTheDbText) {
    TestApp strong;
    strong.app.sMeter = 170;
    reportSMeter(strong.app);
    EXPECT_EQ(strong.window.events,
              (std::vector<std::string>{"move 750,45", "print S9", "font ARIEL,20,20",
                                        "print +20db  ", "font ARIEL,50,700"}));

    TestApp plain;
    plain.app.sMeter = 125;
    reportSMeter(plain.app);
    EXPECT_EQ(plain.window.events,
              (std::vector<std::string>{"move 750,45", "print S9", "print " + std::string(50, ' '),
                                        "font ARIEL,50,700"}));

    TestApp weak;
    weak.app.sMeter = 50;
    reportSMeter(weak.app);
    EXPECT_EQ(weak.window.events, (std::vector<std::string>{"move 750,45", "print S3  "}));
}

// Two reports go to one window: 170 leaves "S9+20db  ", and 125 must then overwrite it completely.
TEST(SMeter, PlainS9WipesAnEarlierDbText) {
    TestApp t;
    t.app.sMeter = 170;
    reportSMeter(t.app);
    EXPECT_EQ(t.window.textAt(750, 45), "S9+20db  ");
    t.app.sMeter = 125;
    reportSMeter(t.app);
    EXPECT_EQ(t.window.textAt(750, 45), "S9" + std::string(50, ' '));
}

// The peak text is three digits. 049 and 050 both give 1.0, 057 gives 1.1, 119 gives 1.9, 120
// gives 2.0, 159 gives 2.3, 160 gives 3.0, 180 gives 4.0 and 199 gives 4.8. From 200 up the clip
// is "gt5" with tenth 0, and non-digit or empty text falls back to 1.0.
TEST(Swr, ScaleRows) {
    struct Case {
        const char* reading;
        std::string whole;
        std::string tenth;
    };
    const Case cases[] = {
        {"000", "1", "0"},   {"049", "1", "0"},   {"050", "1", "0"}, {"057", "1", "1"},
        {"119", "1", "9"},   {"120", "2", "0"},   {"159", "2", "3"}, {"160", "3", "0"},
        {"179", "3", "9"},   {"180", "4", "0"},   {"182", "4", "1"}, {"199", "4", "8"},
        {"200", "gt5", "0"}, {"255", "gt5", "0"}, {"abc", "1", "0"}, {"", "1", "0"},
    };
    for (const Case& c : cases) {
        TestApp t;
        // With swrAnnounced already 1 this is a later report, so only whole, "point" and tenth are
        // heard, without the "swr" and "21" frame.
        t.app.txState = 11;
        t.app.swrAnnounced = 1;
        t.app.swrPeakText = c.reading;
        reportSwr(t.app);
        EXPECT_EQ(t.clips.heard, (Clips{c.whole, "point", c.tenth})) << c.reading;
        // The tenth clip name is also kept in app.swrTenth.
        EXPECT_EQ(t.app.swrTenth, c.tenth) << c.reading;
    }
}

// 085 is spoken as 1.5. The first report, made while tuning in transmit with swrReport 1, is
// framed by "swr" and "21", sets swrAnnounced to 1 and moves swrReport to 2. The second call
// speaks the number alone.
TEST(Swr, FirstReportIsFramedAndLaterOnesAreNot) {
    TestApp t;
    t.app.tuneActive = 1;
    t.app.txState = 1;
    t.app.swrReport = 1;
    t.app.swrPeakText = "085";
    reportSwr(t.app);
    EXPECT_EQ(t.clips.heard, (Clips{"swr", "1", "point", "5", "21"}));
    EXPECT_EQ(t.app.swrAnnounced, 1);
    EXPECT_EQ(t.app.swrReport, 2);
    reportSwr(t.app);
    // heardSince(5) skips the five clips of the first report.
    EXPECT_EQ(t.clips.heardSince(5), (Clips{"1", "point", "5"}));
    EXPECT_EQ(t.app.swrReport, 2);
}

TEST(Swr, SilentInReceiveWithTheTunerOn) {
    TestApp t;
    t.app.swrPeakText = "120";
    t.app.swrReport = 1;
    // In receive, with tunerMode not set here, nothing is spoken and neither flag changes.
    reportSwr(t.app);
    EXPECT_TRUE(t.clips.heard.empty());
    EXPECT_EQ(t.app.swrAnnounced, 0);
    EXPECT_EQ(t.app.swrReport, 1);

    // Tuner off or "both": the reading is reported in receive too.
    t.app.tunerMode = 2;
    reportSwr(t.app);
    // Because swrReport is still 1, this receive report is framed as a first one; 120 reads 2.0.
    EXPECT_EQ(t.clips.heard, (Clips{"swr", "2", "point", "0", "21"}));
}

}  // namespace
}  // namespace quorvel::test
