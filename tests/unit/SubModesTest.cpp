// Band letters, the extended commands, the standard repeater offset, the second gains
// and the radio menu entry.
#include "keys/LinkReactions.h"
#include "unit/SubModesFixture.h"

namespace quorvel::test {
namespace {

class SubModesBandChoice : public SubModesFixture {};

// Each case builds its own TestApp, so the tone, mode and clips of one band cannot carry into the
// next.
TEST_F(SubModesBandChoice, LettersLeaveTheModeAndClearTheTone) {
    struct Case {
        int band;
        bool speaksBand;
    };
    // Bands 11, 12 and 13 are chosen without a clip, while 15 must start with a "band" clip; every
    // case must end in entry mode 0 with tone code "999".
    for (const Case c : {Case{11, false}, Case{12, false}, Case{13, false}, Case{15, true}}) {
        TestApp fresh;
        App& a = fresh.app;
        setEveryBandRecord(a);
        a.entryMode = 1;
        a.toneCode = "012";
        chooseBandByLetter(a, c.band);
        EXPECT_EQ(a.entryMode, 0) << c.band;
        EXPECT_EQ(a.toneCode, "999") << c.band;
        // Band 15 is checked only for its clip, not for the band index it ends on.
        if (c.band != 15) {
            EXPECT_EQ(a.bandIndex, c.band);
        }
        // Only the first clip is compared, so whatever is spoken after "band" may vary.
        const bool first = !fresh.clips.heard.empty() && fresh.clips.heard.front() == "band";
        EXPECT_EQ(first, c.speaksBand) << c.band;
    }
}

// Band 7 is not a letter band, so mode 1, band 6 from the fixture and the empty command list must
// all stay as they were.
TEST_F(SubModesBandChoice, OtherBandNumbersAreIgnored) {
    app.entryMode = 1;
    chooseBandByLetter(app, 7);
    EXPECT_EQ(app.entryMode, 1);
    EXPECT_EQ(app.bandIndex, 6);
    EXPECT_TRUE(sent().empty());
}

class SubModesExtended : public SubModesFixture {};

// X alternates between mode 0 and mode 14, saying "extcm" and then "on" or "off" each time.
TEST_F(SubModesExtended, XTogglesTheMode) {
    toggleExtendedCommands(app);
    EXPECT_EQ(app.entryMode, 14);
    toggleExtendedCommands(app);
    EXPECT_EQ(app.entryMode, 0);
    EXPECT_EQ(heard(), (Clips{"extcm", "on", "extcm", "off"}));
    // From any other sub-mode X opens the extended commands.
    app.entryMode = 7;
    toggleExtendedCommands(app);
    EXPECT_EQ(app.entryMode, 14);
}

TEST_F(SubModesExtended, AntennaSwitch) {
    struct Case {
        int head, band, antenna;
        Clips clips;
        Commands commands;
        int mode, antennaAfter, swr;
    };
    // Rows are head type, band, antenna before, clips, commands, mode after, antenna after and
    // swrAnnounced after. Only head 1 on band 6 or 11 switches: antenna 0 sends EX0307041 and
    // becomes 1, antenna 1 sends EX0307040 and becomes 0. Both stay in mode 14 with swrAnnounced
    // 2. A refusal says "na", drops to mode 0 and keeps the antenna.
    const Case cases[] = {
        {1, 6, 0, {"ant2"}, {"EX0307041;"}, 14, 1, 2},
        {1, 11, 1, {"ant1"}, {"EX0307040;"}, 14, 0, 2},
        {0, 6, 0, {"na"}, {}, 0, 0, 0},   // no second antenna socket
        {1, 12, 0, {"na"}, {}, 0, 0, 0},  // not on 2 m
        {1, 13, 1, {"na"}, {}, 0, 1, 0},  // nor on 70 cm
    };
    for (const Case& c : cases) {
        TestApp fresh;
        App& a = fresh.app;
        a.entryMode = 14;
        a.powerHeadType = c.head;
        a.bandIndex = c.band;
        a.antennaNumber = c.antenna;
        switchAntenna(a);
        EXPECT_EQ(fresh.clips.heard, c.clips) << c.band;
        EXPECT_EQ(fresh.radio.commands(), c.commands) << c.band;
        EXPECT_EQ(a.entryMode, c.mode) << c.band;
        EXPECT_EQ(a.antennaNumber, c.antennaAfter) << c.band;
        EXPECT_EQ(a.swrAnnounced, c.swr) << c.band;
    }
}

// Setting 1 steps through 2, 3 and 4 and wraps back to 1. Each GT command carries the new setting,
// and its word follows an "agc" clip.
TEST_F(SubModesExtended, AgcStepsRoundFourSettings) {
    app.entryMode = 14;
    app.agcSetting = 1;
    for (int i = 0; i < 4; ++i) stepAgc(app);
    EXPECT_EQ(sent(), (Commands{"GT02;", "GT03;", "GT04;", "GT01;"}));
    EXPECT_EQ(heard(), (Clips{"agc", "mid", "agc", "slow", "agc", "auto", "agc", "fast"}));
    EXPECT_EQ(app.agcSetting, 1);
    EXPECT_EQ(app.entryMode, 14);
}

// Starts of 0, a negative value and 9 all step to 1, as if the setting had never been read.
TEST_F(SubModesExtended, AgcNeverReadStartsAtFast) {
    for (int start : {0, -3, 9}) {
        TestApp fresh;
        fresh.app.agcSetting = start;
        stepAgc(fresh.app);
        EXPECT_EQ(fresh.radio.commands(), Commands{"GT01;"}) << start;
        EXPECT_EQ(fresh.clips.heard, (Clips{"agc", "fast"})) << start;
    }
}

// Only bands 10 to 13 open offset entry: mode 5, the "eofs" clip, and the old offset text and
// digit count cleared. Every other band from 1 to 15 stays in mode 14 and says nothing.
TEST_F(SubModesExtended, OffsetEntryOpensOnRepeaterBandsOnly) {
    for (int band = 1; band <= 15; ++band) {
        TestApp fresh;
        App& a = fresh.app;
        a.entryMode = 14;
        a.bandIndex = band;
        a.offsetEntry = "+12";
        a.offsetDigitCount = 3;
        openOffsetEntry(a);
        const bool repeaterBand = band >= 10 && band <= 13;
        EXPECT_EQ(a.entryMode, repeaterBand ? 5 : 14) << band;
        EXPECT_EQ(fresh.clips.heard, repeaterBand ? Clips{"eofs"} : Clips{}) << band;
        if (repeaterBand) {
            EXPECT_EQ(a.offsetEntry, "");
            EXPECT_EQ(a.offsetDigitCount, 0);
        }
    }
}

// Each repeater band gets a minus-shift standard, so the tests can see one band's standard
// replaced while the others keep theirs.
class SubModesOffset : public SubModesFixture {
protected:
    SubModesOffset() {
        app.defaultShift10 = "-";
        app.defaultOffset10 = "0100";
        app.defaultShift11 = "-";
        app.defaultOffset11 = "0500";
        app.defaultShift12 = "-";
        app.defaultOffset12 = "0600";
        app.defaultShift13 = "-";
        app.defaultOffset13 = "7600";
    }
    // X, O on the band, then the sign key.
    void openOn(int band, int signKey) {
        app.bandIndex = band;
        app.entryMode = 14;
        openOffsetEntry(app);
        // chooseOffsetSign takes only the app, so the sign key must be in keyCode before the call.
        app.keyCode = signKey;
        chooseOffsetSign(app);
    }
};

TEST_F(SubModesOffset, ReadoutSpeaksTheStandardOffset) {
    struct Case {
        int band;
        std::string shift, offset;
        Clips tail;
    };
    // The four-digit offset is spoken with its leading zero dropped: "0100" gives 1, 0, 0 and
    // "7600" gives 7, 6, 0, 0, each followed by "khz".
    const Case cases[] = {
        {10, "+", "0100", {"std", "plus", "1", "0", "0", "khz"}},
        {12, "-", "0600", {"std", "minus", "6", "0", "0", "khz"}},
        {13, "-", "7600", {"std", "minus", "7", "6", "0", "0", "khz"}},
    };
    for (const Case& c : cases) {
        TestApp fresh;
        App& a = fresh.app;
        a.bandIndex = c.band;
        a.defaultShift10 = a.defaultShift12 = a.defaultShift13 = c.shift;
        a.defaultOffset10 = a.defaultOffset12 = a.defaultOffset13 = c.offset;
        a.entryMode = 5;
        EXPECT_FALSE(readStandardOffset(a)) << c.band;  // the key goes on
        const auto& h = fresh.clips.heard;
        // Only the clips from the first "std" on are compared, so anything spoken before them does
        // not matter.
        auto it = std::find(h.begin(), h.end(), "std");
        EXPECT_EQ(Clips(it, h.end()), c.tail) << c.band;
        // The readout also loads shift and offset into offsetEntry, for example "-" + "0600" =
        // "-0600".
        EXPECT_EQ(a.offsetEntry, c.shift + c.offset);
        EXPECT_EQ(a.entryMode, 0);
    }
}

// With the repeater on, the readout returns true, says only "rio", falls back to mode 0 and sends
// nothing.
TEST_F(SubModesOffset, ReadoutWithTheRepeaterOnSaysItIsInUse) {
    app.bandIndex = 12;
    app.entryMode = 5;
    app.repeaterOn = 1;
    EXPECT_TRUE(readStandardOffset(app));
    EXPECT_EQ(heard(), Clips{"rio"});
    EXPECT_EQ(app.entryMode, 0);
    EXPECT_TRUE(sent().empty());
}

// Three digits are stored padded to four: "600" after plus becomes shift "+" and offset "0600" for
// band 12. Four digits such as "1000" are stored as typed.
TEST_F(SubModesOffset, StoringThreeOrFourDigitsReplacesTheStandard) {
    openOn(12, 187);
    type("600");
    EXPECT_EQ(app.offsetEntry, "+600");
    EXPECT_FALSE(storeStandardOffset(app));
    EXPECT_EQ(heardFrom("ofs"), (Clips{"ofs", "plus", "6", "0", "0", "khz"}));
    EXPECT_EQ(app.defaultShift12, "+");
    EXPECT_EQ(app.defaultOffset12, "0600");
    EXPECT_EQ(app.entryMode, 0);
    // The other bands keep theirs.
    EXPECT_EQ(app.defaultShift13, "-");
    EXPECT_EQ(app.defaultOffset13, "7600");

    // The readout afterwards tells the new standard.
    t.clips.clear();
    app.entryMode = 5;
    readStandardOffset(app);
    EXPECT_EQ(heardFrom("std"), (Clips{"std", "plus", "6", "0", "0", "khz"}));

    t.clips.clear();
    openOn(10, 189);
    type("1000");
    EXPECT_FALSE(storeStandardOffset(app));
    EXPECT_EQ(heardFrom("ofs"), (Clips{"ofs", "minus", "1", "0", "0", "0", "khz"}));
    EXPECT_EQ(app.defaultShift10, "-");
    EXPECT_EQ(app.defaultOffset10, "1000");
    EXPECT_TRUE(sent().empty());  // the standard is only the program's
}

// Zero, one, two, five and six digits are all refused with "ofs", "invalid" and a true return, and
// band 11 keeps "-" and "0500".
TEST_F(SubModesOffset, WrongLengthsAreRefused) {
    for (const std::string digitsTyped : {"", "6", "60", "12345", "123456"}) {
        TestApp fresh;
        App& a = fresh.app;
        a.bandIndex = 11;
        a.defaultShift11 = "-";
        a.defaultOffset11 = "0500";
        a.entryMode = 14;
        openOffsetEntry(a);
        a.keyCode = 187;
        chooseOffsetSign(a);
        for (char c : digitsTyped) {
            a.keyCode = c;
            handleDigitKey(a);
        }
        // The clips from opening and typing are dropped, so the refusal sequence can be compared
        // exactly.
        fresh.clips.clear();
        EXPECT_TRUE(storeStandardOffset(a)) << digitsTyped;
        EXPECT_EQ(fresh.clips.heard, (Clips{"ofs", "invalid"})) << digitsTyped;
        EXPECT_EQ(a.entryMode, 0);
        EXPECT_EQ(a.defaultShift11, "-");
        EXPECT_EQ(a.defaultOffset11, "0500");
    }
}

// On band 11 the minus key (189) leaves "-" in offsetEntry and moves to mode 6. Back in mode 5,
// the plus key (187) replaces the sign with "+".
TEST_F(SubModesOffset, SignKeysStartTheDigits) {
    openOn(11, 189);
    EXPECT_EQ(app.offsetEntry, "-");
    EXPECT_EQ(app.entryMode, 6);
    EXPECT_EQ(heard(), (Clips{"eofs", "minus"}));
    app.entryMode = 5;
    app.keyCode = 187;
    chooseOffsetSign(app);
    EXPECT_EQ(app.offsetEntry, "+");
    EXPECT_EQ(heard().back(), "plus");
}

TEST_F(SubModesOffset, OffTheRepeaterBandsThereIsNoStandard) {
    // The entry was opened on 10 m and the band changed under it.
    openOn(10, 187);
    type("600");
    // Band 9 lies outside 10 to 13, so the store says "na" and band 10's standard stays "-"
    // "0100".
    app.bandIndex = 9;
    t.clips.clear();
    EXPECT_TRUE(storeStandardOffset(app));
    EXPECT_EQ(heard(), Clips{"na"});
    EXPECT_EQ(app.entryMode, 0);
    EXPECT_EQ(app.defaultShift10, "-");
    EXPECT_EQ(app.defaultOffset10, "0100");

    t.clips.clear();
    // On band 14 the readout also says "na", clears the pending offset text and returns false.
    app.offsetEntry = "+0600";
    app.entryMode = 5;
    app.bandIndex = 14;
    EXPECT_FALSE(readStandardOffset(app));
    EXPECT_EQ(heard(), Clips{"na"});
    EXPECT_EQ(app.offsetEntry, "");
    EXPECT_EQ(app.entryMode, 0);
}

class SubModesSecondGain : public SubModesFixture {};

// In mode 7 the AF gain steps down by 10 from its start of 255, to 245 and then 235. Each value
// goes out as AG1 plus three digits, and nothing is spoken between the limits.
TEST_F(SubModesSecondGain, AfStepsDownFromTheStart) {
    app.entryMode = 7;  // A
    adjustSecondGain(app, false);
    adjustSecondGain(app, false);
    EXPECT_EQ(sent(), (Commands{"AG1245;", "AG1235;"}));
    EXPECT_EQ(app.afGain1, 235);
    EXPECT_EQ(app.rfGain1, 255);
    EXPECT_TRUE(heard().empty());
}

// Starting from 255 in steps of 10, the RF gain reaches 15 after 24 presses and is clamped to 0 on
// the 25th, which says "min". A further press sends RG1000 again.
TEST_F(SubModesSecondGain, RfRunsDownToZeroAndSaysMin) {
    app.entryMode = 4;  // R
    for (int i = 0; i < 25; ++i) adjustSecondGain(app, false);
    const auto all = sent();
    ASSERT_EQ(all.size(), 25u);
    EXPECT_EQ(all[23], "RG1015;");
    EXPECT_EQ(all[24], "RG1000;");
    EXPECT_EQ(heard(), Clips{"min"});
    adjustSecondGain(app, false);  // stays at the limit
    EXPECT_EQ(sent().back(), "RG1000;");
    EXPECT_EQ(app.rfGain1, 0);
}

TEST_F(SubModesSecondGain, LimitsTable) {
    struct Case {
        int mode, start;
        bool up;
        int level;
        std::string command;
        Clips clips;
    };
    // Rows are mode, start, direction, level after, command and clips. Going up, reaching 250 or
    // more already says "max", and anything past 255 is held at 255. Going down, a result of 0 or
    // below becomes 0 with "min", while 20 down to 10 is silent.
    const Case cases[] = {
        {7, 0, true, 10, "AG1010;", {}},         {7, 240, true, 250, "AG1250;", {"max"}},
        {7, 250, true, 255, "AG1255;", {"max"}}, {4, 255, true, 255, "RG1255;", {"max"}},
        {4, 245, true, 255, "RG1255;", {"max"}}, {4, 20, false, 10, "RG1010;", {}},
        {4, 15, false, 0, "RG1000;", {"min"}},   {7, 10, false, 0, "AG1000;", {"min"}},
    };
    for (const Case& c : cases) {
        TestApp fresh;
        App& a = fresh.app;
        a.entryMode = c.mode;
        (c.mode == 7 ? a.afGain1 : a.rfGain1) = c.start;
        adjustSecondGain(a, c.up);
        EXPECT_EQ(c.mode == 7 ? a.afGain1 : a.rfGain1, c.level) << c.command;
        EXPECT_EQ(fresh.radio.commands(), Commands{c.command});
        EXPECT_EQ(fresh.clips.heard, c.clips) << c.command;
    }
}

// Mode 0 is neither 7 nor 4, so no command is sent and the AF gain keeps 255.
TEST_F(SubModesSecondGain, OutsideTheGainModesNothingHappens) {
    app.entryMode = 0;
    adjustSecondGain(app, true);
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(app.afGain1, 255);
}

class SubModesMenu : public SubModesFixture {
protected:
    // Opens the menu entry, types the number and closes it; every menu test needs this before a
    // parameter or the send.
    void enterNumber(const std::string& number) {
        openMenuEntry(app);
        type(number);
        finishMenuNumber(app);
    }
};

TEST_F(SubModesMenu, ReadsASetting) {
    // A stale answer still waiting must not be taken for the setting.
    t.radio.queueInput(3, "FA014250000;");
    int pausedDuringQuery = -1;
    // The answer hook records pollPaused while EX030704 is being queried, to show the poll is
    // paused during the query and resumed afterwards.
    t.radio.answerWith([&](const std::string& command) -> std::string {
        if (command == "EX030704") {
            pausedDuringQuery = app.pollPaused;
            return "EX030704-1.5;";
        }
        return "";
    });
    enterNumber("030704");
    // A six-digit number moves entry to mode 9, ready for a parameter or the send.
    EXPECT_EQ(app.entryMode, 9);
    sendMenuCommand(app);
    EXPECT_EQ(sent(), Commands{"EX030704;"});
    // After "mn" the number is spoken digit by digit, then "mp" and the reply's value "-1.5" as
    // minus, 1, point, 5.
    EXPECT_EQ(heard(),
              (Clips{"mn", "0", "3", "0", "7", "0", "4", "mp", "minus", "1", "point", "5"}));
    EXPECT_EQ(pausedDuringQuery, 1);
    EXPECT_EQ(app.pollPaused, 0);
    EXPECT_EQ(app.entryMode, 0);
}

TEST_F(SubModesMenu, WritesASettingWithSignsWhateverTheScratchHolds) {
    app.scratchPos = 250;  // left by the poll cycle; the send does not look at it
    enterNumber("010316");
    app.keyCode = 189;
    addMenuParamSign(app);
    type("12");
    app.keyCode = 187;
    addMenuParamSign(app);
    sendMenuCommand(app);
    // Signs and digits keep the order they were pressed: minus, 1, 2 and plus follow the number,
    // then ";".
    EXPECT_EQ(sent(), Commands{"EX010316-12+;"});
    EXPECT_EQ(heardFrom("mp"), (Clips{"mp", "minus", "1", "2", "plus", "ok"}));
    EXPECT_EQ(app.entryMode, 0);
    EXPECT_EQ(app.pollPaused, 0);
}

// An empty, five-digit or seven-digit number ends entry with "invalid" and sends nothing.
TEST_F(SubModesMenu, NumbersOfOtherLengthsAreRefused) {
    for (const std::string number : {"", "03070", "0307041"}) {
        TestApp fresh;
        App& a = fresh.app;
        openMenuEntry(a);
        for (char c : number) {
            a.keyCode = c;
            handleDigitKey(a);
        }
        finishMenuNumber(a);
        EXPECT_EQ(a.entryMode, 0) << number;
        EXPECT_EQ(fresh.clips.heard.back(), "invalid") << number;
        EXPECT_TRUE(fresh.radio.commands().empty());
    }
}

// Three hundred 1s overrun the parameter. The command is still sent exactly once, starts with the
// number, has its only ";" at the end, and "invalid" is spoken.
TEST_F(SubModesMenu, AnOverlongParameterStillEndsTheCommand) {
    enterNumber("030704");
    for (int i = 0; i < 300; ++i) type("1");
    app.keyCode = 187;
    addMenuParamSign(app);
    sendMenuCommand(app);
    const auto all = sent();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].back(), ';');
    // rfind at position 0 works as a starts-with test.
    EXPECT_EQ(all[0].rfind("EX0307041111", 0), 0u);
    EXPECT_EQ(all[0].find(';'), all[0].size() - 1);
    EXPECT_TRUE(wasHeard("invalid"));
}

// The radio answers "?;" to EX999999. reportRefusals, run after the keyed send, turns that answer
// into "invalid", and the poll is resumed.
TEST_F(SubModesMenu, RadioRefusalAndSilence) {
    t.radio.answer("EX999999", "?;");
    enterNumber("999999");
    app.handlingKey = true;  // as under the Enter key
    sendMenuCommand(app);
    app.handlingKey = false;
    reportRefusals(app);
    EXPECT_EQ(heard().back(), "invalid");
    EXPECT_EQ(app.pollPaused, 0);

    // No answer at all tells nothing and still ends the entry.
    t.clips.clear();
    enterNumber("030704");
    sendMenuCommand(app);
    // With no answer, the readout stops after "mp": no value, no "ok" and no "invalid".
    EXPECT_EQ(heard(), (Clips{"mn", "0", "3", "0", "7", "0", "4", "mp"}));
    EXPECT_EQ(app.entryMode, 0);
    EXPECT_EQ(app.pollPaused, 0);
}

}  // namespace
}  // namespace quorvel::test
