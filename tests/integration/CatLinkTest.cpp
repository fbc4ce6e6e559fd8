// The CAT link: framing of commands, reading replies, the wait for the radio, and the
// relay of a second program's commands.
#include <gtest/gtest.h>

#include <algorithm>

#include "keys/LinkReactions.h"
#include "link/CatLink.h"
#include "link/RadioExchanges.h"
#include "support/BandFixtures.h"
#include "support/TestApp.h"

namespace quorvel::test {
namespace {

using Commands = std::vector<std::string>;

TEST(SendCat, FramesAndRoutesFrequencyCommands) {
    struct Case {
        const char* command;
        int split;
        const char* sent;
        bool isFrequency;
    };
    const Case cases[] = {
        {"FA014250000", 0, "FA014250000;", true},
        {"FA014250000", 1, "FB014250000;", true},  // split sends to VFO B
        {"FB007100000", 0, "FB007100000;", true},
        {"FA", 0, "FA;", false},  // the bare query never counts
        {"FA", 1, "FB;", false},
        {"FA12", 0, "FA12;", false},   // 5 characters with ";": not longer than 5
        {"FA123", 0, "FA123;", true},  // 6 characters: counts
        {"MD02", 1, "MD02;", false},
    };
    for (const Case& c : cases) {
        TestApp t;
        t.app.lastFrequencyCommand = "FA001000000;";
        t.app.splitOn = c.split;
        t.app.catCommand = c.command;
        sendCat(t.app);
        EXPECT_EQ(t.radio.commands(), Commands{c.sent}) << c.command;
        EXPECT_EQ(t.app.catCommand, c.sent) << "the command keeps its ';'";
        EXPECT_EQ(t.app.lastFrequencyCommand, c.isFrequency ? c.sent : "FA001000000;") << c.command;
    }
}

TEST(SendCat, OverlongCommandIsCutTo254Characters) {
    TestApp t;
    t.app.catCommand = "EX" + std::string(252, '1');
    sendCat(t.app);
    EXPECT_EQ(t.app.catCommand.size(), 254u);
    EXPECT_EQ(t.radio.written(3).substr(0, 254), t.app.catCommand.str());
}

TEST(SendCat, PortThatDidNotOpenSendsNothing) {
    TestApp t;
    t.app.comPort = 0;
    t.app.catCommand = "ID";
    sendCat(t.app);
    EXPECT_TRUE(t.radio.written(3).empty());
    EXPECT_EQ(t.app.catCommand, "ID;");
}

TEST(ReadCatReply, TakesTheAnswersToItsOwnQueriesOnly) {
    TestApp t;
    t.radio.answer("FA", "FA014074000;");
    sendCommand(t.app, "FA");
    readCatReply(t.app);
    EXPECT_EQ(t.app.catReply, "FA014074000;");
    // Bytes nobody asked for (an auto-information line) are no one's answer.
    t.radio.queueInput(3, "SM0045;");
    const int64_t before = t.clock.ms;
    readCatReply(t.app);
    EXPECT_EQ(t.app.catReply, "");
    EXPECT_EQ(t.clock.ms, before) << "nothing asked, nothing waited for";
    EXPECT_EQ(t.radio.countPending(3), 0);
}

TEST(ReadCatReply, FrequencyBelowOneMegahertzBecomesOne) {
    TestApp t;
    t.radio.answer("FA", "FA000500000;");
    t.radio.answer("FB", "FB000136000;");
    sendCommand(t.app, "FA");
    readCatReply(t.app);
    EXPECT_EQ(t.app.catReply, "FA001000000");
    sendCommand(t.app, "FB");
    readCatReply(t.app);
    EXPECT_EQ(t.app.catReply, "FB001000000");
}

// An answer cut across reads is whole before it is anyone's; noise that never ends in a
// ";" is dropped instead of growing.
TEST(ReadCatReply, AnswerCutAcrossReadsAndEndlessNoise) {
    TestApp t;
    t.clock.onSleep = [&t](int64_t slept) {
        if (slept == 2) t.radio.queueInput(3, "4074000;");
    };
    sendCommand(t.app, "FA");
    t.radio.queueInput(3, "FA01");
    readCatReply(t.app);
    EXPECT_EQ(t.app.catReply, "FA014074000;");
    t.clock.onSleep = nullptr;
    t.radio.queueInput(3, std::string(300, 'x'));
    pumpRadioLine(t.app);
    EXPECT_LT(t.app.radioLine.size(), 300u);
    t.radio.answer("ID", "ID0840;");
    sendCommand(t.app, "ID");
    readCatReply(t.app);
    EXPECT_EQ(t.app.catReply, "ID0840;");
}

TEST(CatDelay, PlaysTheDelayClipOrWaitsAFixedPause) {
    TestApp t;
    t.clips.skipDelay = false;
    catDelay(t.app);
    EXPECT_EQ(t.clips.heard, Commands{"delay"});

    TestApp silent;
    silent.clips.missing = {"delay"};
    const auto before = silent.clock.monotonicMs();
    catDelay(silent.app);
    EXPECT_EQ(silent.clock.monotonicMs() - before, 120);
}

TEST(OpenSerialPort, ClosesOpensAndSetsTheFormat) {
    TestApp t;
    t.app.baudRate = 9600;
    openSerialPort(t.app, 5);
    ASSERT_EQ(t.radio.openCalls().size(), 1u);
    EXPECT_EQ(t.radio.openCalls()[0].port, 5);
    EXPECT_EQ(t.radio.openCalls()[0].speed, 9600);
    auto format = t.radio.format(5);
    EXPECT_EQ(format.dataBits, 8);
    EXPECT_EQ(format.parity, 0);
    EXPECT_EQ(format.stopSelector, 2);
    EXPECT_EQ(format.readTimeout, -1);
}

// The relay: another program on port 4 shares the radio on port 3, which has been
// answering for a while.
struct Relay : ::testing::Test {
    TestApp t;
    void SetUp() override {
        setStartState(t.app);
        t.app.radioConnected = 1;
        t.app.relayPort = 4;
        t.radio.plugIn(4);
        t.radio.answer("FA", "FA014250000;");
        t.radio.answer("ID", "ID0840;");
        t.radio.answer("MD0", "MD02;");
        t.radio.answer("AI", "AI0;");
    }
    // One service of the shared line's relay part: the answers the radio has given go
    // back, and the next command goes out once the last is settled.
    void service() {
        pumpRadioLine(t.app);
        serviceRelayPort(t.app);
        pumpRadioLine(t.app);
    }
    void fromOtherProgram(const std::string& bytes) {
        t.radio.queueInput(4, bytes);
        service();
    }
};

TEST_F(Relay, CommandSplitAcrossReadsIsSentWhenComplete) {
    fromOtherProgram("FA");
    EXPECT_TRUE(t.radio.commands().empty());
    EXPECT_EQ(t.app.relayBuffer, "FA");
    fromOtherProgram(";");
    EXPECT_EQ(t.radio.commands(), Commands{"FA;"});
    EXPECT_EQ(t.radio.written(4), "FA014250000;");
    EXPECT_EQ(t.app.relayCommandSeen, 1);
    EXPECT_EQ(t.app.relayBuffer, "");
    // The frequency another program asked for is taken in as if polled.
    service();
    EXPECT_EQ(t.app.frequencyHz, 14250000);
    EXPECT_EQ(t.app.vfoAText, " 14.250000");
}

TEST_F(Relay, OneCommandAServiceTheRestWaitsInOrder) {
    t.clips.skipDelay = false;
    fromOtherProgram("AI0;AI;ID;");
    EXPECT_EQ(t.radio.commands(), Commands{"AI0;"});
    EXPECT_EQ(t.app.relayBuffer, "AI;ID;");
    service();
    EXPECT_EQ(t.radio.commands(), (Commands{"AI0;", "AI;"}));
    EXPECT_EQ(t.radio.written(4), "AI0;");
    service();
    EXPECT_EQ(t.radio.commands(), (Commands{"AI0;", "AI;", "ID;"}));
    EXPECT_EQ(t.radio.written(4), "AI0;ID0840;");  // the setting has no answer
    EXPECT_EQ(t.app.relayBuffer, "");
    EXPECT_TRUE(t.clips.heard.empty()) << "the program never waits for a relayed answer";
    service();  // nothing left: nothing sent
    EXPECT_EQ(t.radio.commandCount(), 3u);
}

// A command goes out only once the radio has settled the one before: a slow radio's
// answers come back in the other program's order.
TEST_F(Relay, NextCommandWaitsForTheRadioToSettleTheLast) {
    t.radio.setSilent(true);
    fromOtherProgram("AI;ID;");
    EXPECT_EQ(t.radio.commands(), Commands{"AI;"});
    service();
    EXPECT_EQ(t.radio.commands(), Commands{"AI;"});
    t.radio.queueInput(3, "AI0;");
    service();
    EXPECT_EQ(t.radio.written(4), "AI0;");
    EXPECT_EQ(t.radio.commands(), (Commands{"AI;", "ID;"}));
}

TEST_F(Relay, PartialCommandAfterCompleteOnesWaits) {
    fromOtherProgram("ID;F");
    EXPECT_EQ(t.radio.commands(), Commands{"ID;"});
    EXPECT_EQ(t.app.relayBuffer, "F");
    fromOtherProgram("A;");
    EXPECT_EQ(t.radio.commands(), (Commands{"ID;", "FA;"}));
}

TEST_F(Relay, FullBufferWithoutSemicolonIsEmptiedAndNothingMore) {
    struct Case {
        const char* name;
        std::string junk;     // first write
        std::string command;  // written after the junk has been taken in
        Commands sent;        // what the radio gets
        std::string answered;
    };
    const std::string z46(46, 'Z');
    const Case cases[] = {
        {"exactly a buffer of junk", std::string(254, 'Z'), "ID;", {"ID;"}, "ID0840;"},
        {"junk with a command glued to its tail", std::string(300, 'Z'), "ID;", {z46 + "ID;"}, ""},
        {"junk ending in ';' after the buffer filled",
         std::string(300, 'Z') + "ID;AI;",
         "",
         {z46 + "ID;", "AI;"},
         "AI0;"},
        {"a long run of junk",
         std::string(1000, 'Z'),
         "ID;",
         {std::string(1000 - 3 * 254, 'Z') + "ID;"},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestApp fresh;
        setStartState(fresh.app);
        fresh.app.relayPort = 4;
        fresh.radio.plugIn(4);
        fresh.radio.answer("ID", "ID0840;");
        fresh.radio.answer("AI", "AI0;");
        fresh.radio.queueInput(4, c.junk);
        const auto service = [&fresh] {
            pumpRadioLine(fresh.app);
            serviceRelayPort(fresh.app);
            pumpRadioLine(fresh.app);
        };
        for (int i = 0; i < 6; ++i) service();
        fresh.radio.queueInput(4, c.command);
        for (int i = 0; i < 3; ++i) service();
        EXPECT_EQ(fresh.radio.commands(), c.sent);
        EXPECT_EQ(fresh.radio.written(4), c.answered);
        EXPECT_EQ(fresh.app.relayBuffer, "");
    }
}

TEST_F(Relay, NothingIsLostWhenMoreArrivesThanTheBufferHolds) {
    std::string many;
    Commands expected;
    for (int i = 0; i < 100; ++i) {
        const std::string command = i % 2 == 0 ? "ID;" : "EX01" + std::to_string(1000 + i) + ";";
        many += command;
        expected.push_back(command);
    }
    t.radio.answerWith([](const std::string& command) -> std::string {
        return command.rfind("EX", 0) == 0 ? command + "5;" : "";
    });
    t.radio.queueInput(4, many);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        service();
        ASSERT_EQ(t.radio.commandCount(), i + 1) << "one command a service";
        EXPECT_LE(t.app.relayBuffer.size(), 254u);
    }
    service();
    EXPECT_EQ(t.radio.commands(), expected);
    std::string answers;
    for (int i = 0; i < 100; ++i)
        answers += i % 2 == 0 ? "ID0840;" : "EX01" + std::to_string(1000 + i) + "5;";
    EXPECT_EQ(t.radio.written(4), answers);
}

TEST_F(Relay, ModeSettingFollowsTheModeTableWithoutReadingAnAnswer) {
    struct Case {
        const char* command;
        int mode;
    };
    const Case cases[] = {{"MD01;", 1}, {"MD02;", 2}, {"MD03;", 3}, {"MD04;", 7},
                          {"MD05;", 4}, {"MD0B;", 5}, {"MD0H;", 6}};
    for (const Case& c : cases) {
        TestApp fresh;
        setStartState(fresh.app);
        fresh.app.relayPort = 4;
        fresh.radio.plugIn(4);
        fresh.app.modeIndex = 2;
        fresh.radio.queueInput(3, "FA014250000;");  // an answer the relay must not take
        fresh.radio.queueInput(4, c.command);
        serviceRelayPort(fresh.app);
        EXPECT_EQ(fresh.app.modeIndex, c.mode) << c.command;
        // The program follows the mode (filters, squelch) but never sends the mode again.
        const auto sent = fresh.radio.commands();
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent[0], c.command);
        EXPECT_EQ(std::count_if(sent.begin(), sent.end(),
                                [](const std::string& s) { return s.rfind("MD0", 0) == 0; }),
                  1)
            << c.command;
        EXPECT_TRUE(fresh.radio.written(4).empty());
    }
}

// A data mode set by the other program: the plain mode's settings with the data variant
// named; the program's own mode command ends it.
TEST_F(Relay, DataModeIsFollowedAsItsPlainModeWithTheVariant) {
    struct Case {
        const char* command;
        int mode;
    };
    const Case cases[] = {{"MD08;", 1}, {"MD0C;", 2}, {"MD0A;", 7}};
    for (const Case& c : cases) {
        TestApp fresh;
        setStartState(fresh.app);
        fresh.app.relayPort = 4;
        fresh.radio.plugIn(4);
        fresh.app.modeIndex = 3;
        fresh.radio.queueInput(4, c.command);
        serviceRelayPort(fresh.app);
        EXPECT_EQ(fresh.app.modeIndex, c.mode) << c.command;
        EXPECT_EQ(fresh.app.dataMode, 1) << c.command;
        const auto sent = fresh.radio.commands();
        EXPECT_EQ(std::count_if(sent.begin(), sent.end(),
                                [](const std::string& s) { return s.rfind("MD0", 0) == 0; }),
                  1)
            << c.command;
        EXPECT_EQ(fresh.window.textAt(50, 45).substr(0, 5), "DATA-") << c.command;
    }
}

TEST_F(Relay, UnknownModeCharacterLeavesModeAlone) {
    t.app.modeIndex = 3;
    fromOtherProgram("MD0X;");
    EXPECT_EQ(t.app.modeIndex, 3);
    EXPECT_EQ(t.radio.commands(), Commands{"MD0X;"});
}

// A frequency below 1 MHz is a real one to the other program; only the program itself
// never handles one.
TEST_F(Relay, AnswerGoesBackAsTheRadioGaveIt) {
    t.radio.answer("FA", "FA000500000;");
    fromOtherProgram("FA;");
    service();
    EXPECT_EQ(t.radio.written(4), "FA000500000;");
    EXPECT_NE(t.app.frequencyHz, 500000);
}

TEST_F(Relay, ModeQueryIsForwardedAndAnswered) {
    t.app.modeIndex = 1;
    fromOtherProgram("MD0;");
    EXPECT_EQ(t.radio.commands(), Commands{"MD0;"});
    EXPECT_EQ(t.radio.written(4), "MD02;");
    EXPECT_EQ(t.app.modeIndex, 1);
}

TEST_F(Relay, UnansweredSettingReturnsNothing) {
    fromOtherProgram("PC2050;");
    EXPECT_EQ(t.radio.commands(), Commands{"PC2050;"});
    EXPECT_TRUE(t.radio.written(4).empty());
}

// The other program names its VFO: in split its "FA" stays VFO A's, set or asked.
TEST_F(Relay, SplitLeavesTheOtherProgramsVfoAsItNamedIt) {
    t.app.splitOn = 1;
    fromOtherProgram("FA007100000;");
    fromOtherProgram("FA;");
    EXPECT_EQ(t.radio.commands(), (Commands{"FA007100000;", "FA;"}));
    EXPECT_EQ(t.radio.written(4), "FA014250000;");
    EXPECT_EQ(t.app.splitOn, 1);
}

TEST_F(Relay, DebugLinesComeInExchangeOrder) {
    TempWorkingDir dir;
    t.app.debugLog = 1;
    ASSERT_TRUE(openFile(t.app.debugLogFile, "debug.dat", "W"));
    fromOtherProgram("ID;");
    closeFile(t.app.debugLogFile);
    EXPECT_EQ(dir.read("debug.dat"), "***VRX1=ID;\r\nTX=ID;\r\nRX=ID0840;\r\n***VTX1=ID0840;\r\n");
}

TEST_F(Relay, RelayPortThatIsNotOpenDoesNothing) {
    t.app.relayPort = 300;
    serviceRelayPort(t.app);
    EXPECT_TRUE(t.radio.commands().empty());
}

}  // namespace
}  // namespace quorvel::test
