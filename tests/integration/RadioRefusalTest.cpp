// The radio says no: a refused command sent for a key is heard once as "invalid" after
// what was being said, logged by name, and not claimed on the status row; the refusal
// never reaches the program on the relay port; a refused poll query is neither spoken nor
// read as a value. Also the menu numbers that lock the radio up, refused before sending,
// and the tune's restore of the power text the radio gave.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "keys/KeyDispatcher.h"
#include "keys/PollCycle.h"
#include "link/DebugLog.h"
#include "support/KeyPress.h"

namespace quorvel::test {
namespace {

int count(const Strings& all, const std::string& item) {
    return static_cast<int>(std::count(all.begin(), all.end(), item));
}

void tick(ConnectedApp& t, int n) {
    for (int i = 0; i < n; ++i) runPollCycle(t.app);
}

struct RadioRefusal : ::testing::Test {
    ConnectedApp t;
    void SetUp() override {
        t.radio.answer("FA", "FA014074000;");
        t.radio.answer("SM0", "SM0020;");
    }
};

// Every switch key whose command the radio refuses: "invalid" once, after the switch's
// own words, and the flag and status row stay as they were.
TEST_F(RadioRefusal, RefusedSwitchIsHeardOnceAndNotClaimed) {
    struct Case {
        int key;
        const char* command;
        int AppState::*flag;
        int x;  // the status row field
    };
    const Case cases[] = {
        {key::F6, "CO000001", &AppState::contourOn, 460},
        // The monitor's blanks are drawn on from the VOX field.
        {key::F9, "ML0001", &AppState::monitorOn, 620},
        {key::F7, "PR01", &AppState::processorOn, 550},
        {key::F1, "PA01", &AppState::preampSetting, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        ConnectedApp a;
        a.radio.answer("FA", "FA014074000;");
        a.radio.answer(c.command, "?;");
        a.mark();
        a.press(c.key);
        tick(a, 4);
        const Strings heard = a.heard();
        EXPECT_EQ(count(heard, "invalid"), 1);
        const auto on = std::find(heard.begin(), heard.end(), "on");
        const auto invalid = std::find(heard.begin(), heard.end(), "invalid");
        EXPECT_LT(on - heard.begin(), invalid - heard.begin());
        EXPECT_TRUE(contains(a.sent(), std::string(c.command) + ";"));
        EXPECT_EQ(a.app.*c.flag, 0);
        const std::string shown = a.window.textAt(c.x, 250);
        EXPECT_EQ(shown.find_first_not_of(' '), std::string::npos) << shown;
        EXPECT_EQ(a.app.refusedKeyCommands, Strings({std::string(c.command) + ";"}));
    }
}

TEST_F(RadioRefusal, AcceptedSwitchIsNotCalledInvalid) {
    t.mark();
    t.press(key::F6);
    tick(t, 4);
    EXPECT_EQ(count(t.heard(), "invalid"), 0);
    EXPECT_EQ(t.app.contourOn, 1);
    EXPECT_EQ(t.window.textAt(460, 250), "Cont.");
}

TEST_F(RadioRefusal, DebugLogNamesTheRefusedCommand) {
    TempWorkingDir dir;
    t.app.debugLog = 1;
    openDebugLog(t.app);
    t.radio.answer("CO000001", "?;");
    t.press(key::F6);
    tick(t, 2);
    closeFile(t.app.debugLogFile);
    const std::string log = dir.read("debug.dat");
    EXPECT_NE(log.find("TX=CO000001;\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("REFUSED=CO000001;\r\n"), std::string::npos) << log;
}

TEST_F(RadioRefusal, RelayProgramNeverReceivesTheKeysRefusal) {
    t.app.relayPort = 4;
    t.radio.plugIn(4);
    t.radio.answer("CO000001", "?;");
    t.radio.answer("IF", "IF001014074000+000000200000;");
    t.press(key::F6);
    // The other program asks before the poll has read anything.
    t.radio.queueInput(4, "IF;");
    tick(t, 6);
    const std::string relayed = t.radio.written(4);
    EXPECT_EQ(relayed.find("?;"), std::string::npos) << relayed;
    EXPECT_NE(relayed.find("IF001014074000"), std::string::npos) << relayed;
    EXPECT_EQ(count(t.heard(), "invalid"), 1);
    EXPECT_EQ(t.app.contourOn, 0);
}

TEST_F(RadioRefusal, RelayedCommandsOwnRefusalIsItsAnswer) {
    t.app.relayPort = 4;
    t.radio.plugIn(4);
    t.radio.answer("XX1", "?;");
    t.radio.queueInput(4, "XX1;");
    tick(t, 2);
    EXPECT_EQ(t.radio.written(4), "?;");
    EXPECT_EQ(count(t.clips.heard, "invalid"), 0);
}

TEST_F(RadioRefusal, RefusedPollQueriesAreNeverSpokenNorRead) {
    t.radio.answer("SM0", "?;");
    t.radio.answer("FA", "?;");
    t.app.sMeter = 3;
    const std::string shown = t.app.lastFreqReply.str();
    t.mark();
    tick(t, 8);
    EXPECT_EQ(count(t.heard(), "invalid"), 0);
    EXPECT_EQ(t.app.sMeter, 3);
    EXPECT_EQ(t.app.lastFreqReply.str(), shown);
}

TEST_F(RadioRefusal, RefusedKeyQueryIsNotReadAsAValue) {
    t.app.powerLevel = 40;
    t.radio.answer("PC", "?;");
    t.mark();
    t.press('P');
    EXPECT_TRUE(contains(t.sent(), "PC;"));
    EXPECT_EQ(t.app.powerLevel, 40);
    EXPECT_EQ(count(t.heard(), "invalid"), 1);
}

// The menu numbers the radio hangs on, and a parameter of signs only (the signed form of
// a query): "invalid", and nothing goes to the radio.
TEST_F(RadioRefusal, MenuItemsThatHangTheRadioAreNotSent) {
    struct Case {
        const char* number;
        std::vector<int> param;
    };
    const Case cases[] = {
        {"030601", {}},           {"040108", {}},    {"030305", {key::Plus}},
        {"010101", {key::Minus}}, {"040108", {'1'}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        ConnectedApp a;
        a.press('N');
        for (const char* d = c.number; *d; ++d) a.press(*d);
        a.press(key::Enter);
        for (int k : c.param) a.press(k);
        a.mark();
        a.press(key::Enter);
        for (const std::string& sent : a.sent()) EXPECT_NE(sent.rfind("EX", 0), 0u) << sent;
        EXPECT_EQ(a.heard(), Strings({"invalid"}));
        EXPECT_EQ(a.app.entryMode, 0);
        EXPECT_EQ(a.app.pollPaused, 0);
    }
    // An ordinary item is still read.
    t.radio.answer("EX030704", "EX0307041;");
    t.press('N');
    for (const char* d = "030704"; *d; ++d) t.press(*d);
    t.press(key::Enter);
    t.mark();
    t.press(key::Enter);
    EXPECT_TRUE(contains(t.sent(), "EX030704;"));
    EXPECT_EQ(t.heard(), Strings({"1"}));
}

// The 10 W head gives half a watt as "PC10.5": the tune's end puts back exactly that.
TEST_F(RadioRefusal, TuneRestoresThePowerTextTheRadioGave) {
    const std::pair<const char*, const char*> cases[] = {
        {"PC10.5;", "PC10.5;"}, {"PC1008;", "PC1008;"}, {"PC2050;", "PC2050;"}};
    for (const auto& [answer, restored] : cases) {
        SCOPED_TRACE(answer);
        ConnectedApp a;
        a.app.tunerMode = 1;  // the carrier alone
        a.app.powerHeadType = answer[2] == '1' ? 0 : 1;
        a.radio.answer("PC", answer);
        a.press('T');
        a.mark();
        a.press('T');
        Strings power;
        for (const std::string& sent : a.sent())
            if (sent.rfind("PC", 0) == 0) power.push_back(sent);
        EXPECT_EQ(power, Strings({restored}));
    }
}

}  // namespace
}  // namespace quorvel::test
