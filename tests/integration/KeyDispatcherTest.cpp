// The key dispatcher through the window handler: the key-held guard, the refusals, quit,
// the number pad, the rules that go on to the final resending of the frequency, and the
// end of a quit when the radio has gone silent.
#include <gtest/gtest.h>

#include <filesystem>

#include "keys/KeyDispatcher.h"
#include "support/KeyPress.h"

namespace quorvel::test {
namespace {

// kResend is the frequency command for ConnectedApp's starting frequency. Up and Down below send
// it stepped by 1000 Hz either way.
const std::string kResend = "FA014074000;";

// Repeated key downs with no key up count as one press; only a kKeyUp for J lets the next key down
// act again.
TEST(KeyDispatcherGuard, HeldKeyActsOnceUntilItsKeyUp) {
    ConnectedApp t;
    handleWindowMessage(t.app, msg::kKeyDown, 'J');
    handleWindowMessage(t.app, msg::kKeyDown, 'J');  // auto-repeat
    handleWindowMessage(t.app, msg::kKeyDown, 'J');
    EXPECT_EQ(t.radio.commands(), Strings({kResend}));
    handleWindowMessage(t.app, msg::kKeyUp, 'J');
    handleWindowMessage(t.app, msg::kKeyDown, 'J');
    EXPECT_EQ(t.radio.commands(), Strings({kResend, kResend}));
}

// With radioConnected 0, every key in the list gets the "nc" clip and sends nothing, while Shift
// gets "noshift" instead.
TEST(KeyDispatcherRefusals, NothingButQuitAndShiftBeforeTheRadioAnswers) {
    ConnectedApp t;
    t.app.radioConnected = 0;
    for (int code :
         std::initializer_list<int>{'J', 'F', key::F1, key::Space, key::Up, '5', key::Enter}) {
        t.mark();
        t.press(code);
        EXPECT_EQ(t.heard(), Strings({"nc"})) << code;
        EXPECT_TRUE(t.sent().empty()) << code;
    }
    t.mark();
    t.press(key::Shift);
    EXPECT_EQ(t.heard(), Strings({"noshift"}));

    // Connected but no frequency known yet: still "nc".
    t.app.radioConnected = 1;
    // A frequencyHz of 0 also counts as not ready, even when connected.
    t.app.frequencyHz = 0;
    t.mark();
    t.press('J');
    EXPECT_EQ(t.heard(), Strings({"nc"}));
    EXPECT_TRUE(t.sent().empty());

    // Q ends the program at once, without "TX0".
    t.app.radioConnected = 0;
    // An unconnected Q stops at once: running goes to 0 and quitRequested stays 0, unlike the
    // connected quit below.
    t.mark();
    t.press('Q');
    EXPECT_EQ(t.heard(), Strings({"quit"}));
    EXPECT_TRUE(t.sent().empty());
    EXPECT_EQ(t.app.running, 0);
    EXPECT_EQ(t.app.quitRequested, 0);
}

// While tuneActive is set, Q and the other keys listed get "ton" and do nothing, so running stays
// 1. S and T are let through.
TEST(KeyDispatcherRefusals, TuneCarrierRefusesAllButSAndT) {
    ConnectedApp t;
    t.app.tuneActive = 1;
    t.app.txState = 1;
    t.app.tunerMode = 1;
    t.app.powerHeadType = 1;
    t.app.powerLevel = 50;
    for (int code : std::initializer_list<int>{'F', 'Q', key::F1, key::Space, key::PageUp, 'M'}) {
        t.mark();
        t.press(code);
        EXPECT_EQ(t.heard(), Strings({"ton"})) << code;
        EXPECT_TRUE(t.sent().empty()) << code;
    }
    EXPECT_EQ(t.app.running, 1);

    t.mark();
    t.press('S');  // the SWR report: not refused
    EXPECT_FALSE(contains(t.heard(), "ton"));
    EXPECT_EQ(t.app.tuneActive, 1);

    t.mark();
    // T ends the tune: TX0 goes first, then the stored power command, and tuneActive and txState
    // return to 0.
    t.press('T');
    EXPECT_PRED2(startsWith, t.heard(), Strings({"tune", "off"}));
    // The stored power comes back, then the mode (the mode change's own commands).
    EXPECT_PRED2(startsWith, t.sent(), Strings({"TX0;", "PC2050;"}));
    EXPECT_EQ(t.app.tuneActive, 0);
    EXPECT_EQ(t.app.txState, 0);

    // Shift is refused before the tune check.
    t.app.tuneActive = 1;
    t.mark();
    t.press(key::Shift);
    EXPECT_EQ(t.heard(), Strings({"noshift"}));
}

// A connected Q sends TX0 and sets quitRequested but leaves running at 1; the program ends later,
// not inside the key press.
TEST(KeyDispatcherQuit, ConnectedQuitSendsTx0AndWaitsForTheReplies) {
    ConnectedApp t;
    t.press('Q');
    EXPECT_EQ(t.clips.heard, Strings({"quit"}));
    EXPECT_EQ(t.radio.commands(), Strings({"TX0;"}));
    EXPECT_EQ(t.app.quitRequested, 1);
    EXPECT_EQ(t.app.running, 1);
}

// The timeout counts from the press. At 1999 ms the timer leaves the program running. At 2000 ms
// it ends it, clears quitRequested and writes savmem.dat into the temporary directory.
TEST(KeyDispatcherQuit, SilentRadioStillEndsTheProgramTwoSecondsAfterQ) {
    TempWorkingDir dir;  // the end saves the memory file
    ConnectedApp t;
    t.radio.setSilent(true);
    t.press('Q');
    const int64_t pressedAt = t.clock.ms;

    t.clock.ms = pressedAt + 1999;
    handleWindowMessage(t.app, msg::kTimer, 1);
    EXPECT_EQ(t.app.running, 1);
    EXPECT_EQ(t.app.quitRequested, 1);

    t.clock.ms = pressedAt + 2000;
    handleWindowMessage(t.app, msg::kTimer, 1);
    EXPECT_EQ(t.app.running, 0);
    EXPECT_EQ(t.app.quitRequested, 0);
    EXPECT_TRUE(std::filesystem::exists("savmem.dat"));
}

// The timer alone never ends the program; the two-second limit applies only once quitRequested is
// set.
TEST(KeyDispatcherQuit, NoTimeoutWithoutQuit) {
    ConnectedApp t;
    t.clock.ms += 60'000;
    handleWindowMessage(t.app, msg::kTimer, 1);
    EXPECT_EQ(t.app.running, 1);
}

// Each number-pad key is compared with its main-keyboard twin in a separate app. keyCode ends as
// the main key's code, so later stages see only main keys.
TEST(KeyDispatcherNumberPad, ActsLikeTheMainKeyboard) {
    struct Case {
        int numberPad;
        int mainKey;
    };
    const Case cases[] = {
        {key::NumPadPlus, key::Plus},
        {key::NumPadMinus, key::Minus},
        {key::NumPad0 + 2, '2'},
        {key::NumPadPoint, key::FullStop},
    };
    for (const Case& c : cases) {
        ConnectedApp pad, main;
        pad.press(c.numberPad);
        main.press(c.mainKey);
        EXPECT_EQ(pad.radio.commands(), main.radio.commands()) << c.numberPad;
        EXPECT_EQ(pad.clips.heard, main.clips.heard) << c.numberPad;
        EXPECT_EQ(pad.app.keyCode, c.mainKey) << c.numberPad;
    }
    // NumPadPlus steps the 14074000 Hz start up by one MHz, to 15074000.
    ConnectedApp plus;
    plus.press(key::NumPadPlus);
    EXPECT_EQ(plus.radio.commands(), Strings({"FA015074000;"}));
}

// Of the three keys, only the main '4' keeps the waiting tone entry open. The pad 4 closes it just
// as J does.
TEST(KeyDispatcherNumberPad, PadDigitsAreNotDigitsForAnOpenToneEntry) {
    // The tone entry that is still waiting for its first digit is dropped by any key but
    // Enter and a main-keyboard digit: the number pad is normalised later in the chain.
    for (int code : std::initializer_list<int>{'4', key::NumPad0 + 4, 'J'}) {
        ConnectedApp t;
        t.app.toneEntryActive = 1;
        t.app.toneCode = "999";
        t.press(code);
        EXPECT_EQ(t.app.toneEntryActive, code == '4' ? 1 : 0) << code;
    }
}

// Keys that go on through the chain send their own command, if any, then kResend. Up and Down send
// the stepped frequency instead, and Ctrl, Insert and left Windows send nothing.
TEST(KeyDispatcherResend, KeysThatGoOnEndInTheFrequencyCommand) {
    struct Case {
        int code;
        Strings sent;
        Strings heard;
    };
    const Case cases[] = {
        {'J', {kResend}, {}},
        {'Y', {kResend}, {}},
        {key::F1, {"PA01;", kResend}, {"preamp", "1", "on"}},
        {key::F2, {"RA01;", kResend}, {"at", "on"}},
        {key::F3, {"NL0005;", kResend}, {"nb", "on"}},
        {key::F4, {"RL004;", kResend}, {"nr", "on"}},
        {key::F5, {"BC01;", kResend}, {"notch", "on"}},
        {key::F8, {"VX1;", kResend}, {"vox", "on"}},
        {key::F9, {"ML0001;", kResend}, {"mon", "on"}},
        {key::Up, {"FA014075000;"}, {}},
        {key::Down, {"FA014073000;"}, {}},
        {key::Enter, {kResend}, {}},  // no frequency entry was ever opened
        {key::Ctrl, {}, {}},
        {key::Insert, {}, {}},
        {key::LeftWindows, {}, {}},
    };
    for (const Case& c : cases) {
        ConnectedApp t;
        t.press(c.code);
        EXPECT_EQ(t.radio.commands(), c.sent) << c.code;
        EXPECT_EQ(t.clips.heard, c.heard) << c.code;
    }
}

// Only entry modes 0 and 2 let J reach the resend; the other modes tried send nothing.
TEST(KeyDispatcherResend, OnlyInTheIdleAndWidthModes) {
    for (int mode : {0, 2, 3, 4, 7, 10, 12}) {
        ConnectedApp t;
        t.app.entryMode = mode;
        t.press('J');
        EXPECT_EQ(t.radio.commands(), (mode == 0 || mode == 2) ? Strings({kResend}) : Strings{})
            << mode;
    }
    // F9 goes on too, so in the power selector only the monitor command is sent.
    ConnectedApp t;
    t.app.entryMode = 3;
    t.press(key::F9);
    EXPECT_EQ(t.radio.commands(), Strings({"ML0001;"}));
}

// A nonzero entryNumber with no open frequency entry makes Enter do nothing. The Enter case above,
// with no entry ever opened, resends.
TEST(KeyDispatcherResend, EnterAfterAFrequencyEntryDoesNothing) {
    ConnectedApp t;
    t.app.entryNumber = 14250;  // an entry was opened and finished before
    t.app.freqEntryActive = 0;
    t.press(key::Enter);
    EXPECT_TRUE(t.radio.commands().empty());
    EXPECT_TRUE(t.clips.heard.empty());
}

// In mode 14, any of these keys only puts entryMode back to 0. R goes to 15 with "record", and P
// goes to 17 with "play".
TEST(KeyDispatcherExtended, OtherKeysLeaveModeFourteenAndDoNothingElse) {
    for (int code : std::initializer_list<int>{'J', key::F1, key::Up, key::Space, 'W', '5'}) {
        ConnectedApp t;
        t.app.entryMode = 14;
        t.press(code);
        EXPECT_EQ(t.app.entryMode, 0) << code;
        EXPECT_TRUE(t.radio.commands().empty()) << code;
        EXPECT_TRUE(t.clips.heard.empty()) << code;
    }
    ConnectedApp t;
    t.app.entryMode = 14;
    t.press('R');
    EXPECT_EQ(t.app.entryMode, 15);
    EXPECT_EQ(t.clips.heard, Strings({"record"}));
    t.app.entryMode = 14;
    t.press('P');
    EXPECT_EQ(t.app.entryMode, 17);
    EXPECT_EQ(t.clips.heard, Strings({"record", "play"}));
}

// In mode 14 on band 12 at 145.5 MHz, M moves mode 5 to 7 with fmWide 1, and mode 7 back to 5 with
// fmWide 0. From mode 2, M leaves the mode unchanged.
TEST(KeyDispatcherExtended, FmWidthWithMInModeFourteen) {
    ConnectedApp t;
    t.app.bandIndex = 12;
    t.app.frequencyHz = 145'500'000;
    t.app.modeIndex = 5;
    t.app.entryMode = 14;
    t.press('M');
    EXPECT_EQ(t.app.modeIndex, 7);
    EXPECT_EQ(t.app.fmWide, 1);
    EXPECT_EQ(t.app.entryMode, 0);
    t.app.entryMode = 14;
    t.press('M');
    EXPECT_EQ(t.app.modeIndex, 5);
    EXPECT_EQ(t.app.fmWide, 0);
    t.app.modeIndex = 2;
    t.app.entryMode = 14;
    t.press('M');  // other modes stay
    EXPECT_EQ(t.app.modeIndex, 2);
}

// Leaving mode 14 also clears swrAnnounced, and the key then acts as in mode 0.
TEST(KeyDispatcherExtended, KeyAfterAntennaChangeLeavesTheModeThenActs) {
    ConnectedApp t;
    t.app.entryMode = 14;
    t.app.swrAnnounced = 2;
    t.press('J');
    EXPECT_EQ(t.app.swrAnnounced, 0);
    EXPECT_EQ(t.app.entryMode, 0);
    EXPECT_EQ(t.radio.commands(), Strings({kResend}));  // J then goes on as in mode 0
}

// In mode 16, a key first sends LM00 and returns to mode 0. J then still resends, while R only
// stops, with "stop".
TEST(KeyDispatcherVoice, KeyDuringRecordingStopsItFirst) {
    ConnectedApp t;
    t.app.entryMode = 16;
    t.press('J');
    EXPECT_EQ(t.radio.commands(), Strings({"LM00;", kResend}));
    EXPECT_EQ(t.app.entryMode, 0);

    ConnectedApp r;
    r.app.entryMode = 16;
    r.press('R');
    EXPECT_EQ(r.radio.commands(), Strings({"LM00;"}));
    EXPECT_EQ(r.clips.heard, Strings({"stop"}));
    EXPECT_EQ(r.app.entryMode, 0);
}

// C marks a store (channelOp 1) and B asks for a bank (bankPrompt -1) without sending anything. A
// non-digit such as J clears both and then acts. G marks a recall (channelOp 2), and A then ends
// channel stepping and sets channelBank 99 and entryMode 7.
TEST(KeyDispatcherChannels, PendingChannelOperationAndBankKey) {
    ConnectedApp t;
    t.press('C');
    EXPECT_EQ(t.app.channelOp, 1);
    t.press('B');
    EXPECT_EQ(t.app.bankPrompt, -1);
    EXPECT_EQ(t.clips.heard, Strings({"sch", "bank"}));
    EXPECT_TRUE(t.radio.commands().empty());
    t.press('J');  // a non-digit drops the pending store, then goes on
    EXPECT_EQ(t.app.channelOp, 0);
    EXPECT_EQ(t.app.bankPrompt, 0);
    EXPECT_EQ(t.radio.commands(), Strings({kResend}));

    t.press('G');
    EXPECT_EQ(t.app.channelOp, 2);
    t.app.channelBank = 3;
    t.app.channelStepping = 1;
    t.press('A');
    EXPECT_EQ(t.app.channelStepping, 0);
    EXPECT_EQ(t.app.channelBank, 99);
    EXPECT_EQ(t.app.entryMode, 7);
    EXPECT_EQ(t.clips.heard, Strings({"sch", "bank", "gch", "af"}));
}

// B, R and W set entryMode to 1, 4 and 2. H's help.wav goes to the async list rather than to
// heard.
TEST(KeyDispatcherSelectors, SelectorKeysSetTheSubMode) {
    ConnectedApp t;
    t.press('B');
    EXPECT_EQ(t.app.entryMode, 1);
    EXPECT_PRED2(startsWith, t.clips.heard, Strings({"band"}));  // then the band itself
    t.clips.clear();
    t.press('R');  // "rf" and the RF selector, then on through the chain
    EXPECT_EQ(t.app.entryMode, 4);
    EXPECT_EQ(t.clips.heard, Strings({"rf"}));
    t.clips.clear();
    t.press('W');
    EXPECT_EQ(t.app.entryMode, 2);
    t.press('H');
    EXPECT_EQ(t.clips.async, Strings({"help.wav"}));
}

// relayCommandSeen is cleared by any key, even Ctrl, which otherwise does nothing.
TEST(KeyDispatcherRelay, EveryKeyClearsTheRelayMark) {
    ConnectedApp t;
    t.app.relayCommandSeen = 1;
    t.press(key::Ctrl);
    EXPECT_EQ(t.app.relayCommandSeen, 0);
}

}  // namespace
}  // namespace quorvel::test

namespace quorvel::test {
namespace {

// NumPadPlus is logged as the main plus key, code 187, and is the first line of the file. The pad
// 5 is logged under its own code as "*e (5)", the main 5 as "*5", and the pad point as "*.". The
// TX line shows that the stepped frequency sent is logged too.
TEST(KeyDispatcherLog, NumberPadSignsAreLoggedAsTheMainKeysDigitsAsThemselves) {
    TempWorkingDir dir;
    ConnectedApp t;
    t.app.debugLog = 1;
    ASSERT_TRUE(openFile(t.app.debugLogFile, "debug.dat", "W"));
    t.press(key::NumPadPlus);
    t.press(key::NumPad0 + 5);
    t.press('5');
    t.press(key::NumPadPoint);
    closeFile(t.app.debugLogFile);
    const std::string log = dir.read("debug.dat");
    const std::string plusLine = std::string("*") + static_cast<char>(187) + "\r\n";
    EXPECT_EQ(log.find(plusLine), 0u) << log;
    EXPECT_NE(log.find("\r\n*e (5)\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("\r\n*5\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("\r\n*.\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("TX=FA015074000;"), std::string::npos) << log;
}

}  // namespace
}  // namespace quorvel::test
