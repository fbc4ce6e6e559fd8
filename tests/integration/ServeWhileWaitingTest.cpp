// The programs sharing the radio are served while the panel speaks or waits: a rig
// client's read of held state is answered in the middle of a long clip, its request that
// needs the radio and the relayed commands go out between the panel's own exchanges and
// come back during the clip, in order; what they change is followed after the words; and
// the work never runs inside itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/Keys.h"
#include "core/WaitWork.h"
#include "keys/ServeWhileWaiting.h"
#include "keys/WindowHandler.h"
#include "rigserver/RigServer.h"
#include "speech/Speech.h"
#include "support/FakeNetSockets.h"
#include "support/TestApp.h"

namespace quorvel::test {
namespace {

constexpr int kRelayPort = 5;
constexpr int kLongClipMs = 3000;

struct ServeWhileWaiting : ::testing::Test {
    TestApp t;
    FakeNetSockets sockets;
    RigServer server{sockets};
    WaitWork waitWork;
    // Something the test does at a moment of the wait (before the work of that pass).
    std::function<void(int64_t elapsedMs)> during;
    int64_t startMs = 0;
    int passes = 0;
    int depth = 0, deepest = 0;

    void SetUp() override {
        t.configureBasics();
        t.app.radioConnected = 1;
        t.app.frequencyHz = 14'074'000;
        t.app.modeIndex = 2;
        t.app.powerHeadType = 1;
        t.app.relayPort = kRelayPort;
        t.app.running = 1;
        t.radio.plugIn(kRelayPort);
        t.radio.answer("FA", "FA014074000;");
        t.radio.answer("SM0", "SM0100;");
        t.radio.answer("PC", "PC2050;");
        t.radio.answer("ID", "ID0840;");
        std::string error;
        ASSERT_TRUE(server.start("127.0.0.1", 4532, error));
        t.app.rigServer = &server;
        t.clips.durations["long"] = kLongClipMs;
        waitWork.set([this] {
            ++passes;
            deepest = std::max(deepest, ++depth);
            if (during) during(t.clock.ms - startMs);
            serveWhileWaiting(t.app);
            --depth;
        });
        t.clock.waitWork = &waitWork;
        // The poll reads the frequency, which the server then holds.
        tick(2);
    }
    void tick(int count = 1) {
        for (int i = 0; i < count; ++i) handleWindowMessage(t.app, msg::kTimer, 1);
    }
};

TEST_F(ServeWhileWaiting, HeldReadIsAnsweredAndRelayBytesGatheredDuringALongClip) {
    const int client = sockets.connect();
    std::string answer;
    int64_t askedAt = -1, answeredAt = -1;
    during = [&](int64_t elapsed) {
        answer += sockets.clientReads(client);
        if (answeredAt < 0 && answer.find('\n') != std::string::npos) answeredAt = elapsed;
        if (askedAt < 0 && elapsed >= 1000) {
            askedAt = elapsed;
            sockets.clientSends(client, "f\nl RFPOWER\n");
            t.radio.queueInput(kRelayPort, "ID;M");
        }
        if (elapsed == 2000) t.radio.queueInput(kRelayPort, "D0;");
    };
    t.radio.answer("MD0", "MD02;");
    const std::size_t sentBefore = t.radio.commandCount();
    startMs = t.clock.ms;
    playClip(t.app, "long");

    EXPECT_GE(passes, kLongClipMs / WaitWork::kIntervalMs);
    EXPECT_EQ(answer, "14074000\n0.500000\n") << "held at once, the power from the radio";
    ASSERT_GE(answeredAt, 0);
    EXPECT_LE(answeredAt - askedAt, 2 * WaitWork::kIntervalMs);
    EXPECT_EQ(t.radio.written(kRelayPort), "ID0840;MD02;") << "relayed and answered in order";
    EXPECT_EQ(t.app.relayBuffer.str(), "");
    const std::vector<std::string> sent = t.radio.commandsSince(sentBefore);
    const auto relayedId = std::find(sent.begin(), sent.end(), "ID;");
    ASSERT_NE(relayedId, sent.end());
    EXPECT_NE(std::find(relayedId, sent.end(), "MD0;"), sent.end());
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "PC;"), 1);
}

// A relayed change made while the panel speaks is followed after its words.
TEST_F(ServeWhileWaiting, RelayedChangeIsFollowedAfterTheWords) {
    during = [&](int64_t elapsed) {
        if (elapsed == 500) t.radio.queueInput(kRelayPort, "MD01;");
    };
    startMs = t.clock.ms;
    playClip(t.app, "long");
    EXPECT_EQ(t.app.modeIndex, 2) << "not followed inside the words";
    during = nullptr;
    tick();
    EXPECT_EQ(t.app.modeIndex, 1);
}

TEST_F(ServeWhileWaiting, AClientsAnswersKeepTheirOrderWhileItsRequestIsWithTheRadio) {
    // The set goes to the radio, which does not answer; the read behind it is held state,
    // but it is not answered ahead of the set, and the client that has closed its sending
    // side is not hung up on before the set's answer.
    const int client = sockets.connect();
    sockets.clientSends(client, "F 7074000\nf\n");
    sockets.closeSending(client);
    t.radio.setSilent(true);
    tick(2);
    ASSERT_TRUE(server.jobInFlight.has_value());
    std::string answer;
    bool closedEarly = false;
    during = [&](int64_t elapsed) {
        answer += sockets.clientReads(client);
        if (elapsed < 900 && sockets.isClosed(client)) closedEarly = true;
    };
    startMs = t.clock.ms;
    playClip(t.app, "long");
    EXPECT_GT(passes, 0);
    EXPECT_FALSE(closedEarly);
    // Once the radio's silence has lasted its patience (during the words), the set times
    // out, then the read is answered, and the client is let go.
    answer += sockets.clientReads(client);
    EXPECT_EQ(answer, "RPRT -5\n14074000\n");
    EXPECT_TRUE(sockets.isClosed(client));
}

// A key builds its command while it speaks: a command relayed between its words leaves
// the key's own command as it was.
TEST_F(ServeWhileWaiting, AKeysCommandIsKeptWhileAnotherProgramsGoesOutBetweenItsWords) {
    t.clips.durations["co"] = 300;
    t.clips.durations["on"] = 300;
    t.app.relayCommandSeen = 0;
    during = [&](int64_t elapsed) {
        if (elapsed == 100) t.radio.queueInput(kRelayPort, "FA;");
    };
    const std::size_t sentBefore = t.radio.commandCount();
    startMs = t.clock.ms;
    handleWindowMessage(t.app, msg::kKeyDown, key::F6);
    handleWindowMessage(t.app, msg::kKeyUp, key::F6);
    const std::vector<std::string> sent = t.radio.commandsSince(sentBefore);
    EXPECT_EQ(sent, (std::vector<std::string>{"FA;", "CO000001;"}));
    EXPECT_EQ(t.radio.written(kRelayPort), "FA014074000;");
    EXPECT_EQ(t.app.relayCommandSeen, 0) << "seen only once the panel has followed it";
    tick();
    EXPECT_EQ(t.app.relayCommandSeen, 1);
}

TEST_F(ServeWhileWaiting, NothingIsServedOutsideTheMainLoop) {
    // The set-up's and the shutdown's waits: the state a client would read is not yet (or
    // no longer) the radio's.
    t.app.running = 0;
    const int client = sockets.connect();
    sockets.clientSends(client, "f\n");
    t.radio.queueInput(kRelayPort, "ID;");
    playClip(t.app, "long");
    EXPECT_GT(passes, 0);
    EXPECT_EQ(sockets.clientReads(client), "");
    EXPECT_EQ(t.app.relayBuffer.str(), "");
}

TEST_F(ServeWhileWaiting, TheWorkDoesNotRunInsideItself) {
    // A wait inside the work (as a clip played or a sleep taken by code the work calls)
    // only waits.
    waitWork.set([this] {
        ++passes;
        deepest = std::max(deepest, ++depth);
        serveWhileWaiting(t.app);
        t.clock.sleepMs(20);
        playClip(t.app, "long");
        --depth;
    });
    t.clock.sleepMs(100);
    EXPECT_EQ(deepest, 1);
    EXPECT_GE(passes, 100 / WaitWork::kIntervalMs);
    EXPECT_FALSE(waitWork.running());
}

}  // namespace
}  // namespace quorvel::test
