// Recalling a band: the command sequence that puts the radio back on the band as its
// record left it, with mode, repeater shift and tone squelch.
#include <gtest/gtest.h>

#include <random>

#include "commands/Bands.h"
#include "commands/Frequency.h"
#include "memory/MemoryFile.h"
#include "support/BandFixtures.h"
#include "support/TestApp.h"

namespace quorvel::test {
namespace {

using Commands = std::vector<std::string>;

// Each test starts from setStartState. recall() sets the band index, runs recallBand and returns
// only the commands sent during that call, counted from the radio's command count taken just
// before it.
class BandsRecallTest : public ::testing::Test {
protected:
    void SetUp() override { setStartState(app); }

    Commands recall(int band) {
        std::size_t before = t.radio.commandCount();
        app.bandIndex = band;
        recallBand(app);
        return t.radio.commandsSince(before);
    }

    TestApp t;
    App& app = t.app;
};

TEST_F(BandsRecallTest, PutsTheRadioOnTheRecordedBand) {
    // The record is 26 characters, the length the last test requires of every record. Here the A
    // field supplies the frequency sent with FA, "999" is kept as the tone code and sends no tone
    // commands, and the final "1" becomes preamp setting 1.
    app.bandTable[6] =
        "02A014074000B014074000999"
        "1";
    // The starting mode differs from the record's mode 2, so the recall's MD02 and the width
    // commands that follow it appear in the list.
    app.modeIndex = 1;
    // Band, VFO A, then the mode with the record's frequency and the sideband width again,
    // and last the record's preamp.
    EXPECT_EQ(recall(6), (Commands{"BS005;", "FA014074000;", "MD02;", "NA00;", "FA014074000;",
                                   "SH0014;", "PA01;"}));
    EXPECT_EQ(app.bandIndex, 6);
    EXPECT_EQ(app.modeIndex, 2);
    EXPECT_EQ(app.frequencyHz, 14074000);
    EXPECT_EQ(app.vfoAText, "14.074000");
    EXPECT_EQ(app.savedVfoText, "A014074000");
    EXPECT_EQ(app.preampSetting, 1);
    EXPECT_EQ(app.toneCode, "999");
    EXPECT_EQ(app.toneEntryActive, 0);
    EXPECT_EQ(app.skipFreqReply, 1) << "the next reply may still show the band left";
    EXPECT_EQ(app.widthQuiet, 1) << "quiet again for the next width change, after the mode's width";
    EXPECT_EQ(t.clips.heard, (std::vector<std::string>{"20", "metres", "preamp", "1", "on"}))
        << "the band and the preamp; no tone, no repeater";
}

// With the start state's records, an out-of-range or edge band number is replaced: 0 becomes 13,
// 14 becomes 1, 15 becomes 14, and 4 is used as is.
TEST_F(BandsRecallTest, WrapsTheBandNumberWhenStepping) {
    struct Case {
        int asked, band;
        Commands commands;
        const char* shown;
    };
    // clang-format off
    const Case cases[] = {
        {0, 13, {"BS014;", "FA432000000;", "MD0B;", "NA00;", "SQ0;", "PA20;"}, "432.000000"},
        {14, 1, {"BS000;", "FA001900000;", "MD01;", "NA00;", "FA001900000;", "SH0014;", "PA00;"}, "1.900000"},
        {15, 14, {"BS011;", "FA009670000;", "MD05;", "NA00;", "FA009670000;", "PA00;"}, "9.670000"},
        {4, 4, {"BS003;", "FA007100000;", "MD01;", "NA00;", "FA007100000;", "SH0014;", "PA00;"}, "7.100000"},
    };
    // clang-format on
    for (const auto& c : cases) {
        // The state is not reset between cases, so each recall starts where the previous one left
        // the app; only the commands of this recall are compared.
        EXPECT_EQ(recall(c.asked), c.commands) << c.asked;
        EXPECT_EQ(app.bandIndex, c.band) << c.asked;
        EXPECT_EQ(app.vfoAText, c.shown) << c.asked;
    }
}

// Each case resets the app and clears the heard clips, so `clips` lists only what this recall
// says. The code is spoken digit by digit after "dcs" or "ctcss".
TEST_F(BandsRecallTest, SetsTheRecordedToneSquelchInFm) {
    struct Case {
        const char* code;
        const char* codeCommand;
        const char* toneMode;
        std::vector<std::string> clips;
    };
    // DCS codes go by their index in the radio's table, with the DCS tone mode.
    const Case cases[] = {
        {"612", "CN01088;", "CT03;", {"2", "metres", "dcs", "6", "1", "2", "preamp", "off"}},
        {"523", "CN01082;", "CT03;", {"2", "metres", "dcs", "5", "2", "3", "preamp", "off"}},
        {"754", "CN01103;", "CT03;", {"2", "metres", "dcs", "7", "5", "4", "preamp", "off"}},
        {"012", "CN00012;", "CT01;", {"2", "metres", "ctcss", "0", "1", "2", "preamp", "off"}},
        {"049", "CN00049;", "CT01;", {"2", "metres", "ctcss", "0", "4", "9", "preamp", "off"}},
    };
    for (const auto& c : cases) {
        setStartState(app);
        t.clips.clear();
        // The record is built from a 22-character head holding both frequencies, the case's
        // three-character code and a final "0".
        app.bandTable[12] = std::string("05A145500000B145500000") + c.code + "0";
        EXPECT_EQ(recall(12), (Commands{"BS013;", "FA145500000;", "MD0B;", "NA00;", "SQ0;",
                                        c.codeCommand, c.toneMode, "PA10;"}))
            << c.code;
        EXPECT_EQ(t.clips.heard, c.clips) << c.code;
        EXPECT_EQ(app.toneEntryActive, 1);
        EXPECT_EQ(app.toneCode, c.code);
    }
    // A DCS code the radio does not have (a record of an older file) is said to be
    // invalid and not sent; the record keeps it.
    setStartState(app);
    t.clips.clear();
    app.bandTable[12] = "05A145500000B1455000006230";
    EXPECT_EQ(recall(12), (Commands{"BS013;", "FA145500000;", "MD0B;", "NA00;", "SQ0;", "PA10;"}));
    EXPECT_EQ(t.clips.heard,
              (std::vector<std::string>{"2", "metres", "dcs", "invalid", "preamp", "off"}));
    EXPECT_EQ(app.toneEntryActive, 0);
    EXPECT_EQ(app.bandTable[12], "05A145500000B1455000006230");
}

// This covers codes "000" and "999" in FM, a real code in an SSB record, and an unreadable code.
// None of them may add CN or CT commands or leave tone entry active.
TEST_F(BandsRecallTest, NoToneCommandsWithoutAToneOrOutsideFm) {
    struct Case {
        int band;
        const char* record;
        Commands commands;
        const char* toneAfter;
    };
    // clang-format off
    const Case cases[] = {
        {12, "05A145500000B145500000" "000" "0", {"BS013;", "FA145500000;", "MD0B;", "NA00;", "SQ0;", "PA10;"}, "000"},
        {12, "05A145500000B145500000" "999" "0", {"BS013;", "FA145500000;", "MD0B;", "NA00;", "SQ0;", "PA10;"}, "999"},
        // A tone code kept in an SSB record stays in the record but is not put on the radio.
        {10, "02A028500000B028500000" "012" "1", {"BS009;", "FA028500000;", "MD02;", "NA00;", "FA028500000;", "SH0014;", "PA01;"}, "012"},
        // A record whose tone column is unreadable means no tone, not a malformed command.
        {12, "05A145500000B1455000001x0", {"BS013;", "FA145500000;", "MD0B;", "NA00;", "SQ0;", "PA10;"}, "999"},
    };
    // clang-format on
    for (const auto& c : cases) {
        setStartState(app);
        app.bandTable[static_cast<std::size_t>(c.band)] = c.record;
        EXPECT_EQ(recall(c.band), c.commands) << c.record;
        EXPECT_EQ(app.toneEntryActive, 0) << c.record;
        // The code stays as recorded, except the unreadable one, which ends as "999".
        EXPECT_EQ(app.toneCode, c.toneAfter) << c.record;
    }
}

// Split and an active tone on the band being left are ended with FT0 and CT00 before the band
// change.
TEST_F(BandsRecallTest, EndsSplitAndToneOfTheBandLeftFirst) {
    app.splitOn = 1;
    app.toneEntryActive = 1;
    app.toneCode = "012";
    app.modeIndex = 5;
    EXPECT_EQ(recall(4), (Commands{"FT0;", "CT00;", "BS003;", "FA007100000;", "MD01;", "NA00;",
                                   "FA007100000;", "SH0014;", "PA00;"}))
        << "the frequency goes to VFO A, since the radio has left split";
    EXPECT_EQ(app.splitOn, 0);
    EXPECT_EQ(app.toneEntryActive, 0);
}

// After the recall, the configured shift and offset for this band are replaced by the values
// asserted below, and the shift is switched on with the EX and OS02 commands before the preamp.
TEST_F(BandsRecallTest, SwitchesTheRepeaterShiftBackOnFromTheConfiguredOffset) {
    app.bandTable[12] =
        "55A145500000B+00001000"
        "999"
        "0";
    app.shift12 = "+";
    app.offset12 = "1000";
    EXPECT_EQ(recall(12), (Commands{"BS013;", "FA145500000;", "MD0B;", "NA00;", "SQ0;",
                                    "EX0103180012;", "OS02;", "PA10;"}));
    EXPECT_EQ(app.repeaterOn, 1);
    EXPECT_EQ(app.shift12, "-");
    EXPECT_EQ(app.offset12, "0600");
    EXPECT_EQ(t.clips.heard,
              (std::vector<std::string>{"2", "metres", "repeater", "on", "preamp", "off"}));
}

// The app starts on band 12 with the shift on; recalling band 6 sends OS00 between the frequency
// and the mode.
TEST_F(BandsRecallTest, LeavingARepeaterBandSwitchesTheShiftOff) {
    app.repeaterOn = 1;
    app.bandIndex = 12;
    // The mode change switches the shift off before it sets the mode.
    EXPECT_EQ(recall(6), (Commands{"BS005;", "FA014200000;", "OS00;", "MD02;", "NA00;",
                                   "FA014200000;", "SH0014;", "PA01;"}));
    EXPECT_EQ(app.repeaterOn, 0);
    EXPECT_EQ(t.clips.heard,
              (std::vector<std::string>{"20", "metres", "repeater", "off", "preamp", "1", "on"}));
}

// The fixed seed 5 makes every run see the same garbage. Each of 40 rounds writes a header line
// and 114 random lines of 0 to 29 characters, loads them, then recalls every band 0 to 15 with
// random split.
TEST_F(BandsRecallTest, GarbageFromFileAndRadioNeverBreaksTheRecords) {
    TempWorkingDir dir;
    std::mt19937 random(5);
    const std::string alphabet = "0123456789AB+-;59 x";
    auto garbage = [&](std::size_t length) {
        std::string text;
        for (std::size_t i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
        return text;
    };
    for (int round = 0; round < 40; ++round) {
        std::string file = "QUORVEL v3.5b 3.6a " + garbage(2) + "\r\n";
        for (int line = 0; line < 114; ++line) file += garbage(random() % 30) + "\r\n";
        dir.write("savmem.dat", file);
        setStartState(app);
        loadMemoryFile(app);
        for (int band = 0; band <= 15; ++band) {
            app.bandIndex = band;
            app.splitOn = static_cast<int>(random() % 2);
            recallBand(app);
            // Shift, split and a tone being typed as the operator may leave them.
            app.repeaterOn = static_cast<int>(random() % 2);
            app.splitOn = static_cast<int>(random() % 2);
            app.toneCode = garbage(random() % 4);
            app.catReply = "FA" + garbage(9) + ";";
            handleFrequencyReply(app);
            // The well-formed reply is from 1000000 to 450999999 Hz: the remainder runs from 0 to
            // 449999999 and the 1000000 is added to it.
            app.catReply = "FA" + digits(1000000 + random() % 450000000, 9) + ";";
            handleFrequencyReply(app);
        }
        // Only records 1 to 14 are checked; each must still be exactly 26 characters, whatever was
        // loaded or received.
        for (std::size_t band = 1; band <= 14; ++band) {
            EXPECT_EQ(app.bandTable[band].size(), 26u)
                << "round " << round << " band " << band << ": " << app.bandTable[band].str();
        }
    }
}

}  // namespace
}  // namespace quorvel::test
