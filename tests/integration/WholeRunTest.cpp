// A whole run in-process: configuration, set-up against a healthy radio, the message
// loop with its 50 ms timer, saving and the shutdown order.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/ExitCodes.h"
#include "app/Startup.h"
#include "support/StandardRadio.h"

namespace quorvel::test {
namespace {

const char* kConfig =
    "COM3\r\nSpeed=38400\r\nSWR 0\r\nTUN 1\r\nPWROFF 1\r\nRPT10:-100\r\nRPT11-500\r\n"
    "RPT12-600\r\nRPT13:+5000\r\nRELAY 0\r\nDEBUG 1\r\n";

// Returns the position of the first matching event, or events.size() when there is none, so an
// absent event sorts after every present one. The ordering checks below rely on this, and so does
// the timer check in the other-model test.
std::size_t indexOf(const std::vector<std::string>& events, const std::string& event) {
    return static_cast<std::size_t>(std::find(events.begin(), events.end(), event) -
                                    events.begin());
}

// Eight timer ticks and then a close are queued before the run starts. The message loop therefore
// polls a few times and then shuts down by itself, and runQuorvel returns 0.
TEST(WholeRun, StartsPollsSavesAndShutsDownInOrder) {
    TempWorkingDir dir;
    dir.write("quorvel.cfg", kConfig);
    TestApp t;
    // Cleared so that the port 3 seen later can only have come from the COM3 line of kConfig.
    t.app.comPort = 0;
    t.radio = ScriptedRadio();
    // A fresh scripted radio that answers the way the real one does.
    answerLikeRadio(t.radio);
    t.window.postTicks(8);
    t.window.post(msg::kClose);

    EXPECT_EQ(runQuorvel(t.app), 0);

    const auto& e = t.window.events;
    const auto open = indexOf(e, "open"), start = indexOf(e, "timer start 50,1"),
               stop = indexOf(e, "timer stop 1"), close = indexOf(e, "close");
    // Checked first because indexOf gives e.size() for a missing close, which would make the three
    // ordering checks meaningless.
    ASSERT_LT(close, e.size());
    EXPECT_LT(open, start);
    EXPECT_LT(start, stop);
    EXPECT_LT(stop, close);

    auto commands = t.radio.commands();
    ASSERT_GE(commands.size(), 3u);
    EXPECT_EQ(commands[0], "AI0;");  // auto information off before anything is read
    EXPECT_EQ(commands[1], "VS0;");
    EXPECT_EQ(commands[2], "ID;");
    // The fifth configuration line ends in 1, and the run ends by sending this switch-off command
    // after all polling.
    EXPECT_EQ(commands.back(), "PS0;");  // configured to switch the radio off
    // At least one frequency query proves the timer ticks reached the poll cycle.
    EXPECT_GT(std::count(commands.begin(), commands.end(), "FA;"), 0);
    EXPECT_FALSE(t.radio.isOpen(3));  // the CAT port is closed at the end

    // These four opening clips are the same ones heard in every start-up test, even when the
    // configuration file is missing.
    EXPECT_EQ(std::vector<std::string>(t.clips.heard.begin(), t.clips.heard.begin() + 4),
              (std::vector<std::string>{"ftx.wav", "3.wav", "point", "6"}));
    EXPECT_NE(std::find(t.clips.heard.begin(), t.clips.heard.end(), "connected"),
              t.clips.heard.end());

    EXPECT_TRUE(dir.exists("savmem.dat"));
    EXPECT_TRUE(dir.exists("memory.txt"));
    // With DEBUG 1 the run writes debug.dat. Its header carries the version, the clock's date and
    // time, and the port and speed read from the configuration, each line ended by CR LF. Each
    // command sent is logged as a TX= line.
    const std::string log = dir.read("debug.dat");
    EXPECT_EQ(
        log.rfind("QUORVEL 3.6a  12-12-2026   09:05:07\r\nComport= 3  Speed= 38400 Baud\r\n", 0),
        0u);
    EXPECT_NE(log.find("TX=PS0;\r\n"), std::string::npos);
}

TEST(WholeRun, RadioOfAnotherModelEndsTheRunAfterSaving) {
    TempWorkingDir dir;
    dir.write("quorvel.cfg", kConfig);
    TestApp t;
    t.app.comPort = 0;
    t.radio = ScriptedRadio();
    auto readings = answerLikeRadio(t.radio);
    // Changing the identity in the readings makes the ID reply name another model, so set-up fails
    // after the radio has answered.
    readings->id = "0999";

    EXPECT_EQ(runQuorvel(t.app), exitCode::RadioNotFound);
    // "radio not found", then which radio answered.
    const std::vector<std::string> tail(t.clips.heard.end() - 5, t.clips.heard.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"rnftx.wav", "othermod", "9", "9", "9"}));
    EXPECT_EQ(t.app.endMessage.rfind("radio not found: another radio, model 999", 0), 0u);
    // The timer start event is absent, so the run ended before the message loop was reached.
    EXPECT_EQ(indexOf(t.window.events, "timer start 50,1"), t.window.events.size());
    EXPECT_TRUE(t.window.closed);
    // Even on this early end, memories are saved, the switch-off is sent and the CAT port is
    // closed.
    EXPECT_TRUE(dir.exists("savmem.dat"));
    EXPECT_EQ(t.radio.commands().back(), "PS0;");
    EXPECT_FALSE(t.radio.isOpen(3));
}

TEST(WholeRun, SilentRadioSaysRadioNotFoundAndNoAnswer) {
    TempWorkingDir dir;
    // Only two lines, so the missing power-off line reads as 0 and no switch-off is expected.
    dir.write("quorvel.cfg", "COM3\r\nSpeed=38400\r\n");
    TestApp t;
    t.app.comPort = 0;
    t.radio = ScriptedRadio();
    t.radio.setSilent(true);
    EXPECT_EQ(runQuorvel(t.app), exitCode::RadioNotFound);
    EXPECT_EQ(t.clips.heard,
              (std::vector<std::string>{"ftx.wav", "3.wav", "point", "6", "rnftx.wav", "noans"}));
    const std::string saved = dir.read("savmem.dat");
    // The memory file is still written although the radio never answered.
    EXPECT_NE(saved.find("01A007100000B0071000009990\r\n"), std::string::npos);
}

}  // namespace
}  // namespace quorvel::test

namespace quorvel::test {
namespace {

TEST(WholeRun, LateFirstAnswerFromTheRadioIsWaitedFor) {
    TempWorkingDir dir;
    dir.write("quorvel.cfg", "COM3\r\nSpeed=38400\r\n");
    TestApp t;
    t.app.comPort = 0;
    t.radio = ScriptedRadio();
    auto readings = answerLikeRadio(t.radio);
    t.clips.missing = {"delay"};  // the fixed pause, on the fake clock
    // The radio answers "ID" only 400 ms after it was asked.
    bool asked = false;
    int64_t askedAt = 0;
    // The first ID query gets an empty reply, so the program has to keep waiting for the identity.
    t.radio.answer("ID", "");
    // Runs on every sleep of the fake clock with the running total slept. It notes the total once
    // two commands have gone out, then queues the identity reply 400 ms later. It does this only
    // while nothing is pending and no identity is known, so the reply is not queued again after it
    // is read.
    t.clock.onSleep = [&](int64_t slept) {
        if (!asked && t.radio.commands().size() >= 2) {
            asked = true;
            askedAt = slept;
        }
        if (asked && slept - askedAt >= 400 && t.radio.countPending(3) == 0 && t.app.radioId == 0) {
            t.radio.queueInput(3, "ID0840;");
        }
    };
    // Only a close is posted, so the run ends straight after set-up succeeds.
    t.window.post(msg::kClose);
    EXPECT_EQ(runQuorvel(t.app), 0);
    // The late reply was read, no radio-not-found clip was played, and the message loop with its
    // timer was reached.
    EXPECT_EQ(t.app.radioId, 840);
    EXPECT_EQ(std::find(t.clips.heard.begin(), t.clips.heard.end(), "rnftx.wav"),
              t.clips.heard.end());
    EXPECT_NE(std::find(t.window.events.begin(), t.window.events.end(), "timer start 50,1"),
              t.window.events.end());
}

}  // namespace
}  // namespace quorvel::test
