// The digit keys: which open entry a digit goes to, and what each entry does with it.
#include "unit/SubModesFixture.h"

namespace quorvel::test {
namespace {

class DigitKeys : public SubModesFixture {
protected:
    void press(char digit) {
        app.keyCode = digit;
        handleDigitKey(app);
    }
};

TEST_F(DigitKeys, NothingOpenDoesNothing) {
    app.catCommand = "FA014074000";
    press('5');
    EXPECT_EQ(app.catCommand, "FA014074000");  // not even cleared
    EXPECT_TRUE(heard().empty());
    EXPECT_TRUE(sent().empty());
    // A key that is no digit does nothing even with an entry open.
    app.entryMode = 8;
    for (int code : {47, 58, 96, 105, 190}) {
        app.keyCode = code;
        handleDigitKey(app);
    }
    EXPECT_EQ(app.menuNumber, "");
    EXPECT_EQ(app.catCommand, "FA014074000");
}

TEST_F(DigitKeys, EntriesCollectTheirDigits) {
    struct Case {
        int mode;
        Text AppState::*field;
    };
    for (const Case c : {Case{8, &AppState::menuNumber}, Case{9, &AppState::menuParam},
                         Case{6, &AppState::offsetEntry}}) {
        TestApp fresh;
        App& a = fresh.app;
        a.entryMode = c.mode;
        a.*c.field = c.mode == 6 ? "-" : "";
        a.catCommand = "XX";
        for (char d : std::string("0307")) {
            a.keyCode = d;
            handleDigitKey(a);
        }
        EXPECT_EQ((a.*c.field).str(), std::string(c.mode == 6 ? "-" : "") + "0307") << c.mode;
        EXPECT_EQ(fresh.clips.heard, (Clips{"0", "3", "0", "7"})) << c.mode;
        EXPECT_EQ(a.entryMode, c.mode);
        EXPECT_EQ(a.catCommand, "");
        EXPECT_TRUE(fresh.radio.commands().empty());
    }
}

TEST_F(DigitKeys, VoiceMessages) {
    for (char d = '0'; d <= '9'; ++d) {
        for (bool record : {true, false}) {
            TestApp fresh;
            App& a = fresh.app;
            a.entryMode = record ? 15 : 17;
            a.keyCode = d;
            handleDigitKey(a);
            const bool valid = d >= '1' && d <= '5';
            const std::string digit(1, d);
            if (!valid) {
                EXPECT_EQ(fresh.clips.heard, Clips{"invalid"}) << d;
                EXPECT_TRUE(fresh.radio.commands().empty()) << d;
                EXPECT_EQ(a.entryMode, 0) << d;
            } else if (record) {
                EXPECT_EQ(fresh.radio.commands(), Commands{"LM0" + digit + ";"});
                EXPECT_EQ(fresh.clips.heard, (Clips{digit, "start"}));
                EXPECT_EQ(a.entryMode, 16);  // recording until the next key
            } else {
                EXPECT_EQ(fresh.radio.commands(), Commands{"PB0" + digit + ";"});
                EXPECT_EQ(fresh.clips.heard, Clips{digit});
                EXPECT_EQ(a.entryMode, 0);
            }
        }
    }
}

TEST_F(DigitKeys, BandByNumber) {
    struct Case {
        char digit;
        int band;
    };
    for (const Case c : {Case{'0', 10}, Case{'1', 1}, Case{'6', 6}, Case{'9', 9}}) {
        TestApp fresh;
        App& a = fresh.app;
        setEveryBandRecord(a);
        a.entryMode = 1;
        a.splitOn = 1;
        a.keyCode = c.digit;
        handleDigitKey(a);
        EXPECT_EQ(a.bandIndex, c.band) << c.digit;
        EXPECT_EQ(a.splitOn, 0) << c.digit;
        EXPECT_EQ(a.entryMode, 0) << c.digit;
        // The radio leaves split before the band changes, as on every other band path.
        const Commands sent = fresh.radio.commands();
        ASSERT_GE(sent.size(), 2u) << c.digit;
        EXPECT_EQ(sent[0], "FT0;") << c.digit;
        EXPECT_EQ(sent[1].substr(0, 2), "BS") << c.digit;
    }
    // Without split the band change sends no split command.
    TestApp fresh;
    App& a = fresh.app;
    setEveryBandRecord(a);
    a.entryMode = 1;
    a.keyCode = '6';
    handleDigitKey(a);
    const Commands sent = fresh.radio.commands();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "FT0;"), 0);
}

TEST_F(DigitKeys, TypedFrequency) {
    app.freqEntryActive = 1;
    app.entryNumber = 0;
    app.entryMhzDigits = 0;
    press('0');  // a zero in front of the MHz is no MHz digit
    press('7');
    EXPECT_EQ(app.entryNumber, 7);
    EXPECT_EQ(app.entryMhzDigits, 1);
    app.entryPointSeen = 1;
    press('0');
    press('5');
    EXPECT_EQ(app.entryNumber, 705);
    EXPECT_EQ(app.entryMhzDigits, 1);
    EXPECT_EQ(heard(), (Clips{"0", "7", "0", "5"}));
    // However many digits are typed, the number holds (it is refused at Enter).
    for (int i = 0; i < 20; ++i) press('9');
    EXPECT_GT(app.entryNumber, 999999999);
}

TEST_F(DigitKeys, ToneDigits) {
    app.toneEntryActive = 1;
    app.toneCode = "";
    press('1');
    press('2');
    EXPECT_EQ(app.toneCode, "12");
    EXPECT_EQ(heard(), (Clips{"1", "2"}));
}

TEST_F(DigitKeys, MemoryOperationsComeBeforeTheOtherEntries) {
    // A bank digit is taken whatever else is open.
    app.channelOp = 1;
    app.bankPrompt = -1;
    app.entryMode = 8;
    app.menuNumber = "03";
    press('3');
    EXPECT_EQ(app.bankPrompt, 3);
    EXPECT_EQ(heard(), (Clips{"3", "channel"}));
    EXPECT_EQ(app.menuNumber, "03");

    // A pending store takes the digit from an open tone entry, typed frequency and band
    // choice.
    struct Case {
        int channelOp, stepping;
    };
    for (const Case c : {Case{1, 0}, Case{2, 0}, Case{0, 1}}) {
        TestApp fresh;
        App& a = fresh.app;
        a.channelOp = c.channelOp;
        a.channelStepping = c.stepping;
        a.toneEntryActive = 1;
        a.toneCode = "1";
        a.freqEntryActive = 1;
        a.entryNumber = 14;
        a.catCommand = "XX";
        a.keyCode = '7';
        handleDigitKey(a);
        EXPECT_EQ(a.toneCode, "1") << c.channelOp;
        EXPECT_EQ(a.entryNumber, 14) << c.channelOp;
        EXPECT_EQ(a.catCommand, "") << c.channelOp;
    }
    // The menu, voice and offset entries come before a pending channel operation.
    TestApp menu;
    menu.app.channelOp = 1;
    menu.app.entryMode = 9;
    menu.app.keyCode = '4';
    handleDigitKey(menu.app);
    EXPECT_EQ(menu.app.menuParam, "4");
}

TEST_F(DigitKeys, FrequencyEntryComesBeforeBandAndTone) {
    app.freqEntryActive = 1;
    app.entryNumber = 0;
    app.toneEntryActive = 1;
    app.toneCode = "";
    press('2');
    EXPECT_EQ(app.entryNumber, 2);
    EXPECT_EQ(app.toneCode, "");
    // In band choice the frequency entry is not the target (it needs mode 0).
    app.entryMode = 1;
    press('3');
    EXPECT_EQ(app.bandIndex, 3);
    EXPECT_EQ(app.entryNumber, 2);
    EXPECT_EQ(app.toneCode, "999");  // the band change ends the tone entry
}

}  // namespace
}  // namespace quorvel::test
