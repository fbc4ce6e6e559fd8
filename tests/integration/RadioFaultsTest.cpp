// The poll cycle on a noisy line: junk bytes before the radio's answers must not hide
// them, junk must not become a frequency, and a burst longer than one read drains
// without harm.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "keys/PollCycle.h"
#include "support/BandFixtures.h"
#include "support/TestApp.h"

namespace quorvel::test {
namespace {

class NoisyLine : public ::testing::Test {
protected:
    void SetUp() override {
        setStartState(app);
        app.running = 1;
        app.frequencyHz = 7100000;
        app.pollPhase = 0;  // the next query is the frequency
        app.awaitingReply = 0;
    }

    // One query tick and its reply tick.
    void pollOnce() {
        runPollCycle(app);
        runPollCycle(app);
    }

    TestApp t;
    App& app = t.app;
};

TEST_F(NoisyLine, AnswersAreReadPastNoiseBeforeThem) {
    struct Case {
        const char* name;
        std::string reply;
        int frequencyHz;
    };
    const Case cases[] = {
        {"clean", "FA007074000;", 7074000},
        {"junk in front", std::string("\x00\x7f#FA007074000;", 15), 7074000},
        {"lower-case and escape in front", "q\x1b%FA014250000;", 14250000},
        {"a lone capital in front", "\xffZ#FA021074000;", 21074000},
        {"below 1 MHz behind junk", "##FA000500000;", 7100000},
        {"junk only", std::string("\x00\x05%q", 4), 7100000},
        {"junk inside the digits", "#FA0070#4000;", 7100000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        t.radio.answer("FA", c.reply);
        pollOnce();
        EXPECT_EQ(app.frequencyHz, c.frequencyHz);
        for (std::size_t band = 1; band <= 14; ++band) {
            const std::string record = app.bandTable[band].str();
            EXPECT_EQ(record.find_first_of("#%\x7f\x1b"), std::string::npos) << record;
        }
    }
}

TEST_F(NoisyLine, BelowOneMegahertzBehindNoiseIsRaisedAsAnyOther) {
    t.radio.answer("FA", "%%FA000500000;");
    pollOnce();
    EXPECT_EQ(app.catReply, "FA001000000");
    EXPECT_EQ(app.frequencyHz, 7100000);
}

TEST_F(NoisyLine, MeterReadingBehindNoiseReachesTheStatusRow) {
    t.radio.answer("FA", "FA007100000;");
    t.radio.answer("SM0", "\x1bq#SM0120;");
    pollOnce();
    pollOnce();
    EXPECT_EQ(app.sMeter, 120);
}

TEST_F(NoisyLine, BurstLongerThanOneReadDrainsAndPollingRecovers) {
    // 1000 bytes of answers and junk arrive unasked: reads drain them, nobody takes them
    // for an answer, and afterwards the radio's answers are read as before.
    std::string burst;
    while (burst.size() < 1000) burst += std::string("FA014250000;\x00#", 14);
    burst.resize(1000);
    t.radio.queueInput(3, burst);
    for (int i = 0; i < 12; ++i) runPollCycle(app);
    EXPECT_EQ(t.radio.countPending(3), 0);
    EXPECT_EQ(app.frequencyHz, 7100000);

    t.radio.answer("FA", "FA007074000;");
    t.radio.answer("SM0", "SM0000;");
    t.clock.ms += 2000;  // the poll's first query, drowned in the burst, has been given up
    pollOnce();
    pollOnce();
    EXPECT_EQ(app.frequencyHz, 7074000);
}

}  // namespace
}  // namespace quorvel::test
