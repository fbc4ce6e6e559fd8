// What a program on the relay port changes, the program follows as it does its own: a
// transmit is heard at once and the SWR is polled while it lasts, a switch-off is said, and
// the VFO and split it chooses are the ones the operator's keys work on.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "commands/Bands.h"
#include "keys/PollCycle.h"
#include "support/StandardRadio.h"
#include "support/TestApp.h"

namespace quorvel::test {
namespace {

using Strings = std::vector<std::string>;

struct RelayFollow : ::testing::Test {
    TestApp t;
    void SetUp() override {
        t.app.relayPort = 5;
        t.app.radioConnected = 1;
        t.app.frequencyHz = 14'074'000;
        t.radio.plugIn(5);
        readings = answerLikeRadio(t.radio);
    }
    std::shared_ptr<RadioReadings> readings;
    // Hands the other program's command to the relay and runs the poll until it is through;
    // what was said, waited for or not.
    Strings relay(const std::string& command) {
        const std::size_t heard = t.clips.heard.size();
        const std::size_t announced = t.clips.async.size();
        t.radio.queueInput(5, command);
        for (int i = 0; i < 4; ++i) runPollCycle(t.app);
        return said(heard, announced);
    }
    Strings said(std::size_t heard, std::size_t announced) const {
        Strings all = t.clips.heardSince(heard);
        all.erase(std::remove(all.begin(), all.end(), "delay"), all.end());
        all.insert(all.end(), t.clips.async.begin() + static_cast<long>(announced), t.clips.async.end());
        return all;
    }
    // Runs the poll for six rounds of frequency and meter (one of them asks whether the
    // radio transmits): true when it asked `query`.
    bool polled(const std::string& query) {
        const std::size_t before = t.radio.commandCount();
        for (int i = 0; i < 24; ++i) runPollCycle(t.app);
        const Strings sent = t.radio.commandsSince(before);
        return std::find(sent.begin(), sent.end(), query) != sent.end();
    }
};

TEST_F(RelayFollow, TransmitIsHeardAndTheSwrPolledWhileItLasts) {
    for (const char* key : {"TX1;", "TX2;"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(relay(key), (Strings{"tx", "on"}));
        EXPECT_TRUE(polled("RM6;"));
        EXPECT_FALSE(polled("SM0;"));
        EXPECT_EQ(relay("TX1;"), Strings{}) << "a state already held is not said again";
        EXPECT_EQ(relay("TX0;"), (Strings{"tx", "off"}));
        EXPECT_TRUE(polled("SM0;"));
        EXPECT_FALSE(polled("RM6;"));
    }
    EXPECT_EQ(relay("PS0;"), (Strings{"Power", "off"}));
}

// Keyed where no command of ours went (its own panel, a hardware PTT): the poll finds it.
TEST_F(RelayFollow, TransmitOnlyThePollFindsIsHeardToo) {
    const std::size_t heard = t.clips.heard.size();
    const std::size_t announced = t.clips.async.size();
    readings->transmit = 1;
    EXPECT_TRUE(polled("TX;"));
    EXPECT_EQ(said(heard, announced), (Strings{"tx", "on"}));
    EXPECT_TRUE(polled("RM6;"));
    readings->transmit = 0;
    EXPECT_TRUE(polled("SM0;"));
    EXPECT_EQ(said(heard, announced), (Strings{"tx", "on", "tx", "off"}));
}

TEST_F(RelayFollow, VfoAndSplitChosenByTheOtherProgramAreThePrograms) {
    relay("VS1;");
    EXPECT_EQ(t.app.vfoBSelected, 1);
    EXPECT_TRUE(polled("FB;"));
    // The band record keeps VFO A where it was; VFO B's reply goes to its own column.
    t.app.bandIndex = 6;
    t.app.bandTable[6] =
        "02A014074000B014074000"
        "9990";
    t.app.modeIndex = 2;
    t.app.lastFreqReply = "FB014080000";
    t.app.relayCommandSeen = 0;  // the operator's own save
    saveBandState(t.app);
    EXPECT_EQ(t.app.bandTable[6],
              "02A014074000B014080000"
              "9990");
    relay("VS0;");
    EXPECT_EQ(t.app.vfoBSelected, 0);
    EXPECT_TRUE(polled("FA;"));
    t.app.savedVfoText = "A010100000";
    relay("FT1;");
    EXPECT_EQ(t.app.splitOn, 1);
    EXPECT_EQ(t.app.savedVfoText, "") << "no VFO A of the program's own to go back to";
    relay("FT0;");
    EXPECT_EQ(t.app.splitOn, 0);
}

}  // namespace
}  // namespace quorvel::test
