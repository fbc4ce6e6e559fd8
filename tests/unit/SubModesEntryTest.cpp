// Tone squelch entry, typed frequency entry, the microphone-gain adjustment and the
// keyer.
#include "unit/SubModesFixture.h"

namespace quorvel::test {
namespace {

// Starts each test in mode 7, where tone entry is allowed, unlike the modes refused below.
class SubModesTone : public SubModesFixture {
protected:
    SubModesTone() { app.modeIndex = 7; }
    // I, the digits, Enter.
    void enterTone(const std::string& code) {
        // The digits stay raw until finishToneCode checks them and pads them.
        openToneEntry(app);
        type(code);
        finishToneCode(app);
    }
};

// In modes 1, 2, 3, 4 and 6, opening speaks "wrong" "mode" and sends nothing. It leaves toneCode
// at its "999" no-tone value and keeps entryMode 7 as it was.
TEST_F(SubModesTone, OutsideFmTheEntryIsRefused) {
    for (int mode : {1, 2, 3, 4, 6}) {
        TestApp fresh;
        fresh.app.modeIndex = mode;
        fresh.app.entryMode = 7;
        openToneEntry(fresh.app);
        EXPECT_EQ(fresh.clips.heard, (Clips{"wrong", "mode"})) << mode;
        EXPECT_EQ(fresh.app.toneEntryActive, 0);
        EXPECT_EQ(fresh.app.toneCode, "999");
        EXPECT_EQ(fresh.app.entryMode, 7);
        EXPECT_TRUE(fresh.radio.commands().empty());
    }
}

// Opening in mode 5 clears toneCode to empty and closes a pending entryMode and a pending
// frequency entry. It speaks "ecd" when DCS is enabled and "ec" when it is not.
TEST_F(SubModesTone, OpeningInFmClosesOtherEntries) {
    for (int dcs : {1, 0}) {
        TestApp fresh;
        App& a = fresh.app;
        a.modeIndex = 5;
        a.dcsEnabled = dcs;
        a.entryMode = 3;
        a.freqEntryActive = 1;
        openToneEntry(a);
        EXPECT_EQ(fresh.clips.heard, Clips{dcs ? "ecd" : "ec"});
        EXPECT_EQ(a.toneEntryActive, 1);
        EXPECT_EQ(a.toneCode, "");
        EXPECT_EQ(a.entryMode, 0);
        EXPECT_EQ(a.freqEntryActive, 0);
    }
}

// Checked on finish, after the digits are stored as typed. From one to three digits below 50
// become CTCSS, padded to three places: "1" becomes "001". Any four-digit input and 50 to 499 are
// refused. From 500 on, only the codes the test lists as valid are accepted, and they are marked
// as DCS.
TEST_F(SubModesTone, CodesAreCheckedAndPaddedToThreeDigits) {
    struct Case {
        std::string typed;
        bool valid;
        std::string code;
        int dcs;
    };
    const Case cases[] = {
        {"12", true, "012", 0},
        {"1", true, "001", 0},
        {"49", true, "049", 0},
        {"049", true, "049", 0},
        {"50", false, "", 0},
        {"499", false, "", 0},
        // DCS codes from 500 on, as far as the radio's DCS table has them.
        {"500", false, "", 0},
        {"503", true, "503", 1},
        {"504", false, "", 0},
        {"612", true, "612", 1},
        {"699", false, "", 0},
        {"700", false, "", 0},
        {"703", true, "703", 1},
        {"723", true, "723", 1},
        {"754", true, "754", 1},
        {"803", false, "", 0},
        {"804", false, "", 0},
        {"0700", false, "", 0},
        {"0012", false, "", 0},
        {"999", false, "", 0},
    };
    for (const Case& c : cases) {
        TestApp fresh;
        App& a = fresh.app;
        a.modeIndex = 7;
        a.dcsEnabled = 1;
        openToneEntry(a);
        for (char ch : c.typed) {
            a.keyCode = ch;
            handleDigitKey(a);
        }
        EXPECT_EQ(a.toneCode, c.typed);  // digits go in as typed
        finishToneCode(a);
        // The last clip alone tells an accepted code from a refused one.
        const bool saidInvalid = fresh.clips.heard.back() == "invalid";
        EXPECT_EQ(saidInvalid, !c.valid) << c.typed;
        if (c.valid) {
            EXPECT_EQ(a.toneCode, c.code) << c.typed;
            EXPECT_EQ(a.toneIsDcs, c.dcs) << c.typed;
            EXPECT_EQ(a.toneEntryActive, 1) << c.typed;
            // scratchInt holds the padded code's number, so "012" gives 12.
            EXPECT_EQ(a.scratchInt, std::stoi(c.code)) << c.typed;
            EXPECT_EQ(a.toneSendBusy, 0);
        } else {
            // On refusal the code goes back to "999", the entry closes and the DCS flag clears.
            EXPECT_EQ(a.toneCode, "999") << c.typed;
            EXPECT_EQ(a.toneEntryActive, 0) << c.typed;
            EXPECT_EQ(a.toneIsDcs, 0) << c.typed;
        }
    }
}

// With DCS disabled, "723" is echoed digit by digit and then refused. The second entry shows that
// a CTCSS code is still accepted afterwards; clearing the clips first keeps the first entry's
// sounds out of the check.
TEST_F(SubModesTone, DcsCodesNeedDcsEnabled) {
    app.dcsEnabled = 0;
    enterTone("723");
    EXPECT_EQ(heard(), (Clips{"ec", "7", "2", "3", "invalid"}));
    EXPECT_EQ(app.toneCode, "999");
    app.dcsEnabled = 0;
    t.clips.clear();
    enterTone("23");
    EXPECT_EQ(app.toneCode, "023");
    EXPECT_EQ(app.toneEntryActive, 1);
}

// Opening while a tone is active switches it off instead: it sends "CT00;" and names the kind from
// toneIsDcs before "off". toneCode goes back to "999".
TEST_F(SubModesTone, ISwitchesAnActiveToneOff) {
    struct Case {
        std::string code;
        int dcs;
        std::string name;
    };
    for (const Case& c : {Case{"012", 0, "ctcss"}, Case{"723", 1, "dcs"}, Case{"923", 1, "dcs"}}) {
        TestApp fresh;
        App& a = fresh.app;
        a.modeIndex = 5;
        a.toneEntryActive = 1;
        a.toneCode = c.code;
        a.toneIsDcs = c.dcs;
        openToneEntry(a);
        EXPECT_EQ(fresh.radio.commands(), Commands{"CT00;"});
        EXPECT_EQ(fresh.clips.heard, (Clips{c.name, "off"})) << c.code;
        EXPECT_EQ(a.toneEntryActive, 0);
        EXPECT_EQ(a.toneCode, "999");
    }
}

class SubModesFrequency : public SubModesFixture {
protected:
    // E, the keys, and Enter as the dispatcher hands it on (only once an entry was opened).
    void enterFrequency(const std::string& keys) {
        openFrequencyEntry(app);
        type(keys);
        // finishFrequencyEntry is only called while entryNumber is not 999, the same guard the
        // dispatcher uses.
        if (app.entryNumber != 999) finishFrequencyEntry(app);
    }
};

// A point goes to frequencyEntryPoint and a digit goes to handleDigitKey. The MHz part is padded
// to three digits and the fraction to six, so "14.25" becomes FA014250000 and "7" becomes
// FA007000000.
TEST_F(SubModesFrequency, TypedFrequenciesAreSent) {
    struct Case {
        std::string keys;
        int band;
        std::string command;
    };
    const Case cases[] = {
        {"7", 4, "FA007000000;"},         {"14.25", 6, "FA014250000;"},
        {"145.5", 12, "FA145500000;"},    {"28", 10, "FA028000000;"},
        {"07.1", 4, "FA007100000;"},      {"7.05", 4, "FA007050000;"},
        {"14.123456", 6, "FA014123456;"}, {"430", 13, "FA430000000;"},
    };
    for (const Case& c : cases) {
        TestApp fresh;
        App& a = fresh.app;
        a.bandIndex = c.band;
        setEveryBandRecord(a, '1');
        a.entryNumber = 999;
        // pollTick starts at 9 so the test can show that finishing resets it to 0.
        a.pollTick = 9;
        a.keyCode = 'E';
        openFrequencyEntry(a);
        EXPECT_EQ(fresh.clips.heard, Clips{"EF"});
        for (char ch : c.keys) {
            if (ch == '.') {
                frequencyEntryPoint(a);
            } else {
                a.keyCode = ch;
                handleDigitKey(a);
            }
        }
        finishFrequencyEntry(a);
        Commands frequencies;
        for (const auto& cmd : fresh.radio.commands()) {
            if (cmd.rfind("FA", 0) == 0 || cmd.rfind("FB", 0) == 0) frequencies.push_back(cmd);
        }
        // The mode change may send the band's stored frequency first; the typed one is
        // the last.
        ASSERT_FALSE(frequencies.empty()) << c.keys;
        EXPECT_EQ(frequencies.back(), c.command) << c.keys;
        EXPECT_EQ(fresh.clips.heard.back(), "ok") << c.keys;
        EXPECT_EQ(a.freqEntryActive, 0);
        EXPECT_EQ(a.entryPointSeen, 0);
        EXPECT_EQ(a.pollTick, 0);
        EXPECT_EQ(a.preampSetting, 1);  // from the band record
    }
}

// The first four are refused as soon as the point is pressed, which closes the entry and zeroes
// entryNumber. The others get through typing and are refused at Enter. In both cases Enter sends
// nothing, the last clip is "invalid", and the band and mode stay as they were.
TEST_F(SubModesFrequency, RefusedEntriesSendNothing) {
    struct Case {
        std::string keys;
        bool refusedAtPoint;
    };
    const Case cases[] = {
        {"1296.1", true},      {"500.", true},          {"0.5", true},
        {"14.2.5", true},      {"1296", false},         {"", false},
        {"0", false},          {"450", false},          {"1.23456789", false},
        {"14.1234567", false}, {"123456789012", false},
    };
    for (const Case& c : cases) {
        TestApp fresh;
        App& a = fresh.app;
        a.bandIndex = 6;
        setEveryBandRecord(a);
        openFrequencyEntry(a);
        for (char ch : c.keys) {
            if (ch == '.') {
                frequencyEntryPoint(a);
            } else {
                a.keyCode = ch;
                handleDigitKey(a);
            }
        }
        if (c.refusedAtPoint) {
            EXPECT_EQ(fresh.clips.heard.back(), "invalid") << c.keys;
            EXPECT_EQ(a.freqEntryActive, 0) << c.keys;
            EXPECT_EQ(a.entryNumber, 0) << c.keys;
        }
        const std::size_t before = fresh.radio.commandCount();
        // Same guard as the fixture's enterFrequency: Enter reaches finishFrequencyEntry only
        // while entryNumber is not 999.
        if (a.entryNumber != 999) finishFrequencyEntry(a);
        EXPECT_EQ(fresh.radio.commandCount(), before) << c.keys;
        EXPECT_EQ(fresh.clips.heard.back(), "invalid") << c.keys;
        EXPECT_EQ(a.bandIndex, 6) << c.keys;
        EXPECT_EQ(a.modeIndex, 1) << c.keys;
        EXPECT_EQ(a.freqEntryActive, 0) << c.keys;
    }
}

// The band record that matches the typed frequency decides the resulting mode, split and preamp.
// When split is on, the frequency goes out as FB, not FA. An empty record keeps the prior mode 2.
TEST_F(SubModesFrequency, BandRecordGivesModeSplitAndPreamp) {
    struct Case {
        std::string record;
        std::string keys;
        int mode;
        int split;
        int preamp;
        std::string command;
    };
    const Case cases[] = {
        // A split record sends the typed frequency to VFO B.
        {"12A014074000B014080000999"
         "2",
         "14.2", 2, 1, 2, "FB014200000;"},
        // A repeater record is not split.
        {"57A029620000B-0000010001"
         "2"
         "0",
         "29.6", 7, 0, 0, "FA029600000;"},
        // FM below 25 MHz becomes AM.
        {"07A014074000B014074000999"
         "0",
         "14", 4, 0, 0, "FA014000000;"},
        // A record without a mode digit leaves the mode alone.
        {"", "14", 2, 0, 0, "FA014000000;"},
    };
    for (const Case& c : cases) {
        TestApp fresh;
        App& a = fresh.app;
        // Band 10 for the "29" case and band 6 for the rest, the same bands that 28 and 14 MHz get
        // in TypedFrequenciesAreSent.
        a.bandIndex = c.keys.rfind("29", 0) == 0 ? 10 : 6;
        a.modeIndex = 2;
        a.bandTable[a.bandIndex] = c.record;
        openFrequencyEntry(a);
        for (char ch : c.keys) {
            if (ch == '.') {
                frequencyEntryPoint(a);
            } else {
                a.keyCode = ch;
                handleDigitKey(a);
            }
        }
        finishFrequencyEntry(a);
        EXPECT_EQ(a.modeIndex, c.mode) << c.record;
        EXPECT_EQ(a.splitOn, c.split) << c.record;
        EXPECT_EQ(a.preampSetting, c.preamp) << c.record;
        Commands frequencies;
        for (const auto& cmd : fresh.radio.commands()) {
            if (cmd.rfind("FA", 0) == 0 || cmd.rfind("FB", 0) == 0) frequencies.push_back(cmd);
        }
        ASSERT_FALSE(frequencies.empty()) << c.record;
        EXPECT_EQ(frequencies.back(), c.command) << c.record;
    }
}

TEST_F(SubModesFrequency, PointAndEnterOutsideAnEntry) {
    // A point with no entry open is refused and leaves everything as it was.
    app.entryNumber = 14;
    frequencyEntryPoint(app);
    EXPECT_EQ(heard(), Clips{"invalid"});
    EXPECT_EQ(app.entryNumber, 14);
    EXPECT_EQ(app.entryPointSeen, 0);
    // Enter after a finished entry does nothing at all.
    t.clips.clear();
    // entryNumber is 14 and not 999 here, yet with no entry open Enter neither speaks nor sends.
    finishFrequencyEntry(app);
    EXPECT_TRUE(heard().empty());
    EXPECT_TRUE(sent().empty());
}

// entryNumber builds up every digit as one integer, ignoring the point: "14" then ".25" gives
// 1425. entryMhzDigits stops counting at the point and stays at 2.
TEST_F(SubModesFrequency, DigitsCountTowardsTheMhzUntilThePoint) {
    openFrequencyEntry(app);
    type("14");
    EXPECT_EQ(app.entryNumber, 14);
    EXPECT_EQ(app.entryMhzDigits, 2);
    type(".25");
    EXPECT_EQ(app.entryNumber, 1425);
    EXPECT_EQ(app.entryMhzDigits, 2);
    EXPECT_EQ(app.entryPointSeen, 1);
    EXPECT_EQ(heard(), (Clips{"EF", "1", "4", "point", "2", "5"}));
}

class SubModesMicGain : public SubModesFixture {};

// Opening sends "MG;", reads 50 from "MG050;", and speaks "micgain" "lev". It sets entryMode 12
// and zeroes meterPeak and pollTick. Closing speaks again, ends with "off", zeroes meterPeak and
// sends nothing more.
TEST_F(SubModesMicGain, OpenReadsTheGainAndCloseSpeaksIt) {
    t.radio.answer("MG", "MG050;");
    app.pollTick = 7;
    openMicGainAdjust(app);
    EXPECT_EQ(sent(), Commands{"MG;"});
    EXPECT_EQ(heard().at(0), "micgain");
    EXPECT_EQ(heard().at(1), "lev");
    EXPECT_EQ(app.micGain, 50);
    EXPECT_EQ(app.micGainAdjust, 1);
    EXPECT_EQ(app.meterPeak, 0);
    EXPECT_EQ(app.entryMode, 12);
    EXPECT_EQ(app.pollTick, 0);

    t.clips.clear();
    app.meterPeak = 80;  // the ALC peak the poll cycle found meanwhile
    closeMicGainAdjust(app);
    EXPECT_EQ(heard().front(), "micgain");
    EXPECT_EQ(heard().at(1), "lev");
    EXPECT_EQ(heard().back(), "off");
    EXPECT_EQ(app.micGainAdjust, 0);
    EXPECT_EQ(app.meterPeak, 0);
    EXPECT_EQ(app.entryMode, 12);
    EXPECT_EQ(sent(), Commands{"MG;"});
}

// A reply with no MG field sets micGain to 0 and does not keep the old 33, yet adjustment still
// opens. An MG field that follows other text in the reply is still found: "SM0010;MG075;" gives
// 75.
TEST_F(SubModesMicGain, ReplyWithoutTheGain) {
    for (const std::string reply : {"", "?;", "FA014250000;"}) {
        TestApp fresh;
        if (!reply.empty()) fresh.radio.answer("MG", reply);
        fresh.app.micGain = 33;
        openMicGainAdjust(fresh.app);
        EXPECT_EQ(fresh.app.micGain, 0) << reply;
        EXPECT_EQ(fresh.app.micGainAdjust, 1) << reply;
    }
    TestApp late;
    late.radio.answer("MG", "SM0010;MG075;");
    openMicGainAdjust(late.app);
    EXPECT_EQ(late.app.micGain, 75);
}

class SubModesKeyer : public SubModesFixture {};

// The first toggle returns false: it saves mode 2, switches to mode 3, and reads the speed 22 from
// "KS022;" before turning break-in off with "BI0;". The second toggle returns true, restores mode
// 2, speaks "ks" "off", and ends by sending "BI1;".
TEST_F(SubModesKeyer, OpenAndClose) {
    t.radio.answer("KS", "KS022;");
    app.modeIndex = 2;
    app.breakInOn = 1;
    EXPECT_FALSE(toggleKeyer(app));
    EXPECT_EQ(app.entryMode, 11);
    EXPECT_EQ(app.modeIndex, 3);
    EXPECT_EQ(app.savedModeIndex, 2);
    EXPECT_EQ(app.keyerSpeed, 22);
    EXPECT_EQ(heard().front(), "ks");
    EXPECT_TRUE(wasHeard("on"));
    ASSERT_GE(indexOfSent("KS;"), 0);
    EXPECT_LT(indexOfSent("KS;"), indexOfSent("BI0;"));

    t.clips.clear();
    const std::size_t before = sentCount();
    EXPECT_TRUE(toggleKeyer(app));
    EXPECT_EQ(app.entryMode, 0);
    EXPECT_EQ(app.modeIndex, 2);
    EXPECT_EQ(heard().at(0), "ks");
    EXPECT_EQ(heard().at(1), "off");
    EXPECT_EQ(sentSince(before).back(), "BI1;");
}

// Closes without any clip and restores mode 1. It sends "BI1;" only when break-in was on before
// the keyer opened.
TEST_F(SubModesKeyer, SilentCloseRestoresTheMode) {
    for (int breakIn : {0, 1}) {
        TestApp fresh;
        App& a = fresh.app;
        a.modeIndex = 1;
        a.breakInOn = breakIn;
        toggleKeyer(a);
        fresh.clips.clear();
        const std::size_t before = fresh.radio.commandCount();
        closeKeyerSilently(a);
        EXPECT_TRUE(fresh.clips.heard.empty());
        EXPECT_EQ(a.entryMode, 0);
        EXPECT_EQ(a.modeIndex, 1);
        const auto after = fresh.radio.commandsSince(before);
        const bool sentBreakIn = std::find(after.begin(), after.end(), "BI1;") != after.end();
        EXPECT_EQ(sentBreakIn, breakIn == 1);
    }
}

// A speed reply without three digits leaves keyerSpeed at its previous 18, unlike the mic gain,
// which drops to 0.
TEST_F(SubModesKeyer, MalformedSpeedReplyKeepsTheSpeed) {
    for (const std::string reply : {"KS;", "KS2;", "?;"}) {
        TestApp fresh;
        fresh.radio.answer("KS", reply);
        fresh.app.keyerSpeed = 18;
        toggleKeyer(fresh.app);
        EXPECT_EQ(fresh.app.keyerSpeed, 18) << reply;
    }
}

}  // namespace
}  // namespace quorvel::test
