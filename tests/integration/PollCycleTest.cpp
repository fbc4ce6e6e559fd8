// The poll cycle: the rhythm of queries and reply ticks in each transmit state, the
// silent S-meter row, the SWR peak with its settle count and when it is spoken, the ALC
// peak during the microphone-gain adjustment, and the relay serviced on query ticks.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "keys/PollCycle.h"
#include "link/RadioExchanges.h"
#include "support/StandardRadio.h"
#include "support/TestApp.h"

namespace quorvel::test {
namespace {

using Clips = std::vector<std::string>;

void tick(TestApp& t, int count = 1) {
    for (int i = 0; i < count; ++i) runPollCycle(t.app);
}

// The poll asked `query` on the tick before and its answer has come: the next tick is
// its reply tick.
void pollAnswerArrives(TestApp& t, const std::string& query, const std::string& answer) {
    noteSent(t.app, query, App::Party::Poll);
    t.radio.queueInput(3, answer);
    t.app.awaitingReply = 1;
}

// The poll's own queries among what was sent.
std::vector<std::string> pollQueries(const TestApp& t) {
    std::vector<std::string> polls;
    for (const std::string& c : t.radio.commands())
        if (c == "FA;" || c == "SM0;" || c == "RM6;" || c == "RM4;" || c == "TX;") polls.push_back(c);
    return polls;
}

// The radio answers the meter query with the given replies, one per query, in order, and
// says it transmits when asked.
void meterReplies(TestApp& t, const std::string& query, std::vector<std::string> replies) {
    auto queue = std::make_shared<std::deque<std::string>>(replies.begin(), replies.end());
    t.radio.answerWith([queue, query](const std::string& command) -> std::string {
        if (command == "TX") return "TX1;";
        if (command != query || queue->empty()) return "";
        std::string next = queue->front();
        queue->pop_front();
        return next;
    });
}

TEST(PollCycle, QueriesFollowTheTransmitState) {
    struct Case {
        const char* name;
        int tuneActive, txState, micGainAdjust;
        std::vector<std::string> sent;  // over eight ticks of a radio that answers
    };
    const Case cases[] = {
        {"receive", 0, 0, 0, {"FA;", "SM0;", "FA;", "SM0;"}},
        {"tune carrier", 1, 1, 0, {"RM6;", "RM6;"}},
        {"tuner only", 1, 0, 0, {"FA;", "RM6;", "FA;", "RM6;"}},
        {"transmit", 0, 11, 0, {"TX;", "RM6;", "TX;", "RM6;"}},
        {"mic gain", 0, 0, 1, {"FA;", "RM4;", "FA;", "RM4;"}},
        {"mic gain on air", 0, 10, 2, {"TX;", "RM4;", "TX;", "RM4;"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestApp t;
        t.app.tuneActive = c.tuneActive;
        t.app.txState = c.txState;
        t.app.micGainAdjust = c.micGainAdjust;
        answerLikeRadio(t.radio)->transmit = c.txState > 0 ? 1 : 0;
        tick(t, 8);
        EXPECT_EQ(pollQueries(t), c.sent);
        EXPECT_EQ(t.app.pollPhase, 0);
        EXPECT_EQ(t.app.awaitingReply, 0);
        EXPECT_EQ(t.app.pollTick, 8);
    }
}

TEST(PollCycle, QueryTickThenReplyTick) {
    TestApp t;
    tick(t);
    EXPECT_EQ(t.radio.commands(), std::vector<std::string>{"FA;"});
    EXPECT_EQ(t.app.awaitingReply, 1);
    EXPECT_EQ(t.app.pollPhase, 1);

    // No answer on the reply tick: nothing sent, the phase stays. A radio that has not
    // answered yet is not asked again until it has been silent for its patience.
    tick(t);
    EXPECT_EQ(t.radio.commandCount(), 1u);
    EXPECT_EQ(t.app.awaitingReply, 0);
    EXPECT_EQ(t.app.pollPhase, 1);
    tick(t, 2);
    EXPECT_EQ(t.radio.commandCount(), 1u);
    t.clock.ms += answerPatienceMs(t.app, t.app.commandsInFlight.front()) + 1;
    tick(t, 2);
    EXPECT_EQ(t.radio.commandsSince(1), std::vector<std::string>{"SM0;"});
}

TEST(PollCycle, PausedCycleDoesNothing) {
    TestApp t;
    t.app.pollPaused = 1;
    t.app.pollTick = 7;
    t.radio.queueInput(3, "SM0200;");
    t.app.awaitingReply = 1;
    tick(t, 5);
    EXPECT_EQ(t.app.pollTick, 7);
    EXPECT_EQ(t.app.awaitingReply, 1);
    EXPECT_EQ(t.app.sMeter, 0);
    EXPECT_EQ(t.radio.commandCount(), 0u);
}

TEST(PollCycle, TickCounterWrapsAfterTwenty) {
    TestApp t;
    t.app.pollTick = 19;
    tick(t);
    EXPECT_EQ(t.app.pollTick, 20);
    tick(t);
    EXPECT_EQ(t.app.pollTick, 0);
}

TEST(PollCycle, FrequencyBelowOneMegahertzIsTakenAsOne) {
    TestApp t;
    t.app.radioConnected = 1;
    t.radio.answer("FA", "FA000500000;");
    tick(t, 2);
    EXPECT_EQ(t.app.catReply, "FA001000000");
}

TEST(PollCycle, SMeterReplyRedrawsTheRowSilently) {
    TestApp t;
    t.app.clipFolder = "voice\\";
    t.app.pollPhase = 1;
    t.radio.answer("SM0", "SM0125;");
    tick(t, 2);
    EXPECT_EQ(t.app.sMeter, 125);
    EXPECT_TRUE(t.clips.heard.empty());
    EXPECT_EQ(t.clips.silent, (Clips{"xxs.wav", "xx9.wav"}));
    EXPECT_EQ(t.app.clipFolder, "wave\\");  // the pack's folder, not the one before
    EXPECT_EQ(t.window.textAt(750, 45), "S9" + std::string(50, ' '));
}

// A quiet screen: the reading is taken (S says it), but nothing is drawn, so a screen
// reader has nothing to read over the clips.
TEST(PollCycle, QuietScreenTakesTheSMeterWithoutDrawingIt) {
    TestApp t;
    t.app.quietScreen = true;
    t.app.pollPhase = 1;
    t.radio.answer("SM0", "SM0125;");
    tick(t, 2);
    EXPECT_EQ(t.app.sMeter, 125);
    EXPECT_TRUE(t.clips.silent.empty());
    EXPECT_TRUE(t.window.textAt(750, 45).empty());
}

TEST(PollCycle, ReplyCutShortIsNoReading) {
    TestApp t;
    t.app.sMeter = 40;
    t.app.swrPeakText = "090";
    t.app.txState = 11;
    t.radio.queueInput(3, "SM01");
    t.app.awaitingReply = 1;
    tick(t);
    EXPECT_EQ(t.app.sMeter, 40);
    t.radio.queueInput(3, "RM61");
    t.app.awaitingReply = 1;
    tick(t);
    EXPECT_EQ(t.app.swrPeakText, "090");
    EXPECT_TRUE(t.window.textAt(750, 45).empty());
}

TEST(PollCycle, SwrPeakIsKeptAfterTheSettleCount) {
    TestApp t;
    t.app.txState = 11;  // Space with swrReport 1 parked
    t.app.swrReport = 0;
    t.app.meterSettleCount = 2;
    t.app.swrPeakText = "200";  // from the last transmission
    meterReplies(t, "RM6", {"RM6120;", "RM6080;", "RM6150;", "RM6100;"});
    std::vector<std::string> peaks;
    for (int reading = 0; reading < 4; ++reading) {
        tick(t, 4);  // idle frequency tick and its reply tick, then the meter query and reply
        peaks.push_back(t.app.swrPeakText.str());
    }
    EXPECT_EQ(peaks, (std::vector<std::string>{"120", "080", "150", "150"}));
    EXPECT_EQ(t.app.meterSettleCount, 0);
    EXPECT_TRUE(t.clips.heard.empty());  // no SWR speech while swrReport is parked
}

TEST(PollCycle, SwrSpokenOnEveryReplyWhileTuning) {
    TestApp t;
    t.app.tuneActive = 1;
    t.app.txState = 1;
    t.app.swrReport = 1;
    meterReplies(t, "RM6", {"RM6057;", "RM6120;", "RM6100;"});
    tick(t, 4);
    EXPECT_EQ(t.clips.heard, (Clips{"swr", "1", "point", "1", "21"}));
    EXPECT_EQ(t.app.swrReport, 2);
    tick(t, 4);
    EXPECT_EQ(t.clips.heardSince(5), (Clips{"2", "point", "0"}));
    tick(t, 4);
    EXPECT_EQ(t.clips.heardSince(8), (Clips{"2", "point", "0"}));  // the peak of the carrier
}

TEST(PollCycle, SwrReplyAfterTheTransmitterIsOff) {
    struct Case {
        int tunerMode;
        Clips heard;
    };
    const Case cases[] = {{1, {"swr", "1", "point", "5", "21"}}, {0, {}}};
    for (const Case& c : cases) {
        TestApp t;
        t.app.tunerMode = c.tunerMode;
        t.app.swrPeakText = "150";
        pollAnswerArrives(t, "RM6;", "RM6090;");
        tick(t);
        EXPECT_EQ(t.app.swrPeakText, "090");
        EXPECT_EQ(t.clips.heard, c.heard) << c.tunerMode;
    }
}

TEST(PollCycle, AlcPeakDuringMicGainAdjustment) {
    struct Case {
        int tickBefore;
        Clips heard;
        int micGainAdjustAfter;
        int pollTickAfter;
    };
    const Case cases[] = {
        {9, {"alc", "4", "5"}, 2, 0},  // the reply tick is tick 11: spoken
        {3, {}, 1, 5},                 // tick 5: the peak is only kept
    };
    for (const Case& c : cases) {
        TestApp t;
        t.app.micGainAdjust = 1;
        t.app.meterPeak = 30;
        t.app.pollPhase = 1;
        t.app.pollTick = c.tickBefore;
        t.radio.answer("RM4", "RM4045;");
        tick(t, 2);
        EXPECT_EQ(t.radio.commands(), std::vector<std::string>{"RM4;"});
        EXPECT_EQ(t.app.meterPeak, 45);
        EXPECT_EQ(t.clips.heard, c.heard);
        EXPECT_EQ(t.app.micGainAdjust, c.micGainAdjustAfter);
        EXPECT_EQ(t.app.pollTick, c.pollTickAfter);
    }

    // A lower reading leaves the peak; no adjustment open, no reading taken.
    TestApp t;
    t.app.micGainAdjust = 2;
    t.app.meterPeak = 60;
    pollAnswerArrives(t, "RM4;", "RM4045;");
    tick(t);
    EXPECT_EQ(t.app.meterPeak, 60);
    t.app.micGainAdjust = 0;
    t.app.meterPeak = 0;
    pollAnswerArrives(t, "RM4;", "RM4045;");
    tick(t);
    EXPECT_EQ(t.app.meterPeak, 0);
    EXPECT_EQ(t.app.scratchPos, 1);  // the position of the ALC reply is left for others
}

TEST(PollCycle, RelayServicedOnEveryTickWithoutWaiting) {
    TestApp t;
    t.app.relayPort = 5;
    t.radio.plugIn(5);
    t.radio.answer("ID", "ID0840;");
    t.clips.skipDelay = false;

    t.app.awaitingReply = 1;
    t.radio.queueInput(5, "ID;");
    tick(t);  // a reply tick: the relayed command goes out, the poll asks nothing
    EXPECT_EQ(t.radio.commands(), (std::vector<std::string>{"ID;"}));
    tick(t);  // its answer goes back; the poll asks its own
    EXPECT_EQ(t.radio.written(5), "ID0840;");
    EXPECT_EQ(t.radio.commands(), (std::vector<std::string>{"ID;", "FA;"}));
    EXPECT_TRUE(t.clips.heard.empty()) << "nobody waits for the relayed answer";
}

TEST(PollCycle, BurstOnTheRelayGoesOneCommandAtATimeBesideThePoll) {
    TestApp t;
    t.app.radioConnected = 1;
    t.app.relayPort = 5;
    t.radio.plugIn(5);
    t.radio.answer("FA", "FA014250000;");
    t.radio.answer("SM0", "SM0030;");
    t.radio.answer("TX", "TX0;");
    t.clips.skipDelay = false;
    // Forty menu queries in one write, each with its own answer.
    t.radio.answerWith([](const std::string& command) -> std::string {
        if (command.rfind("EX", 0) != 0) return "";
        return command + "7;";
    });
    std::string burst;
    std::string answers;
    std::vector<std::string> relayed;
    for (int i = 0; i < 40; ++i) {
        const std::string menu = "EX01" + std::to_string(1000 + i);
        burst += menu + ";";
        answers += menu + "7;";
        relayed.push_back(menu + ";");
    }
    t.radio.queueInput(5, burst);

    std::vector<std::string> seen;
    int polls = 0;
    for (int i = 0; i < 40; ++i) {
        const bool queryTick = t.app.awaitingReply == 0;
        const std::size_t sent = t.radio.commandCount();
        tick(t);
        const std::vector<std::string> now = t.radio.commandsSince(sent);
        // One relayed command a service (the last one is answered by then), and the poll
        // keeps its rhythm beside the burst: the frequency (every fifth time with the
        // question whether the radio transmits), then the S-meter.
        ASSERT_FALSE(now.empty()) << "tick " << i;
        seen.push_back(now[0]);
        const std::vector<std::string> poll(now.begin() + 1, now.end());
        if (!queryTick) {
            EXPECT_TRUE(poll.empty()) << "tick " << i;
        } else if (polls % 2 == 0) {
            EXPECT_EQ(poll, polls % 10 == 8 ? (std::vector<std::string>{"FA;", "TX;"})
                                            : std::vector<std::string>{"FA;"});
        } else {
            EXPECT_EQ(poll, std::vector<std::string>{"SM0;"});
        }
        if (queryTick) ++polls;
    }
    tick(t);
    EXPECT_TRUE(t.clips.heard.empty()) << "no wait for a relayed answer";
    EXPECT_EQ(seen, relayed);
    EXPECT_EQ(t.radio.written(5), answers);
    EXPECT_EQ(t.app.relayBuffer, "");
}

}  // namespace
}  // namespace quorvel::test
