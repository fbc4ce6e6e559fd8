// The command keys, pressed through the dispatcher: what each key says and sends, in
// order, in the modes and bands where it differs.
#include <gtest/gtest.h>

#include "keys/KeyDispatcher.h"
#include "keys/ReadoutText.h"
#include "support/KeyPress.h"

namespace quorvel::test {
namespace {

// The hertz value is written nine digits wide with a trailing semicolon. For example,
// fa(7'100'000) gives "FA007100000;".
std::string fa(int hz) {
    return "FA" + digits(hz, 9) + ";";
}

// Holds the commands sent to the radio and the clips heard for one key press.
struct Step {
    Strings sent;
    Strings heard;
};

// mark sets the point that sent() and heard() count from, so a Step holds only what this press
// produced.
Step pressAndRecord(ConnectedApp& t, int code) {
    t.mark();
    t.press(code);
    return {t.sent(), t.heard()};
}

// The first Space sends "TX1;", sets txState 11, parks swrReport at 0 and sets meterSettleCount 2.
// The second returns txState to 0 and restores swrReport to its earlier 1.
TEST(CommandKeysTransmit, SpaceKeysAndUnkeysWithTheSwrSwitchParked) {
    ConnectedApp t;
    t.app.swrReport = 1;
    Step on = pressAndRecord(t, key::Space);
    EXPECT_EQ(on.heard, Strings({"tx", "on"}));
    EXPECT_EQ(on.sent, Strings({"TX1;"}));
    EXPECT_EQ(t.app.txState, 11);
    EXPECT_EQ(t.app.swrReport, 0);
    EXPECT_EQ(t.app.meterSettleCount, 2);

    Step off = pressAndRecord(t, key::Space);
    EXPECT_EQ(off.sent, Strings({"TX0;"}));
    EXPECT_EQ(off.heard, Strings({"tx", "off"}));
    EXPECT_EQ(t.app.txState, 0);
    EXPECT_EQ(t.app.swrReport, 1);
}

// Modes 4 to 7 are AM and the FM modes. In each of them Space says "na", sends nothing and leaves
// txState 0.
TEST(CommandKeysTransmit, SpaceIsNotAvailableInAmAndFm) {
    for (int mode : {4, 5, 6, 7}) {
        ConnectedApp t;
        t.app.modeIndex = mode;
        Step s = pressAndRecord(t, key::Space);
        EXPECT_EQ(s.heard, Strings({"na"})) << mode;
        EXPECT_TRUE(s.sent.empty()) << mode;
        EXPECT_EQ(t.app.txState, 0);
    }
}

TEST(CommandKeysTune, EachTunerModeBelowAndAbove60MHz) {
    // Six beeps are the clips expected while the tuner alone runs.
    const Strings beeps = {"beep", "beep", "beep", "beep", "beep", "beep"};
    auto join = [](std::initializer_list<Strings> parts) {
        Strings all;
        for (const Strings& p : parts) all.insert(all.end(), p.begin(), p.end());
        return all;
    };
    // Each case gives the tuner mode, frequency and power head type before pressing T. It then
    // gives the expected commands and clips, and tuneActive and tunerMode afterward.
    struct Case {
        int tunerMode, frequencyHz, headType;
        Strings sent, heard;
        int tuneActiveAfter, tunerModeAfter;
    };
    // clang-format off
    const Case cases[] = {
        // The tuner alone: no carrier, the tune ends by itself.
        {0, 14'074'000, 1, {"AC100;", "AC103;"}, join({{"tune", "on"}, beeps, {"ok", "tune", "off"}}), 0, 0},
        // The carrier alone.
        {1, 14'074'000, 1, {"PC;", "PC2010;", "MD05;", "FA014074000;"}, {"tune", "on", "ptthold", "swrwiths"}, 1, 1},
        {1, 14'074'000, 0, {"PC;", "PC1005;", "MD0B;", "FA014074000;"}, {"tune", "on", "ptthold", "swrwiths"}, 1, 1},
        // Both: the tuner, then the carrier.
        {2, 14'074'000, 1, {"AC100;", "AC103;", "PC;", "PC2010;", "MD05;", "FA014074000;"}, join({{"tune", "on"}, beeps, {"ok", "ptthold", "swrwiths"}}), 1, 2},
        // Above 60 MHz the tuner is not available: the carrier instead.
        {0, 145'500'000, 1, {"PC;", "PC2010;", "MD05;", "FA145500000;"}, {"tune", "on", "atu", "na", "ptthold", "swrwiths"}, 1, 3},
        {2, 145'500'000, 0, {"PC;", "PC1005;", "MD0B;", "FA145500000;"}, {"tune", "on", "atu", "na", "ptthold", "swrwiths"}, 1, 3},
        {1, 145'500'000, 1, {"PC;", "PC2010;", "MD05;", "FA145500000;"}, {"tune", "on", "ptthold", "swrwiths"}, 1, 1},
    };
    // clang-format on
    for (const Case& c : cases) {
        // The carrier path reads power with "PC;", and the answer "PC2050;" is stored as
        // powerLevel 50. It then sends reduced power and a mode by head type: "PC2010;" and
        // "MD05;" for type 1, "PC1005;" and "MD0B;" for type 0. Above 60 MHz, tuner modes 0 and 2
        // fall back to the carrier, say "atu", "na" and leave tunerMode 3.
        ConnectedApp t;
        t.radio.answer("PC", "PC2050;");
        t.app.tunerMode = c.tunerMode;
        t.app.frequencyHz = c.frequencyHz;
        // 145.5 MHz is band 12 and 14.074 MHz is band 6, by the band numbering used elsewhere.
        t.app.bandIndex = c.frequencyHz > 60'000'000 ? 12 : 6;
        t.app.powerHeadType = c.headType;
        Step s = pressAndRecord(t, 'T');
        EXPECT_EQ(s.sent, c.sent) << c.tunerMode << " " << c.frequencyHz;
        EXPECT_EQ(s.heard, c.heard) << c.tunerMode << " " << c.frequencyHz;
        EXPECT_EQ(t.app.tuneActive, c.tuneActiveAfter) << c.tunerMode;
        EXPECT_EQ(t.app.tunerMode, c.tunerModeAfter) << c.tunerMode;
        EXPECT_EQ(t.app.frequencyHz, c.frequencyHz);
        // Only a keyed carrier leaves txState 1. The tuner-only case ends with tuneActive 0.
        if (c.tuneActiveAfter == 1) {
            EXPECT_EQ(t.app.txState, 1);
            EXPECT_EQ(t.app.powerLevel, 50);
        }
    }
}

// The power "PC2050;" read at the first T is what the second T sends back after "TX0;".
TEST(CommandKeysTune, SecondTEndsTheCarrierAndRestoresPower) {
    ConnectedApp t;
    t.radio.answer("PC", "PC2050;");
    t.app.tunerMode = 0;
    t.app.frequencyHz = 145'500'000;
    t.app.bandIndex = 12;
    t.app.powerHeadType = 1;
    t.app.swrReport = 1;
    Step on = pressAndRecord(t, 'T');
    EXPECT_EQ(on.heard, Strings({"tune", "on", "atu", "na", "ptthold"}));  // no "swrwiths"

    // With skipDelay off, the five "delay" clips are heard after "tune", "off".
    t.clips.skipDelay = false;
    t.app.swrAnnounced = 1;
    Step off = pressAndRecord(t, 'T');
    // The stored power, then the mode comes back (the mode change's own commands follow).
    EXPECT_PRED2(startsWith, off.sent, Strings({"TX0;", "PC2050;"}));
    EXPECT_PRED2(startsWith, off.heard,
                 Strings({"tune", "off", "delay", "delay", "delay", "delay", "delay"}));
    EXPECT_EQ(t.app.tuneActive, 0);
    EXPECT_EQ(t.app.txState, 0);
    EXPECT_EQ(t.app.tunerMode, 0);  // available again for the next tune below 60 MHz
    EXPECT_EQ(t.app.swrAnnounced, 0);
}

// A second T while armed sends only "AC103;". Keying the transmitter on and off in between makes
// the next T send "AC100;" again.
TEST(CommandKeysTune, TunerIsArmedOnlyOnce) {
    ConnectedApp t;
    t.app.tunerMode = 0;
    pressAndRecord(t, 'T');
    Step again = pressAndRecord(t, 'T');
    EXPECT_EQ(again.sent, Strings({"AC103;"}));
    // Keying the transmitter disarms it.
    pressAndRecord(t, key::Space);
    pressAndRecord(t, key::Space);
    Step afterTx = pressAndRecord(t, 'T');
    EXPECT_EQ(afterTx.sent, Strings({"AC100;", "AC103;"}));
}

// Without a "PC" answer, powerLevel keeps 40, and ending the carrier sends "PC2040;".
TEST(CommandKeysTune, CarrierWithoutPowerReplyKeepsTheStoredPower) {
    ConnectedApp t;  // the radio does not answer "PC"
    t.app.tunerMode = 1;
    t.app.powerHeadType = 1;
    t.app.powerLevel = 40;
    pressAndRecord(t, 'T');
    Step off = pressAndRecord(t, 'T');
    EXPECT_PRED2(startsWith, off.sent, Strings({"TX0;", "PC2040;"}));
}

// Each case gives the key and mode, then the commands and clips of the first and the second press.
TEST(CommandKeysFunction, SwitchKeysInOrderOfClipAndCommand) {
    const std::string resend = fa(14'074'000);
    struct Case {
        int code;
        int mode;
        Strings sent, heard;
        Strings sentAgain, heardAgain;
    };
    const Case cases[] = {
        {key::F5, 2, {"BC01;", resend}, {"notch", "on"}, {"BC00;", resend}, {"notch", "off"}},
        {key::F6, 2, {"CO000001;"}, {"co", "on"}, {"CO000000;"}, {"co", "off"}},
        {key::F6, 3, {}, {"na"}, {}, {"na"}},
        {key::F7, 2, {"PR01;", "PL;"}, {"spc", "on"}, {"PR00;"}, {"spc", "off"}},
        {key::F7, 1, {"PR01;", "PL;"}, {"spc", "on"}, {"PR00;"}, {"spc", "off"}},
        {key::F7, 3, {}, {"na"}, {}, {"na"}},
        {key::F7, 4, {}, {"na"}, {}, {"na"}},
        {key::F8, 2, {"VX1;", resend}, {"vox", "on"}, {"VX0;", resend}, {"vox", "off"}},
        {key::F8, 3, {"BI1;", resend}, {"bkin", "on"}, {"BI0;", resend}, {"bkin", "off"}},
        {key::F9, 2, {"ML0001;", resend}, {"mon", "on"}, {"ML0000;", resend}, {"mon", "off"}},
    };
    // Several switches resend the current frequency "FA014074000;" after their own command. F6
    // ("co") says "na" in mode 3. F7 ("spc") works only in modes 1 and 2 and also queries "PL;"
    // when switched on. F8 is VOX in mode 2 but break-in, "BI", in mode 3.
    for (const Case& c : cases) {
        ConnectedApp t;
        t.radio.answer("PL", "PL050;");
        t.app.modeIndex = c.mode;
        Step first = pressAndRecord(t, c.code);
        EXPECT_EQ(first.sent, c.sent) << c.code << " mode " << c.mode;
        EXPECT_EQ(first.heard, c.heard) << c.code << " mode " << c.mode;
        Step second = pressAndRecord(t, c.code);
        EXPECT_EQ(second.sent, c.sentAgain) << c.code << " mode " << c.mode;
        EXPECT_EQ(second.heard, c.heardAgain) << c.code << " mode " << c.mode;
    }
}

// levelTarget follows the last function switched on: monitor 1, blanker 2, noise reduction 3,
// contour 4 and processor 5. F7 on also stores the "PL050;" answer as processorLevel 50.
TEST(CommandKeysFunction, SwitchesChooseTheLevelTarget) {
    ConnectedApp t;
    t.radio.answer("PL", "PL050;");
    t.press(key::F9);
    EXPECT_EQ(t.app.levelTarget, 1);
    t.press(key::F6);
    EXPECT_EQ(t.app.levelTarget, 4);
    t.press(key::F7);
    EXPECT_EQ(t.app.levelTarget, 5);
    EXPECT_EQ(t.app.processorLevel, 50);
    t.press(key::F7);
    EXPECT_EQ(t.app.levelTarget, 0);
    t.press(key::F3);
    EXPECT_EQ(t.app.levelTarget, 2);
    t.press(key::F9);  // monitor off: the target goes with it
    EXPECT_EQ(t.app.levelTarget, 0);
    t.press(key::F9);
    EXPECT_EQ(t.app.levelTarget, 1);
    t.press(key::F3);  // blanker off leaves another function's target alone
    EXPECT_EQ(t.app.levelTarget, 1);
    t.press(key::F4);
    EXPECT_EQ(t.app.levelTarget, 3);
    t.press(key::F4);  // noise reduction off clears the target
    EXPECT_EQ(t.app.levelTarget, 0);
}

// F12 cycles tunerMode 1 → 0 → 2 → 1. It sends "AC100;" for modes 0 and 2 and "AC000;" for 1, and
// clears tunerArmed each time. From 3, the mode left above 60 MHz, it goes to 1.
TEST(CommandKeysFunction, F12StepsTheTuner) {
    ConnectedApp t;
    t.app.tunerMode = 1;
    t.app.tunerArmed = 1;
    const Strings sent[] = {{"AC100;"}, {"AC100;"}, {"AC000;"}};
    const Strings heard[] = {{"tuner", "on"}, {"tuner", "both"}, {"tuner", "off"}};
    const int modes[] = {0, 2, 1};
    for (int i = 0; i < 3; ++i) {
        Step s = pressAndRecord(t, key::F12);
        EXPECT_EQ(s.sent, sent[i]) << i;
        EXPECT_EQ(s.heard, heard[i]) << i;
        EXPECT_EQ(t.app.tunerMode, modes[i]) << i;
        EXPECT_EQ(t.app.tunerArmed, 0);
    }
    t.app.tunerMode = 3;
    Step fromUnavailable = pressAndRecord(t, key::F12);
    EXPECT_EQ(fromUnavailable.sent, Strings({"AC000;"}));
    EXPECT_EQ(t.app.tunerMode, 1);
}

// The command's first digit follows the band: 0 for bands 6 and 14, 1 for band 12 and 2 for band
// 13. Band 6 steps 0 → 1 → 2 → 0, and bands 12 and 13 step only 0 → 1 → 0. Every press also
// resends the frequency.
TEST(CommandKeysFunction, F1StepsThePreampByBand) {
    struct Case {
        int band;
        int from;
        int to;
        std::string command;
        Strings heard;
    };
    const Case cases[] = {
        {6, 0, 1, "PA01;", {"preamp", "1", "on"}}, {6, 1, 2, "PA02;", {"preamp", "2", "on"}},
        {6, 2, 0, "PA00;", {"preamp", "off"}},     {12, 0, 1, "PA11;", {"preamp", "1", "on"}},
        {12, 1, 0, "PA10;", {"preamp", "off"}},    {13, 0, 1, "PA21;", {"preamp", "1", "on"}},
        {13, 1, 0, "PA20;", {"preamp", "off"}},    {14, 1, 0, "PA00;", {"preamp", "off"}},
    };
    for (const Case& c : cases) {
        ConnectedApp t;
        t.app.bandIndex = c.band;
        t.app.preampSetting = c.from;
        Step s = pressAndRecord(t, key::F1);
        EXPECT_EQ(t.app.preampSetting, c.to) << c.band << " " << c.from;
        EXPECT_EQ(s.sent, Strings({c.command, fa(14'074'000)})) << c.band << " " << c.from;
        EXPECT_EQ(s.heard, c.heard) << c.band << " " << c.from;
    }
}

// Target 0 says only "lev" and leaves entryMode 0. Any other target names its function first and
// opens entryMode 10. Nothing is sent.
TEST(CommandKeysLevel, LSpeaksTheTargetAndOpensTheLevelSelector) {
    const Strings clips[] = {{"lev"},       {"mon", "lev"}, {"nb", "lev"},
                             {"nr", "lev"}, {"co", "lev"},  {"spc", "lev"}};
    for (int target = 0; target <= 5; ++target) {
        ConnectedApp t;
        t.app.levelTarget = target;
        Step s = pressAndRecord(t, 'L');
        EXPECT_EQ(s.heard, clips[target]) << target;
        EXPECT_TRUE(s.sent.empty());
        EXPECT_EQ(t.app.entryMode, target > 0 ? 10 : 0) << target;
    }
}

// D in mode 5 goes to mode 6 and saves toneCode "012" in savedToneCode. D again returns to 5 and
// restores the tone with "CN00012;" and "CT01;".
TEST(CommandKeysMode, DigitalFmKeepsTheToneAcrossC4fm) {
    ConnectedApp t;
    t.setBand(12, 145'500'000, 5);
    t.app.toneCode = "012";
    t.app.toneEntryActive = 1;
    pressAndRecord(t, 'D');
    EXPECT_EQ(t.app.modeIndex, 6);
    EXPECT_EQ(t.app.savedToneCode, "012");

    t.app.toneCode = "999";  // the mode change clears an active tone
    t.app.toneEntryActive = 0;
    Step back = pressAndRecord(t, 'D');
    EXPECT_EQ(t.app.modeIndex, 5);
    EXPECT_PRED2(endsWith, back.sent, Strings({"CN00012;", "CT01;"}));  // after the mode's commands
    EXPECT_EQ(t.app.toneCode, "012");
    EXPECT_EQ(t.app.toneEntryActive, 1);

    // Wide FM comes back as wide FM; without a saved tone no tone command is sent.
    ConnectedApp w;
    w.setBand(12, 145'500'000, 6);
    w.app.fmWide = 1;
    w.app.savedToneCode = "999";
    Step wide = pressAndRecord(w, 'D');
    EXPECT_EQ(w.app.modeIndex, 7);
    EXPECT_FALSE(contains(wide.sent, "CT01;"));

    // In the default mode 2, D neither speaks nor sends.
    ConnectedApp usb;
    Step nothing = pressAndRecord(usb, 'D');
    EXPECT_EQ(usb.app.modeIndex, 2);
    EXPECT_TRUE(nothing.sent.empty());
    EXPECT_TRUE(nothing.heard.empty());
}

// setBand sets the band, frequency and the first mode of the cycle, and cycle lists the modes M
// must reach in turn. 14.074 MHz and 26.965 MHz skip FM, while 28.5 MHz and 30 MHz include mode 5.
// fmWide swaps 5 for 7. Mode 6 goes on to 7 with fmWide and to 1 without.
TEST(CommandKeysMode, MStepsTheModeCycle) {
    struct Case {
        int band;
        int hz;
        int fmWide;
        std::vector<int> cycle;
    };
    const Case cases[] = {
        {6, 14'074'000, 0, {1, 2, 3, 4, 1}},  // no FM below 10 m
        {6, 14'074'000, 1, {1, 2, 3, 4, 1}},
        {12, 145'500'000, 0, {1, 2, 3, 4, 5, 1}},
        {12, 145'500'000, 1, {1, 2, 3, 4, 7, 1}},
        {10, 28'500'000, 0, {3, 4, 5, 1}},
        {14, 26'965'000, 0, {3, 4, 1}},  // below 27 MHz
        {14, 30'000'000, 0, {3, 4, 5, 1}},
        {12, 145'500'000, 1, {5, 1}},  // FM narrow steps on to LSB, not C4FM
        {12, 145'500'000, 1, {6, 7, 1}},
        {12, 145'500'000, 0, {6, 1}},
    };
    for (const Case& c : cases) {
        ConnectedApp t;
        t.setBand(c.band, c.hz, c.cycle.front());
        t.app.fmWide = c.fmWide;
        for (std::size_t i = 1; i < c.cycle.size(); ++i) {
            t.press('M');
            EXPECT_EQ(t.app.modeIndex, c.cycle[i]) << "band " << c.band << " step " << i;
        }
    }
}

// Modes 1, 2, 3 and 6 open entryMode 2. Modes 4, 5 and 7 leave it at 0.
TEST(CommandKeysMode, WOpensTheWidthSelectorWhereThereIsAWidth) {
    for (int mode = 1; mode <= 7; ++mode) {
        ConnectedApp t;
        t.app.modeIndex = mode;
        Step s = pressAndRecord(t, 'W');
        const bool hasWidth = mode != 4 && mode != 5 && mode != 7;
        EXPECT_EQ(t.app.entryMode, hasWidth ? 2 : 0) << mode;
        EXPECT_TRUE(s.sent.empty()) << mode;
    }
}

// P stores the answered power 50 and opens entryMode 3. Without an answer, powerLevel keeps 30.
TEST(CommandKeysReadout, PReadsThePowerAndOpensThePowerSelector) {
    ConnectedApp t;
    t.radio.answer("PC", "PC2050;");
    Step s = pressAndRecord(t, 'P');
    EXPECT_EQ(s.sent, Strings({"PC;"}));
    EXPECT_PRED2(startsWith, s.heard, Strings({"Power"}));  // then the power itself
    EXPECT_EQ(t.app.powerLevel, 50);
    EXPECT_EQ(t.app.entryMode, 3);

    ConnectedApp silent;
    silent.app.powerLevel = 30;
    pressAndRecord(silent, 'P');
    EXPECT_EQ(silent.app.powerLevel, 30);
}

// Z moves up to the next whole kilohertz in mode 2 and down in modes 1 and 4, even from a whole
// kilohertz. For example, 14.074 MHz goes to 14.075 MHz, and 7.1 MHz in mode 1 goes to 7.099 MHz.
// In mode 3 Z sends "ZI0;" instead of a frequency.
TEST(CommandKeysZero, ZMovesToAWholeKilohertz) {
    struct Case {
        int mode;
        int from;
        Strings sent;
    };
    const Case cases[] = {
        {2, 14'074'500, {fa(14'075'000)}}, {2, 14'074'000, {fa(14'075'000)}},
        {1, 7'100'500, {fa(7'100'000)}},   {1, 7'100'000, {fa(7'099'000)}},
        {4, 7'100'700, {fa(7'100'000)}},   {3, 7'030'400, {"ZI0;"}},
    };
    for (const Case& c : cases) {
        ConnectedApp t;
        t.app.modeIndex = c.mode;
        t.app.frequencyHz = c.from;
        Step s = pressAndRecord(t, 'Z');
        EXPECT_EQ(s.heard, Strings({"0", "ok"})) << c.from;
        EXPECT_EQ(s.sent, c.sent) << c.from;
    }
}

// On band 14, V refuses split and leaves entryMode 2 open. On band 12 in mode 7, V closes the
// selector without switching split on.
TEST(CommandKeysSplit, VOnBand14AndOnTheFmBands) {
    ConnectedApp general;
    general.app.bandIndex = 14;
    general.app.entryMode = 2;
    Step s = pressAndRecord(general, 'V');
    EXPECT_EQ(s.heard, Strings({"split", "invalid"}));
    EXPECT_TRUE(s.sent.empty());
    EXPECT_EQ(general.app.splitOn, 0);
    EXPECT_EQ(general.app.entryMode, 2);

    ConnectedApp fm;  // the repeater shift instead of split
    fm.app.bandIndex = 12;
    fm.app.modeIndex = 7;
    fm.app.entryMode = 2;
    pressAndRecord(fm, 'V');
    EXPECT_EQ(fm.app.splitOn, 0);
    EXPECT_EQ(fm.app.entryMode, 0);
}

// With split off, V copies the last frequency command into VFO B and saves "A014074000" in
// savedVfoText. The second V sends that saved frequency back to VFO A, and the record's leading
// digit turns to 0.
TEST(CommandKeysSplit, VOnBand6CopiesVfoAToVfoBAndBack) {
    ConnectedApp t;
    t.app.bandTable[6] =
        "12A014200000B014100000999"
        "1";
    t.app.lastFrequencyCommand = "FA014074000;";
    Step on = pressAndRecord(t, 'V');
    EXPECT_EQ(on.heard, Strings({"split"}));
    EXPECT_EQ(on.sent, Strings({"FT1;", "FB014074000;"}));
    EXPECT_EQ(t.app.splitOn, 1);
    EXPECT_EQ(t.app.savedVfoText, "A014074000");
    EXPECT_EQ(t.app.bandTable[6],
              "12A014200000B014074000999"
              "1");  // VFO B only

    Step off = pressAndRecord(t, 'V');
    EXPECT_EQ(off.sent, Strings({"FT0;", "FA014074000;"}));
    EXPECT_EQ(off.heard, Strings({"split", "off"}));
    EXPECT_EQ(t.app.splitOn, 0);
    EXPECT_EQ(t.app.bandTable[6],
              "02A014074000B014074000999"
              "1");  // simplex on the saved VFO A
}

// With no lastFrequencyCommand, V takes the current frequency of 14.074 MHz.
TEST(CommandKeysSplit, SplitBeforeAnyFrequencyCommandUsesTheCurrentFrequency) {
    ConnectedApp t;
    Step on = pressAndRecord(t, 'V');
    EXPECT_EQ(on.sent, Strings({"FT1;", "FB014074000;"}));
    EXPECT_EQ(t.app.savedVfoText, "A014074000");
}

TEST(CommandKeysReadout, FrequencyReadoutVariants) {
    ConnectedApp quiet;  // nothing right after a frequency change
    quiet.app.pollTick = 0;
    quiet.app.entryMode = 14;
    Step none = pressAndRecord(quiet, 'F');
    EXPECT_TRUE(none.heard.empty());
    EXPECT_EQ(quiet.app.entryMode, 14);

    // The tone "012" is read as "ctcss" and "723" as "dcs", each followed by its digits one by
    // one. The selector then closes.
    struct Tone {
        std::string code;
        Strings heard;
    };
    const Tone tones[] = {{"012", {"ctcss", "0", "1", "2"}}, {"723", {"dcs", "7", "2", "3"}}};
    for (const Tone& tone : tones) {
        ConnectedApp t;
        t.app.entryMode = 3;
        t.app.toneEntryActive = 1;
        t.app.toneCode = tone.code;
        Step s = pressAndRecord(t, 'F');
        EXPECT_PRED2(endsWith, s.heard, tone.heard);  // after the frequency and the mode
        EXPECT_TRUE(s.sent.empty());
        EXPECT_EQ(t.app.entryMode, 0);
    }

    // The spoken VFO A comes from the record's A column, 14.074 MHz, not from vfoAText.
    ConnectedApp split;
    split.app.entryMode = 14;
    split.app.splitOn = 1;
    split.app.vfoAText = " 14.100000";
    split.app.bandTable[6] =
        "12A014074000B014100000999"
        "0";
    Step vfoA = pressAndRecord(split, 'F');
    EXPECT_PRED2(startsWith, vfoA.heard, Strings({"vfoa"}));  // then 14.074 MHz and the mode
    EXPECT_EQ(split.app.vfoAText, " 14.100000");              // the shown text is back
    EXPECT_EQ(split.app.entryMode, 0);

    // With repeater on band 12, F sends nothing and vfoAText keeps "145.600000".
    ConnectedApp repeater;
    repeater.app.entryMode = 14;
    repeater.app.repeaterOn = 1;
    repeater.app.bandIndex = 12;
    repeater.app.vfoAText = "145.600000";
    Step tx = pressAndRecord(repeater, 'F');
    EXPECT_TRUE(tx.sent.empty());
    EXPECT_EQ(repeater.app.vfoAText, "145.600000");
    EXPECT_EQ(repeater.app.entryMode, 0);
}

// In each case the point falls six digits from the right, whatever the band. An empty input stays
// empty, and an all-zero input to withoutLeadingZeros gives "".
TEST(CommandKeysReadout, ReadoutTextPutsThePointByBand) {
    struct Case {
        int band;
        std::string digits;
        std::string text;
    };
    const Case cases[] = {
        {4, "7100000", "7.100000"},
        {1, "1840000", "1.840000"},
        {5, "10125000", "10.125000"},
        {6, "14074000", "14.074000"},
        {10, "29020000", "29.020000"},
        {11, "50100000", "50.100000"},
        {12, "145000000", "145.000000"},
        {13, "431500000", "431.500000"},
        {6, "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readoutFrequencyText(c.band, c.digits), c.text) << c.digits;
    EXPECT_EQ(withoutLeadingZeros("007100000"), "7100000");
    EXPECT_EQ(withoutLeadingZeros("000"), "");
}

// O speaks each function that is on: preamp, attenuator ("at"), noise reduction, processor, VOX,
// monitor and tone, then antenna and tuner. Break-in is not spoken in the default mode 2, and
// antennaNumber 0 reads "ant1". tunerMode 2 ends "tuner", "is", "both".
TEST(CommandKeysReadout, OptionsNameEveryFunctionThatIsOn) {
    ConnectedApp t;
    t.app.preampSetting = 2;
    t.app.attenuatorOn = 1;
    t.app.noiseReductionOn = 1;
    t.app.processorOn = 1;  // spoken only in LSB and USB
    t.app.breakInOn = 1;    // spoken only in CW
    t.app.voxOn = 1;
    t.app.monitorOn = 1;
    t.app.toneCode = "012";
    t.app.tunerMode = 2;
    Step s = pressAndRecord(t, 'O');
    EXPECT_TRUE(s.sent.empty());
    EXPECT_EQ(s.heard, Strings({"options", "preamp", "2",    "on",    "at",  "on",  "nr",    "on",
                                "spc",     "on",     "vox",  "on",    "mon", "on",  "ctcss", "0",
                                "1",       "2",      "ant1", "tuner", "is",  "both"}));

    // In mode 3, break-in is spoken and the processor is not. antennaNumber 1 reads "ant2", and
    // tunerMode 3 ends with "is" alone.
    ConnectedApp cw;
    cw.app.modeIndex = 3;
    cw.app.processorOn = 1;
    cw.app.breakInOn = 1;
    cw.app.noiseBlankerOn = 1;
    cw.app.notchOn = 1;
    cw.app.contourOn = 1;
    cw.app.toneCode = "723";
    cw.app.antennaNumber = 1;
    cw.app.tunerMode = 3;
    Step c = pressAndRecord(cw, 'O');
    EXPECT_EQ(c.heard, Strings({"options", "nb", "on", "notch", "on", "co", "on", "bkin", "on",
                                "dcs", "7", "2", "3", "ant2", "tuner", "is"}));
}

// Plus and Minus step 1 MHz. PageUp steps 10 kHz, or 12.5 kHz in modes 4, 5 and 7 on bands 12 and
// 13. PageDown steps 12.5 kHz only in mode 5. Right and Left step 100 Hz, or 10 Hz in mode 3, and
// Up and Down step 500 Hz. Downward steps stop at 1 MHz; for example, 1.5 MHz minus 1 MHz gives 1
// MHz.
TEST(CommandKeysFrequency, StepsOfEachKeyByModeAndBand) {
    struct Case {
        int code;
        int mode;
        int band;
        int from;
        int to;
    };
    const Case cases[] = {
        {key::Plus, 2, 6, 14'074'000, 15'074'000},
        {key::Plus, 5, 12, 145'500'000, 146'500'000},
        {key::Minus, 2, 6, 14'074'000, 13'074'000},
        {key::Minus, 1, 1, 1'500'000, 1'000'000},  // the 1 MHz floor
        {key::PageUp, 2, 6, 14'074'000, 14'084'000},
        {key::PageUp, 5, 12, 145'500'000, 145'512'500},
        {key::PageUp, 7, 12, 145'500'000, 145'512'500},
        {key::PageUp, 4, 13, 430'000'000, 430'012'500},
        {key::PageUp, 2, 12, 144'300'000, 144'310'000},  // SSB keeps 10 kHz
        {key::PageUp, 5, 14, 30'000'000, 30'010'000},    // general coverage keeps 10 kHz
        {key::PageDown, 5, 12, 145'500'000, 145'487'500},
        {key::PageDown, 7, 12, 145'500'000, 145'490'000},  // only FM narrow steps 12.5 kHz down
        {key::PageDown, 2, 6, 14'074'000, 14'064'000},
        {key::PageDown, 2, 1, 1'005'000, 1'000'000},
        {key::Right, 2, 6, 14'074'000, 14'074'100},
        {key::Right, 4, 6, 14'074'000, 14'074'100},
        {key::Right, 3, 6, 14'074'000, 14'074'010},
        {key::Left, 2, 6, 14'074'000, 14'073'900},
        {key::Left, 3, 6, 14'074'000, 14'073'990},
        {key::Left, 2, 1, 1'000'050, 1'000'000},
        {key::Up, 3, 6, 14'074'000, 14'074'500},
        {key::Down, 1, 1, 1'000'500, 1'000'000},
    };
    for (const Case& c : cases) {
        // Each case runs outside any selector and in the width selector, entryMode 2, and each run
        // must send exactly one frequency command.
        for (int selector : {0, 2}) {
            // In the width selector the arrows change the width instead.
            if (selector == 2 && (c.code == key::Up || c.code == key::Down)) continue;
            ConnectedApp t;
            t.app.modeIndex = c.mode;
            t.app.bandIndex = c.band;
            t.app.frequencyHz = c.from;
            t.app.entryMode = selector;
            Step s = pressAndRecord(t, c.code);
            EXPECT_EQ(t.app.frequencyHz, c.to) << c.code << " from " << c.from;
            EXPECT_EQ(s.sent, Strings({fa(c.to)})) << c.code << " from " << c.from;
        }
    }
}

// Every key that steps the frequency up stops at the radio's highest frequency, 470 MHz,
// says "max" and sends that frequency; a step that stays below it says nothing more.
TEST(CommandKeysFrequency, StepsUpStopAtTheRadiosHighestFrequency) {
    struct Case {
        int code;
        int mode;
        int from;
        int to;
        Strings heard;
    };
    const Case cases[] = {
        {key::Plus, 2, 469'500'000, 470'000'000, {"max"}},
        {key::Plus, 2, 470'000'000, 470'000'000, {"max"}},
        {key::Plus, 2, 999'500'000, 470'000'000, {"max"}},  // never "FA000500000"
        {key::Plus, 2, 468'900'000, 469'900'000, {}},
        {key::PageUp, 2, 469'995'000, 470'000'000, {"max"}},
        {key::PageUp, 2, 469'990'000, 470'000'000, {}},  // exactly the top is allowed
        {key::Right, 2, 469'999'950, 470'000'000, {"max"}},
        {key::Right, 3, 469'999'995, 470'000'000, {"max"}},
        {key::Up, 2, 469'999'500, 470'000'000, {"max"}},
        {'Z', 2, 470'000'000, 470'000'000, {"0", "ok", "max"}},
        {'Z', 2, 469'999'500, 470'000'000, {"0", "ok"}},
    };
    // Plus from 999.5 MHz, above the top, also ends at 470 MHz. Z at exactly 470 MHz adds "max",
    // while Z from 469.9995 MHz rounds up to 470 MHz without it.
    for (const Case& c : cases) {
        ConnectedApp t;
        t.app.modeIndex = c.mode;
        t.app.bandIndex = 14;
        t.app.frequencyHz = c.from;
        Step s = pressAndRecord(t, c.code);
        EXPECT_EQ(t.app.frequencyHz, c.to) << c.code << " from " << c.from;
        EXPECT_EQ(s.heard, c.heard) << c.code << " from " << c.from;
        // The assertion stops the case before sent.back() is read on an empty list.
        ASSERT_FALSE(s.sent.empty()) << c.code << " from " << c.from;
        EXPECT_EQ(s.sent.back(), fa(c.to)) << c.code << " from " << c.from;
        for (const std::string& command : s.sent) {
            // rfind at position 0 tests for the "FA" prefix. All frequency commands have the same
            // width, so comparing them as strings follows numeric order, and no command sent along
            // the way may pass 470 MHz.
            if (command.rfind("FA", 0) == 0) {
                EXPECT_LE(command, fa(470'000'000)) << command;
            }
        }
    }
}

// In mode 7, Right and Left change the squelch with "SQ0" and three digits, and never the
// frequency.
TEST(CommandKeysFrequency, RightAndLeftWorkTheSquelchInFm) {
    ConnectedApp t;
    t.app.modeIndex = 7;
    t.app.bandIndex = 12;
    t.app.frequencyHz = 145'500'000;
    Strings up;  // from the start value 8: 9 .. 20, then 30 .. 250 in tens, then 255
    for (int v = 9; v <= 20; ++v) up.push_back("SQ0" + digits(v, 3) + ";");
    for (int v = 30; v <= 250; v += 10) up.push_back("SQ0" + digits(v, 3) + ";");
    up.push_back("SQ0255;");
    t.mark();
    for (std::size_t i = 0; i < up.size(); ++i) t.press(key::Right);
    EXPECT_EQ(t.sent(), up);
    // Only reaching 255 is spoken, and a further Right resends "SQ0255;".
    EXPECT_EQ(t.heard(), Strings({"max"}));
    Step again = pressAndRecord(t, key::Right);
    EXPECT_EQ(again.sent, Strings({"SQ0255;"}));
    EXPECT_EQ(again.heard, Strings({"max"}));

    Strings down = {"SQ0245;"};  // then 230 .. 30 in tens, 20, 19 .. 0
    for (int v = 230; v >= 30; v -= 10) down.push_back("SQ0" + digits(v, 3) + ";");
    for (int v = 20; v >= 0; --v) down.push_back("SQ0" + digits(v, 3) + ";");
    t.mark();
    for (std::size_t i = 0; i < down.size(); ++i) t.press(key::Left);
    EXPECT_EQ(t.sent(), down);
    // Only the final step to 0 is spoken, and a further Left resends "SQ0000;".
    EXPECT_EQ(t.heard(), Strings({"0"}));
    Step floor = pressAndRecord(t, key::Left);
    EXPECT_EQ(floor.sent, Strings({"SQ0000;"}));
    EXPECT_EQ(floor.heard, Strings({"0"}));
    EXPECT_EQ(t.app.frequencyHz, 145'500'000);  // the frequency is not sent
}

}  // namespace
}  // namespace quorvel::test
