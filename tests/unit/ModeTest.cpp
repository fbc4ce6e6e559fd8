// The mode change: mode command, narrow filter, squelch query, shown name and the band
// record's frequency and mode digit.
#include <gtest/gtest.h>

#include "commands/Mode.h"
#include "support/BandFixtures.h"
#include "support/TestApp.h"

namespace quorvel::test {
namespace {

using Commands = std::vector<std::string>;

// change() sets modeIndex, runs applyMode and returns only the radio commands sent during that
// call. Tests that change mode several times therefore see each change's commands alone.
class ModeTest : public ::testing::Test {
protected:
    // Every test starts from setStartState, and the record checks compare against
    // kStartBandRecords.
    void SetUp() override { setStartState(app); }

    Commands change(int mode) {
        std::size_t before = t.radio.commandCount();
        app.modeIndex = mode;
        applyMode(app);
        return t.radio.commandsSince(before);
    }

    TestApp t;
    // app binds to a member of t, so it must be declared after t; members are initialised in
    // declaration order.
    App& app = t.app;
};

// Mode commands by index are 1 MD01, 2 MD02, 3 MD03, 4 MD05, 5 MD0B, 6 MD0H and 7 MD04. CW sends
// NA01 with cwWidth 10 and NA00 with 11, and the two FM modes, 5 and 7, add the SQ0 squelch query.
// Names are padded to different lengths so each covers the one before it.
TEST_F(ModeTest, SendsEachModeWithItsFilterAndShowsItsName) {
    struct Case {
        int mode;
        int cwWidth;
        Commands commands;
        const char* shown;
    };
    const Case cases[] = {
        {1, 11, {"MD01;", "NA00;"}, "LSB    "},  {2, 11, {"MD02;", "NA00;"}, "USB    "},
        {3, 10, {"MD03;", "NA01;"}, "CW      "}, {3, 11, {"MD03;", "NA00;"}, "CW      "},
        {4, 10, {"MD05;", "NA00;"}, "AM     "},  {5, 10, {"MD0B;", "NA00;", "SQ0;"}, "FMN     "},
        {6, 10, {"MD0H;", "NA00;"}, "C4FM  "},   {7, 10, {"MD04;", "NA00;", "SQ0;"}, "FM      "},
    };
    app.modeFromChannel = 1;  // keep the frequency: only the mode's own commands go out
    for (const auto& c : cases) {
        app.cwWidthIndex = c.cwWidth;
        app.widthIndex = 5;
        EXPECT_EQ(change(c.mode), c.commands) << c.mode << " cw width " << c.cwWidth;
        EXPECT_EQ(t.window.textAt(50, 45), c.shown) << c.mode;
    }
    EXPECT_TRUE(t.clips.heard.empty()) << "the mode change itself is silent";
    // The first two events, from the first change, set the font and then move to the name's
    // position.
    EXPECT_EQ(t.window.events[0], "font Ariel,50,700");
    EXPECT_EQ(t.window.events[1], "move 50,45");
}

// Band 6's record starts with mode digits 01 and holds 014074000 after the A. Choosing USB sends
// that frequency as FA, sends the SSB width 9 as SH0009 and rewrites the leading digits to 02,
// although frequencyHz was 14250000 before.
TEST_F(ModeTest, SideBandAndCwRestoreTheirWidthAndTheBandsFrequency) {
    app.bandIndex = 6;
    app.bandTable[6] = "01A014074000B0142000009991";
    app.ssbWidthIndex = 9;
    app.cwWidthIndex = 4;
    app.widthIndex = 17;
    app.frequencyHz = 14250000;
    EXPECT_EQ(change(2), (Commands{"MD02;", "NA00;", "FA014074000;", "SH0009;"}));
    EXPECT_EQ(app.widthIndex, 9);
    EXPECT_EQ(app.frequencyHz, 14074000);
    EXPECT_EQ(app.bandTable[6], "02A014074000B0142000009991") << "mode digit rewritten";
    EXPECT_TRUE(t.clips.heard.empty()) << "the width at its limit goes out without \"min\"";
    EXPECT_EQ(app.widthQuiet, 0)
        << "only that one width is quiet; the next width change speaks again";

    // CW restores its own width 4 and the narrow filter NA01, and rewrites the record's digits to
    // 03.
    EXPECT_EQ(change(3), (Commands{"MD03;", "NA01;", "FA014074000;", "SH0004;"}));
    EXPECT_EQ(app.widthIndex, 4);
    EXPECT_EQ(app.bandTable[6], "03A014074000B0142000009991");

    EXPECT_EQ(change(4), (Commands{"MD05;", "NA00;", "FA014074000;"})) << "AM sends no width";
    EXPECT_EQ(app.widthIndex, 4) << "AM keeps the width index";
    EXPECT_EQ(app.bandTable[6], "04A014074000B0142000009991");
}

// A stale "FA145500000;" waits on the port ahead of the SQ0 reply. The FM change must still read
// level 45 from "SQ0045;" and leave both the frequency and band 12's record as they were.
TEST_F(ModeTest, FmReadsTheSquelchAndLeavesFrequencyAndRecordAlone) {
    app.bandIndex = 12;
    app.frequencyHz = 145500000;
    t.radio.queueInput(t.radio.radioPort(), "FA145500000;");  // left over from the poll
    t.radio.answer("SQ0", "SQ0045;");
    change(7);
    EXPECT_EQ(app.squelchLevel, 45);
    EXPECT_EQ(app.scratchPos, 1);
    EXPECT_EQ(app.frequencyHz, 145500000);
    EXPECT_EQ(app.bandTable[12], kStartBandRecords[12]);

    // With no SQ0 answer, the level keeps 45 but scratchPos drops to 0.
    t.radio.forget("SQ0");
    change(5);
    EXPECT_EQ(app.squelchLevel, 45) << "no answer leaves the level";
    EXPECT_EQ(app.scratchPos, 0);
}

// With the repeater and tone entry on, OS00 and CT00 go out before the mode command. "repeater
// off" is spoken, both flags clear and toneCode returns to "999".
TEST_F(ModeTest, SwitchesRepeaterAndToneOffFirst) {
    app.bandIndex = 12;
    app.repeaterOn = 1;
    app.toneEntryActive = 1;
    app.toneCode = "012";
    EXPECT_EQ(change(5), (Commands{"OS00;", "CT00;", "MD0B;", "NA00;", "SQ0;"}));
    EXPECT_EQ(t.clips.heard, (std::vector<std::string>{"repeater", "off"}));
    EXPECT_EQ(app.repeaterOn, 0);
    EXPECT_EQ(app.toneEntryActive, 0);
    EXPECT_EQ(app.toneCode, "999");
}

// A relayed command sends only NA00 and SH0011: no MD, no FA and no record write. A channel recall
// sends MD and NA but no FA or width, keeping the recalled frequency.
TEST_F(ModeTest, RelayedModeAndRecalledChannelKeepWhatIsAlreadySet) {
    app.bandIndex = 6;
    app.relayCommandSeen = 1;
    // The relayed program tuned away from the record's frequency before it set the mode.
    app.frequencyHz = 14250000;
    EXPECT_EQ(change(3), (Commands{"NA00;", "SH0011;"}))
        << "the relayed program already set the mode and the frequency; only the filters follow";
    EXPECT_EQ(app.frequencyHz, 14250000);
    EXPECT_EQ(app.bandTable[6], kStartBandRecords[6]) << "no record write for a relayed command";

    app.relayCommandSeen = 0;
    app.modeFromChannel = 1;
    app.frequencyHz = 14123000;
    EXPECT_EQ(change(1), (Commands{"MD01;", "NA00;"}));
    EXPECT_EQ(app.frequencyHz, 14123000) << "the recalled frequency stays";
    EXPECT_EQ(app.bandTable[6], kStartBandRecords[6]);
}

// Indices 0, 8 and -1 lie outside 1–7, so no command goes out and nothing is drawn.
TEST_F(ModeTest, AModeThatDoesNotExistChangesNothing) {
    for (int mode : {0, 8, -1}) {
        EXPECT_TRUE(change(mode).empty()) << mode;
    }
    EXPECT_TRUE(t.window.events.empty());
}

}  // namespace
}  // namespace quorvel::test
