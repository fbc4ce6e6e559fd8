// The gain, power and width commands: number fields, the width limits and when the width
// speaks them.
#include <gtest/gtest.h>

#include "commands/Levels.h"
#include "support/KeyPress.h"

namespace quorvel::test {
namespace {

// Number fields are zero-padded. Mic gain gets three digits (5 gives MG005), RF gain gets three
// digits after the fixed 0, and power gets three digits after a prefix of 1 for head type 0 or 2
// for head type 1. None of these values speaks a clip.
TEST(LevelsCommands, NumberFieldsWithLeadingZeros) {
    ConnectedApp t;
    t.app.micGain = 5;
    sendMicGain(t.app);
    t.app.micGain = 100;
    sendMicGain(t.app);
    t.app.rfGain0 = 255;
    sendRfGain(t.app);
    t.app.powerHeadType = 0;
    t.app.powerLevel = 5;
    sendPower(t.app);
    t.app.powerHeadType = 1;
    t.app.powerLevel = 100;
    sendPower(t.app);
    EXPECT_EQ(t.radio.commands(), Strings({"MG005;", "MG100;", "RG0255;", "PC1005;", "PC2100;"}));
    EXPECT_TRUE(t.clips.heard.empty());

    // mark() starts a timeline that interleaves spoken clips with commands, so the test can check
    // that "min" comes before RG0000.
    t.mark();
    t.app.rfGain0 = 0;
    sendRfGain(t.app);
    EXPECT_EQ(t.timeline(), Strings({"min", "RG0000;"}));
}

// The cases show the width limits per mode: modes 1 and 2 keep 9 to 21, mode 3 keeps 1 to 12, and
// mode 6 has only the floor of 1. Reaching or passing a limit speaks "max" or "min" before the
// command, unless widthQuiet is set. The result is stored back into ssbWidthIndex for modes up to
// 2, or into cwWidthIndex for mode 3, and widthQuiet is cleared every time.
TEST(LevelsWidth, ClampsSpeaksAndKeepsTheModesIndex) {
    struct Case {
        int mode;
        int from;
        int quiet;
        Strings timeline;
        int to;
    };
    const Case cases[] = {
        {2, 25, 0, {"max", "SH0021;"}, 21},
        {1, 3, 0, {"min", "SH0009;"}, 9},
        {2, 14, 0, {"SH0014;"}, 14},
        {3, 0, 0, {"min", "SH0001;"}, 1},
        {3, 12, 0, {"max", "SH0012;"}, 12},
        {3, 15, 0, {"max", "SH0012;"}, 12},
        {2, 25, 1, {"SH0021;"}, 21},  // after a mode change: clamped but silent
        {3, 0, 1, {"SH0001;"}, 1},
        {6, 30, 0, {"SH0030;"}, 30},  // other modes: sent as it is
        {6, 1, 0, {"min", "SH0001;"}, 1},
    };
    for (const Case& c : cases) {
        ConnectedApp t;
        t.app.modeIndex = c.mode;
        t.app.widthIndex = c.from;
        t.app.widthQuiet = c.quiet;
        // 77 marks both per-mode indexes, so a write to the wrong one shows.
        t.app.ssbWidthIndex = 77;
        t.app.cwWidthIndex = 77;
        t.mark();
        sendWidth(t.app);
        EXPECT_EQ(t.timeline(), c.timeline) << c.mode << " " << c.from;
        EXPECT_EQ(t.app.widthIndex, c.to) << c.mode << " " << c.from;
        EXPECT_EQ(t.app.widthQuiet, 0);
        EXPECT_EQ(t.app.ssbWidthIndex, c.mode <= 2 ? c.to : 77) << c.mode;
        EXPECT_EQ(t.app.cwWidthIndex, c.mode == 3 ? c.to : 77) << c.mode;
    }
    // widthQuiet silences one call only: the first send at 21 is quiet, and the second speaks
    // "max".
    ConnectedApp t;  // quiet once, then speaking again
    t.app.widthIndex = 21;
    t.app.widthQuiet = 1;
    sendWidth(t.app);
    sendWidth(t.app);
    EXPECT_EQ(t.clips.heard, Strings({"max"}));
}

}  // namespace
}  // namespace quorvel::test
