// The arrow keys in every selector: steps, limits, limit words and the commands sent, in
// the order they happen (commands end with ";", clips do not).
#include <gtest/gtest.h>

#include "commands/Adjust.h"
#include "support/KeyPress.h"

namespace quorvel::test {
namespace {

// One arrow press: the starting value, its direction, the value expected after it, and the clips
// and commands expected in order.
struct ArrowCase {
    int from;
    bool up;
    int to;
    Strings timeline;
};

// Runs each case on a fresh app prepared by `setUp`, with `field` the value stepped.
template <typename SetUp, typename Field>
void runArrowCases(const char* what, const std::vector<ArrowCase>& cases, SetUp setUp,
                   Field field) {
    for (const ArrowCase& c : cases) {
        // Each case gets a fresh app, so no setting carries over between cases.
        ConnectedApp t;
        setUp(t.app);
        // The value is set after `setUp`, so `setUp` cannot overwrite the starting point; `field`
        // returns a reference so this assignment reaches the app.
        field(t.app) = c.from;
        // Marking here leaves only what this one press produced in the timeline.
        t.mark();
        if (c.up) {
            adjustUp(t.app);
        } else {
            adjustDown(t.app);
        }
        EXPECT_EQ(field(t.app), c.to) << what << " from " << c.from << (c.up ? " up" : " down");
        EXPECT_EQ(t.timeline(), c.timeline)
            << what << " from " << c.from << (c.up ? " up" : " down");
    }
}

TEST(AdjustFrequency, OneKilohertzOrHalfInCwAndNothingSent) {
    // In entry mode 0 a press moves the frequency by 1000 Hz with nothing heard or sent. 1 000 500
    // stepped down would be 999 500, so it is held at 1 000 000.
    const std::vector<ArrowCase> usb = {
        {14'074'000, true, 14'075'000, {}},
        {14'074'000, false, 14'073'000, {}},
        {1'000'500, false, 1'000'000, {}},  // never below 1 MHz
    };
    runArrowCases(
        "usb", usb, [](App& a) { a.entryMode = 0; }, [](App& a) -> int& { return a.frequencyHz; });
    // Mode index 3 halves the step to 500 Hz.
    const std::vector<ArrowCase> cw = {
        {7'030'000, true, 7'030'500, {}},
        {7'030'000, false, 7'029'500, {}},
    };
    runArrowCases(
        "cw", cw, [](App& a) { a.modeIndex = 3; }, [](App& a) -> int& { return a.frequencyHz; });
}

TEST(AdjustBand, StepsWrapAndClearTheTone) {
    struct Case {
        int from;
        bool up;
        int to;
        bool general;
    };
    // Cases: 13 up wraps to 1 after "band" "un"; 1 down wraps to 13 with no such clips; 14, out of
    // range, steps down to 13.
    const Case cases[] = {
        {5, true, 6, false},   {13, true, 1, true},    {6, false, 5, false},
        {1, false, 13, false}, {14, false, 13, false},
    };
    for (const Case& c : cases) {
        ConnectedApp t;
        t.app.entryMode = 1;
        t.app.bandIndex = c.from;
        if (c.up) {
            adjustUp(t.app);
        } else {
            adjustDown(t.app);
        }
        EXPECT_EQ(t.app.bandIndex, c.to) << c.from;
        // Only the step past band 13 says "band" "un" before the band is selected.
        EXPECT_EQ(startsWith(t.clips.heard, {"band", "un"}), c.general) << c.from;
    }

    // A band step ends tone entry but sends no tone command.
    ConnectedApp t;
    t.app.entryMode = 1;
    t.app.toneEntryActive = 1;
    t.app.toneCode = "012";
    adjustUp(t.app);
    EXPECT_EQ(t.app.toneEntryActive, 0);
    EXPECT_FALSE(contains(t.radio.commands(), "CT00;"));  // cleared without a tone command
}

TEST(AdjustWidth, SidebandAndCwLimitsWithTheNarrowFilter) {
    // In entry mode 2 the sideband width runs from 9 to 21. The limit word comes before the
    // command, and the command is sent again when the press is held at the limit.
    const std::vector<ArrowCase> sideband = {
        {14, true, 15, {"SH0015;"}},        {20, true, 21, {"max", "SH0021;"}},
        {21, true, 21, {"max", "SH0021;"}}, {10, false, 9, {"min", "SH0009;"}},
        {9, false, 9, {"min", "SH0009;"}},
    };
    runArrowCases(
        "usb width", sideband,
        [](App& a) {
            a.entryMode = 2;
            a.widthQuiet = 1;
        },
        [](App& a) -> int& { return a.widthIndex; });
    // The CW width runs from 1 to 12. Crossing between 10 and 11 first sends "NA00;" going up and
    // "NA01;" going down; a step such as 5 to 6 sends no NA command.
    const std::vector<ArrowCase> cw = {
        {10, true, 11, {"NA00;", "SH0011;"}},
        {11, false, 10, {"NA01;", "SH0010;"}},
        {11, true, 12, {"max", "SH0012;"}},
        {12, true, 12, {"max", "SH0012;"}},
        {2, false, 1, {"min", "SH0001;"}},
        {1, false, 1, {"min", "SH0001;"}},
        {5, true, 6, {"SH0006;"}},
    };
    runArrowCases(
        "cw width", cw,
        [](App& a) {
            a.entryMode = 2;
            a.modeIndex = 3;
        },
        [](App& a) -> int& { return a.widthIndex; });

    // The stepped index is copied into the width kept for the current mode. Changing to CW and
    // stepping down leaves the sideband's copy at 15.
    ConnectedApp t;  // the mode's own index is kept for the next mode change
    t.app.entryMode = 2;
    t.app.widthIndex = 14;
    adjustUp(t.app);
    EXPECT_EQ(t.app.ssbWidthIndex, 15);
    t.app.modeIndex = 3;
    t.app.widthIndex = 5;
    adjustDown(t.app);
    EXPECT_EQ(t.app.cwWidthIndex, 4);
    EXPECT_EQ(t.app.ssbWidthIndex, 15);
}

TEST(AdjustPower, BothPowerRangesAndTheVhfLimit) {
    // Head type 0 runs from 1 to 10 W in 1 W steps, with "PC1" and the limit word before the
    // command.
    const std::vector<ArrowCase> tenWatts = {
        {5, true, 6, {"PC1006;"}},          {9, true, 10, {"max", "PC1010;"}},
        {10, true, 10, {"max", "PC1010;"}}, {10, false, 9, {"PC1009;"}},
        {2, false, 1, {"min", "PC1001;"}},  {1, false, 1, {"min", "PC1001;"}},
    };
    runArrowCases(
        "10 W", tenWatts,
        [](App& a) {
            a.entryMode = 3;
            a.powerHeadType = 0;
        },
        [](App& a) -> int& { return a.powerLevel; });
    // Head type 1 runs from 5 to 100 with "PC2". Steps are 1 up to 10 and 10 above it, so 10 up
    // gives 20 and 20 down gives 10.
    const std::vector<ArrowCase> hundredWatts = {
        {9, true, 10, {"PC2010;"}},          {10, true, 20, {"PC2020;"}},
        {90, true, 100, {"max", "PC2100;"}}, {100, true, 100, {"max", "PC2100;"}},
        {20, false, 10, {"PC2010;"}},        {10, false, 9, {"PC2009;"}},
        {7, false, 6, {"PC2006;"}},          {6, false, 5, {"min", "PC2005;"}},
        {5, false, 5, {"min", "PC2005;"}},
    };
    runArrowCases(
        "100 W", hundredWatts,
        [](App& a) {
            a.entryMode = 3;
            a.powerHeadType = 1;
        },
        [](App& a) -> int& { return a.powerLevel; });
    // Bands 12 and 13 cap the 100 W head at 50.
    for (int band : {12, 13}) {
        const std::vector<ArrowCase> vhf = {
            {40, true, 50, {"max", "PC2050;"}},
            {50, true, 50, {"max", "PC2050;"}},
            {30, true, 40, {"PC2040;"}},
        };
        runArrowCases(
            "50 W", vhf,
            [band](App& a) {
                a.entryMode = 3;
                a.powerHeadType = 1;
                a.bandIndex = band;
            },
            [](App& a) -> int& { return a.powerLevel; });
    }
}

TEST(AdjustGain, RfAndAfGainLimits) {
    // RF gain moves by 20 within 0 to 255 and clamps at either end: 250 up gives 255 and 30 down
    // gives 0. "max" follows the command while "min" comes before it.
    const std::vector<ArrowCase> rf = {
        {250, true, 255, {"RG0255;", "max"}}, {255, true, 255, {"RG0255;", "max"}},
        {200, true, 220, {"RG0220;"}},        {30, false, 0, {"min", "RG0000;"}},
        {0, false, 0, {"min", "RG0000;"}},    {255, false, 235, {"RG0235;"}},
    };
    runArrowCases(
        "rf", rf, [](App& a) { a.entryMode = 4; }, [](App& a) -> int& { return a.rfGain0; });

    // Eleven presses run from 230 down to 30 in steps of 20. The twelfth clamps at 0 with "min"
    // first, so the default gain is one step above 230.
    ConnectedApp walk;  // from the start value down to the bottom
    walk.app.entryMode = 4;
    Strings expected;
    for (int v = 230; v >= 30; v -= 20) expected.push_back("RG0" + digits(v, 3) + ";");
    expected.push_back("min");
    expected.push_back("RG0000;");
    walk.mark();
    for (int i = 0; i < 12; ++i) adjustDown(walk.app);
    EXPECT_EQ(walk.timeline(), expected);

    // AF gain moves by 10 and tops out at 250 with "max" after the command. At the bottom it
    // clamps to 0 with no word at all.
    const std::vector<ArrowCase> af = {
        {50, true, 60, {"AG0060;"}},
        {245, true, 250, {"AG0250;", "max"}},
        {250, true, 250, {"AG0250;", "max"}},
        {5, false, 0, {"AG0000;"}},  // no limit word at the bottom
        {0, false, 0, {"AG0000;"}},
    };
    runArrowCases(
        "af", af, [](App& a) { a.entryMode = 7; }, [](App& a) -> int& { return a.afGain0; });
}

TEST(AdjustLevel, EachLevelTarget) {
    // Level target 1, the monitor, moves by 5 within 1 to 100. 5 down would be 0, so it is held at
    // 1 with "min".
    const std::vector<ArrowCase> monitor = {
        {20, true, 25, {"ML1025;"}},       {95, true, 100, {"max", "ML1100;"}},
        {10, false, 5, {"ML1005;"}},       {5, false, 1, {"min", "ML1001;"}},
        {1, false, 1, {"min", "ML1001;"}},
    };
    runArrowCases(
        "monitor", monitor,
        [](App& a) {
            a.entryMode = 10;
            a.levelTarget = 1;
        },
        [](App& a) -> int& { return a.monitorLevel; });
    // Targets 2 and 3 step by 1 within 1 to 10, with the limit word before the command.
    const std::vector<ArrowCase> blanker = {
        {5, true, 6, {"NL0006;"}},
        {9, true, 10, {"max", "NL0010;"}},
        {2, false, 1, {"min", "NL0001;"}},
    };
    runArrowCases(
        "blanker", blanker,
        [](App& a) {
            a.entryMode = 10;
            a.levelTarget = 2;
        },
        [](App& a) -> int& { return a.noiseBlankerLevel; });
    const std::vector<ArrowCase> reduction = {
        {4, true, 5, {"RL005;"}},
        {10, true, 10, {"max", "RL010;"}},
        {1, false, 1, {"min", "RL001;"}},
    };
    runArrowCases(
        "reduction", reduction,
        [](App& a) {
            a.entryMode = 10;
            a.levelTarget = 3;
        },
        [](App& a) -> int& { return a.noiseReductionLevel; });
    // Target 4, the contour, moves by 100 within 10 to 3200, with the limit word after the
    // command. 100 down would be 0 and is held at 10.
    const std::vector<ArrowCase> contour = {
        {1200, true, 1300, {"CO011300;"}},        {3100, true, 3200, {"CO013200;", "max"}},
        {3200, true, 3200, {"CO013200;", "max"}}, {100, false, 10, {"CO010010;", "min"}},
        {10, false, 10, {"CO010010;", "min"}},
    };
    runArrowCases(
        "contour", contour,
        [](App& a) {
            a.entryMode = 10;
            a.levelTarget = 4;
        },
        [](App& a) -> int& { return a.contourFrequency; });
    // Target 5, the processor level, moves by 10 within 0 to 100.
    const std::vector<ArrowCase> processor = {
        {50, true, 60, {"PL060;"}},
        {100, true, 100, {"max", "PL100;"}},
        {10, false, 0, {"min", "PL000;"}},
        {0, false, 0, {"min", "PL000;"}},
    };
    runArrowCases(
        "processor", processor,
        [](App& a) {
            a.entryMode = 10;
            a.levelTarget = 5;
        },
        [](App& a) -> int& { return a.processorLevel; });

    ConnectedApp walk;  // contour from its start value down twelve times
    walk.app.entryMode = 10;
    walk.app.levelTarget = 4;
    // Eleven presses down from the default reach 100, which puts the default at 1200, and the
    // twelfth clamps at 10.
    for (int i = 0; i < 11; ++i) adjustDown(walk.app);
    EXPECT_EQ(walk.app.contourFrequency, 100);
    walk.mark();
    adjustDown(walk.app);
    EXPECT_EQ(walk.timeline(), Strings({"CO010010;", "min"}));

    // With no level target set, the arrows change nothing, send nothing and say nothing.
    ConnectedApp none;
    none.app.entryMode = 10;
    adjustUp(none.app);
    adjustDown(none.app);
    EXPECT_TRUE(none.radio.commands().empty());
    EXPECT_TRUE(none.clips.heard.empty());
}

TEST(AdjustLevel, WidthSelectorIgnoresTheLevelTarget) {
    ConnectedApp t;
    t.app.entryMode = 2;
    t.app.levelTarget = 3;
    t.app.noiseReductionLevel = 4;
    adjustUp(t.app);
    // The default width index, one step below 15, is what gets stepped; the level target is not
    // used in entry mode 2.
    EXPECT_EQ(t.radio.commands(), Strings({"SH0015;"}));
    EXPECT_EQ(t.app.noiseReductionLevel, 4);
}

TEST(AdjustKeyerAndMic, LimitsOfKeyerSpeedAndMicrophoneGain) {
    struct KeyerCase {
        int from;
        bool up;
        int to;
        Strings heard;
    };
    // Keyer speed runs from 4 to 60 in steps of 1. Only the clips are checked here, and the only
    // ones heard are the limit words.
    const KeyerCase keyer[] = {
        {15, true, 16, {}},     {59, true, 60, {"max"}}, {60, true, 60, {"max"}},
        {5, false, 4, {"min"}}, {4, false, 4, {"min"}},
    };
    for (const KeyerCase& c : keyer) {  // the speed command itself is the keyer's
        ConnectedApp k;
        k.app.entryMode = 11;
        k.app.keyerSpeed = c.from;
        if (c.up) {
            adjustUp(k.app);
        } else {
            adjustDown(k.app);
        }
        EXPECT_EQ(k.app.keyerSpeed, c.to) << c.from;
        EXPECT_EQ(k.clips.heard, c.heard) << c.from;
    }
    // Microphone gain moves by 1 within 0 to 100. "min" is heard only when a press down starts at
    // 0; 5 down to 4 has no word.
    const std::vector<ArrowCase> mic = {
        {50, true, 51, {"MG051;"}},
        {100, true, 100, {"max", "MG100;"}},
        {5, false, 4, {"MG004;"}},
        {0, false, 0, {"min", "MG000;"}},
    };
    runArrowCases(
        "mic", mic,
        [](App& a) {
            a.entryMode = 12;
            a.meterPeak = 40;
        },
        [](App& a) -> int& { return a.micGain; });
    ConnectedApp t;
    t.app.entryMode = 12;
    t.app.meterPeak = 40;
    adjustUp(t.app);
    // Any press in the microphone selector resets the stored peak to 0.
    EXPECT_EQ(t.app.meterPeak, 0);  // the ALC peak is measured afresh
}

TEST(AdjustOtherModes, ArrowsDoNothingOutsideTheSelectors) {
    // Each of these entry modes leaves the frequency at its default of 14 074 000, sends nothing
    // and plays nothing.
    for (int mode : {5, 6, 8, 9, 13, 14, 15, 16, 17}) {
        ConnectedApp t;
        t.app.entryMode = mode;
        adjustUp(t.app);
        adjustDown(t.app);
        EXPECT_TRUE(t.radio.commands().empty()) << mode;
        EXPECT_TRUE(t.clips.heard.empty()) << mode;
        EXPECT_EQ(t.app.frequencyHz, 14'074'000) << mode;
    }
}

}  // namespace
}  // namespace quorvel::test
