// The poll cycle on a noisy line: junk bytes before the radio's answers must not hide
// them, junk must not become a frequency, and a reply cut off by the 255-byte read limit
// leaves the rest for the following reads without harm; an answer to the poll's own
// query that comes late is not passed to the program on the relay port.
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
    // 1000 bytes of answers and junk arrive unasked; reads take 255 at a time, the reply
    // ticks drain them, and afterwards the radio's answers are read as before.
    std::string burst;
    while (burst.size() < 1000) burst += std::string("FA014250000;\x00#", 14);
    burst.resize(1000);
    t.radio.queueInput(3, burst);
    for (int i = 0; i < 12; ++i) runPollCycle(app);
    EXPECT_EQ(t.radio.countPending(3), 0);
    EXPECT_EQ(app.frequencyHz, 14250000);

    t.radio.answer("FA", "FA007074000;");
    pollOnce();
    EXPECT_EQ(app.frequencyHz, 7074000);
}

TEST_F(NoisyLine, LatePollAnswerIsTheProgramsNotTheRelayedCommands) {
    // The poll's frequency answer arrives only after its reply tick found nothing (the
    // ticks queued up behind a long relay service); the next query tick forwards a relayed
    // query. The late answer is the program's; the other program gets only its own.
    app.relayPort = 4;
    t.radio.plugIn(4);
    t.radio.answer("EX010001", "EX0100015;");
    runPollCycle(app);  // "FA;" sent, the radio answers late
    runPollCycle(app);  // the reply tick finds nothing
    ASSERT_EQ(t.radio.commands(), std::vector<std::string>{"FA;"});
    t.radio.queueInput(3, "FA014074000;");
    t.radio.queueInput(4, "EX010001;");
    runPollCycle(app);
    EXPECT_EQ(t.radio.written(4), "EX0100015;");
    EXPECT_EQ(app.frequencyHz, 14074000);
    EXPECT_EQ(t.radio.commands(), (std::vector<std::string>{"FA;", "EX010001;", "SM0;"}));

    // With the poll's answer read in time, the relayed command waits only for its own.
    t.radio.answer("FA", "FA014074000;");
    t.radio.clearWritten();
    t.clips.skipDelay = false;
    runPollCycle(app);  // the reply tick reads nothing: "SM0;" is not answered
    runPollCycle(app);  // "FA;", answered at once
    runPollCycle(app);  // read
    t.radio.queueInput(4, "EX010001;");
    const std::size_t before = t.clips.heard.size();
    runPollCycle(app);
    EXPECT_EQ(t.radio.written(4), "EX0100015;");
    EXPECT_EQ(t.clips.heardSince(before), std::vector<std::string>{"delay"});
}

TEST_F(NoisyLine, PollAnswerArrivingDuringARelayedQueryIsNotPassedOn) {
    // The poll's answer comes even later: after the wait for it, during the relayed
    // query's own wait, in front of that query's answer.
    app.relayPort = 4;
    t.radio.plugIn(4);
    runPollCycle(app);  // "FA;" sent, no answer yet
    runPollCycle(app);  // the reply tick finds nothing
    int delays = 0;
    t.clips.onClip = [&](const std::string& clip) {
        // The radio answers in order: the poll's query first, then the relayed one.
        if (clip.find("delay") != std::string::npos && ++delays == 2)
            t.radio.queueInput(3, "FA014074000;EX0100015;");
    };
    t.clips.skipDelay = false;
    t.radio.queueInput(4, "EX010001;");
    runPollCycle(app);
    EXPECT_EQ(t.radio.written(4), "EX0100015;");
}

// A relayed query and the poll's frequency query both unanswered in time; the radio then
// sends `lineDuringRelay` while the program waits for the answer to the relayed "EX010001;".
class LateAnswersOnBothSides : public NoisyLine {
protected:
    void SetUp() override {
        NoisyLine::SetUp();
        app.relayPort = 4;
        t.radio.plugIn(4);
        t.clips.skipDelay = false;
        t.clips.onClip = [this](const std::string& clip) {
            if (clip.find("delay") == std::string::npos) return;
            const std::vector<std::string> sent = t.radio.commands();
            if (!sent.empty() && sent.back() == "EX010001;") t.radio.queueInput(3, lineDuringRelay);
        };
        // "ID;" is relayed and not answered in time; then the poll asks "FA;", which is
        // not answered in time either.
        t.radio.queueInput(4, "ID;");
        runPollCycle(app);
        ASSERT_EQ(t.radio.commands(), (std::vector<std::string>{"ID;", "FA;"}));
    }

    std::string lineDuringRelay;
};

TEST_F(LateAnswersOnBothSides, RelayedAnswerAloneLeavesThePollsAnswerDue) {
    // The reply tick reads only the relayed query's late answer; the poll's own comes
    // during the next relayed query's wait, and that query's answer after it.
    t.radio.queueInput(3, "ID0840;");
    runPollCycle(app);
    EXPECT_EQ(t.radio.written(4), "ID0840;");
    lineDuringRelay = "FA014074000;";
    t.radio.queueInput(4, "EX010001;");
    runPollCycle(app);
    t.radio.queueInput(3, "EX0100015;");
    runPollCycle(app);
    EXPECT_EQ(t.radio.written(4), "ID0840;EX0100015;");
}

TEST_F(LateAnswersOnBothSides, PollsAnswerBehindALateRelayedAnswerIsTakenOut) {
    runPollCycle(app);  // the reply tick finds nothing
    lineDuringRelay = "ID0840;FA014074000;EX0100015;";
    t.radio.queueInput(4, "EX010001;");
    runPollCycle(app);
    EXPECT_EQ(t.radio.written(4), "ID0840;EX0100015;");
}

TEST_F(NoisyLine, LateAnswerToARelayedQueryGoesToTheRelayNotThePoll) {
    struct Case {
        const char* name;
        std::string onLine;   // what the poll's reply tick reads
        std::string relayed;  // what the other program receives
        int frequencyHz;
    };
    // clang-format off
    const Case cases[] = {
        {"late answer, then the poll's", "ID0840;FA014074000;", "ID0840;", 14074000},
        {"late answer alone", "ID0840;", "ID0840;", 7100000},
        {"the poll's answer only", "FA014074000;", "", 14074000},
        {"late frequency answer and the poll's", "FA021000000;FA014074000;", "FA021000000;", 14074000},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestApp fresh;
        setStartState(fresh.app);
        fresh.app.frequencyHz = 7100000;
        fresh.app.relayPort = 4;
        fresh.radio.plugIn(4);
        // The relayed query is answered only after its wait: nothing for it at first.
        fresh.radio.queueInput(4, "ID;");
        runPollCycle(fresh.app);  // relays "ID;" (no answer in time), then asks "FA;"
        EXPECT_EQ(fresh.radio.written(4), "");
        fresh.radio.queueInput(3, c.onLine);
        runPollCycle(fresh.app);
        EXPECT_EQ(fresh.radio.written(4), c.relayed);
        EXPECT_EQ(fresh.app.frequencyHz, c.frequencyHz);
    }
}

}  // namespace
}  // namespace quorvel::test
