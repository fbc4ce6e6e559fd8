// Frequency replies: first contact, the shape check, the shown frequency with its VFO
// marker, the band record, the quit countdown and the announcement after a recall.
#include <gtest/gtest.h>

#include "commands/Frequency.h"
#include "keys/LinkReactions.h"
#include "support/BandFixtures.h"
#include "support/TestApp.h"

namespace quorvel::test {
namespace {

// Every test starts from the program's start state with running set, so the quit countdown and the
// band records can be watched. Tests drive the handler only through reply().
class FrequencyReplyTest : public ::testing::Test {
protected:
    void SetUp() override {
        setStartState(app);
        app.running = 1;
    }

    // Puts the text where a read from the radio would leave it, then hands it to the reply
    // handler. A handled reply clears catReply again.
    void reply(const std::string& text) {
        app.catReply = text;
        takeFrequencyReply(app);
    }

    TestApp t;
    App& app = t.app;
};

// With radioConnected at 0 the reply counts as first contact. The greeting speaks the start
// frequency held in vfoAText (7.100000 as "7 point 1 mhz"), not the 14.074 MHz carried by the
// reply.
TEST_F(FrequencyReplyTest, FirstReplyOnlyGreets) {
    app.radioConnected = 0;
    app.vfoAText = "7.100000";
    app.frequencyHz = 0;
    reply("FA014074000;");
    // The greeting: the start frequency, the mode, the preamp as it is put on the radio,
    // then "connected".
    const std::vector<std::string> greeting{"7",       "point",  "1",   "mhz",
                                            "lsb.wav", "preamp", "off", "connected"};
    EXPECT_EQ(t.clips.heard, greeting);
    // The only command the greeting sends is the preamp as set on the radio: PA00 for the start
    // state's preamp off.
    EXPECT_EQ(t.radio.commands(), std::vector<std::string>{"PA00;"});
    EXPECT_EQ(app.radioConnected, 1);
    EXPECT_EQ(app.frequencyHz, 0) << "the greeting reply is not otherwise used";
    EXPECT_TRUE(app.lastFreqReply.empty());
    EXPECT_EQ(app.vfoAText, "7.100000");
    // Band 6 holds the 20 m record that a 14.074 MHz reply would otherwise rebuild, so it must
    // still equal the start record.
    EXPECT_EQ(app.bandTable[6], kStartBandRecords[6]);

    reply("FA014074000;");
    EXPECT_EQ(app.frequencyHz, 14074000) << "from the second reply on it is shown";
    EXPECT_EQ(t.clips.heard, greeting) << "the greeting is not repeated";
    EXPECT_EQ(t.radio.commands(), std::vector<std::string>{"PA00;"});
}

// Each case pads the MHz part to three columns, with spaces in place of leading zeros, then a
// point and six digits. FA014074000 gives " 14.074000", and FA000136000 loses every MHz digit to
// give "   .136000". An FB reply is shown in the same place.
TEST_F(FrequencyReplyTest, ShowsTheFrequencyInTenColumns) {
    const std::pair<const char*, const char*> cases[] = {
        {"FA145500000;", "145.500000"}, {"FA014074000;", " 14.074000"},
        {"FA007074000;", "  7.074000"}, {"FA432100000;", "432.100000"},
        {"FB001900000;", "  1.900000"}, {"FA000136000;", "   .136000"},
    };
    for (auto [text, shown] : cases) {
        reply(text);
        EXPECT_EQ(app.vfoAText, shown) << text;
        // The window line at column 285, row 150 carries the ten columns followed by 13 spaces.
        EXPECT_EQ(t.window.textAt(285, 150), std::string(shown) + std::string(13, ' ')) << text;
        EXPECT_EQ(app.catReply, "") << "a handled reply is used up";
    }
    // After the loop the last case, 136 kHz, is the held frequency.
    EXPECT_EQ(app.frequencyHz, 136000);
}

// The reply is kept without its semicolon, and the A text also drops the leading F. The band
// record for 14.074 MHz (band 6) then starts with 0 and the mode digit 2, continues with A and the
// reply's nine digits, and ends with 1 for preamp 1.
TEST_F(FrequencyReplyTest, KeepsTheLastReplyOfEachVfo) {
    app.modeIndex = 2;
    app.preampSetting = 1;
    app.awaitingReply = 1;
    reply("FA014074000;");
    EXPECT_EQ(app.lastFreqReply, "FA014074000");
    EXPECT_EQ(app.lastFreqAText, "A014074000");
    EXPECT_EQ(app.awaitingReply, 0);
    EXPECT_EQ(app.bandIndex, 6);
    EXPECT_EQ(app.bandTable[6], "02A014074000B0142000009991")
        << "the band record follows the reply";

    // An FB reply updates only the B text, yet it still sets the held frequency and the shown one.
    reply("FB014080000;");
    EXPECT_EQ(app.lastFreqAText, "A014074000");
    EXPECT_EQ(app.lastFreqBText, "B014080000");
    EXPECT_EQ(app.frequencyHz, 14080000);
    EXPECT_EQ(app.vfoAText, " 14.080000");
}

// The marker at column 80 shows B for split and R for repeater. With both on only R is drawn, and
// it is followed by three spaces instead of seven.
TEST_F(FrequencyReplyTest, MarksSplitAndRepeaterLeftOfTheFrequency) {
    struct Case {
        int split, repeater;
        const char* marker;
    };
    const Case cases[] = {
        {0, 0, "        "},
        {1, 0, "B       "},
        {1, 1, "R   "},
        {0, 1, "R       "},
    };
    for (const auto& c : cases) {
        app.splitOn = c.split;
        app.repeaterOn = c.repeater;
        reply("FA145500000;");
        EXPECT_EQ(t.window.textAt(80, 150), c.marker)
            << "split " << c.split << " repeater " << c.repeater;
    }
}

// Each string breaks the shape in one way: too few or too many digits, no semicolon, empty, no
// digits, trailing text, or a non-digit, space or sign among the digits. The last one is built
// with an explicit length of 12 so its NUL byte stays inside the string.
TEST_F(FrequencyReplyTest, IgnoresRepliesOfTheWrongShape) {
    app.frequencyHz = 7100000;
    // Noise inside the digits must not become a frequency or reach the band records.
    for (std::string bad : std::initializer_list<std::string>{
             "FA01407400;", "FA0140740000;", "FA014074000", "", "FA;", "FA014074000FA0",
             "FA0140#4000;", "FA01407400 ;", "FA+14074000;",
             std::string("FA01407\0"
                         "000;",
                         12)}) {
        reply(bad);
        EXPECT_EQ(app.frequencyHz, 7100000) << bad;
        EXPECT_TRUE(app.lastFreqReply.empty()) << bad;
        // Band 4 is the start state's band. frequencyHz was set above without moving the band
        // index, and a rejected reply must not move it either.
        EXPECT_EQ(app.bandIndex, 4) << bad;
        // No window event at all shows that a rejected reply draws nothing.
        EXPECT_TRUE(t.window.events.empty()) << bad;
    }
}

// skipFreqReply drops exactly one reply: the flag is cleared, the reply is used up, and frequency,
// band and band record stay as they were. The next reply is taken normally.
TEST_F(FrequencyReplyTest, DropsTheReplyAfterABandRecall) {
    app.skipFreqReply = 1;
    app.frequencyHz = 145000000;
    app.bandIndex = 12;
    reply("FA014074000;");
    EXPECT_EQ(app.skipFreqReply, 0);
    EXPECT_EQ(app.catReply, "");
    EXPECT_EQ(app.frequencyHz, 145000000);
    EXPECT_EQ(app.bandIndex, 12);
    EXPECT_EQ(app.bandTable[6], kStartBandRecords[6]);

    reply("FA145500000;");
    EXPECT_EQ(app.frequencyHz, 145500000);
}

// A 500 kHz reply becomes the held frequency, but the kept reply text is raised to FA001000000 and
// none of the band records 1 to 14 is touched.
TEST_F(FrequencyReplyTest, ReplyBelowOneMegahertzLeavesTheRecord) {
    app.modeIndex = 4;
    reply("FA000500000;");
    EXPECT_EQ(app.lastFreqReply, "FA001000000");
    EXPECT_EQ(app.frequencyHz, 500000);
    for (std::size_t band = 1; band <= 14; ++band)
        EXPECT_EQ(app.bandTable[band], kStartBandRecords[band]);
}

// Quit counts down over accepted replies. quitRequested goes from 1 to 2 on the first one. On the
// second, running and quitRequested drop to 0 and savmem.dat is written with that second reply in
// the band record.
TEST_F(FrequencyReplyTest, QuitEndsAtTheSecondAcceptedReply) {
    TempWorkingDir dir;
    app.modeIndex = 2;
    app.preampSetting = 1;
    app.quitRequested = 1;
    reply("FA014074000;");
    EXPECT_EQ(app.running, 1);
    EXPECT_EQ(app.quitRequested, 2);
    EXPECT_EQ(app.vfoAText, " 14.074000") << "the first reply after quit is still shown";
    EXPECT_FALSE(dir.exists("savmem.dat"));

    // A reply with no semicolon fails the shape check, so it does not advance the countdown.
    reply("FA0140");  // a partial read does not count
    EXPECT_EQ(app.running, 1);

    reply("FA014075000;");
    EXPECT_EQ(app.running, 0);
    EXPECT_EQ(app.quitRequested, 0);
    EXPECT_TRUE(dir.exists("savmem.dat"));
    EXPECT_NE(dir.read("savmem.dat").find("02A014075000B0142000009991\r\n"), std::string::npos)
        << "the last reply is in the saved band record";
}

// With announceAfterRecall set, the next reply speaks the frequency digit by digit, then the mode,
// then the preamp; preamp 1 or 2 adds its number before "on". Channel stepping silences all of it,
// and either way the flag is cleared after one reply.
TEST_F(FrequencyReplyTest, AnnouncesThePreampAfterAChannelRecall) {
    struct Case {
        int preamp, stepping;
        std::vector<std::string> clips;
    };
    // The recalled frequency and mode come first; stepping through channels mutes them too.
    const std::vector<std::string> frequencyAndMode{"1", "4", "5", "point", "5", "mhz", "lsb.wav"};
    // Builds the expected clips: the frequency and mode, then the case's preamp clips.
    auto then = [&](std::vector<std::string> preamp) {
        std::vector<std::string> clips = frequencyAndMode;
        clips.insert(clips.end(), preamp.begin(), preamp.end());
        return clips;
    };
    const Case cases[] = {
        {0, 0, then({"preamp", "off"})},
        {1, 0, then({"preamp", "1", "on"})},
        {2, 0, then({"preamp", "2", "on"})},
        {1, 1, {}},
    };
    for (const auto& c : cases) {
        t.clips.clear();
        app.announceAfterRecall = 1;
        app.preampSetting = c.preamp;
        app.channelStepping = c.stepping;
        reply("FA145500000;");
        EXPECT_EQ(t.clips.heard, c.clips) << c.preamp << " stepping " << c.stepping;
        EXPECT_EQ(app.announceAfterRecall, 0);

        t.clips.clear();
        reply("FA145500000;");
        EXPECT_TRUE(t.clips.heard.empty()) << "only once";
    }
}

}  // namespace
}  // namespace quorvel::test
