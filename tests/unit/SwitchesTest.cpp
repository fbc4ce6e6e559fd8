// The function switches: name, state, then the command; the preamp by band; the
// processor level read back from the radio.
#include <gtest/gtest.h>

#include "commands/Switches.h"
#include "support/KeyPress.h"

namespace quorvel::test {
namespace {

// Each row pairs a toggle with the App flag it flips, given as a pointer to member. The timeline
// is name clip, state clip, then the command. Only the speech processor adds "PL;" after switching
// on.
TEST(SwitchesToggle, ClipsThenCommandOnAndOff) {
    struct Case {
        void (*toggle)(App&);
        int App::*flag;
        Strings on, off;
    };
    // clang-format off
    const Case cases[] = {
        {toggleAttenuator, &App::attenuatorOn, {"at", "on", "RA01;"}, {"at", "off", "RA00;"}},
        {toggleNoiseBlanker, &App::noiseBlankerOn, {"nb", "on", "NL0005;"}, {"nb", "off", "NL0000;"}},
        {toggleNoiseReduction, &App::noiseReductionOn, {"nr", "on", "RL004;"}, {"nr", "off", "RL000;"}},
        {toggleSpeechProcessor, &App::processorOn, {"spc", "on", "PR01;", "PL;"}, {"spc", "off", "PR00;"}},
        {toggleBreakIn, &App::breakInOn, {"bkin", "on", "BI1;"}, {"bkin", "off", "BI0;"}},
        {toggleVox, &App::voxOn, {"vox", "on", "VX1;"}, {"vox", "off", "VX0;"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        ConnectedApp t;
        // Marking before each press keeps only that press's clips and commands in the timeline.
        t.mark();
        c.toggle(t.app);
        EXPECT_EQ(t.timeline(), c.on);
        EXPECT_EQ(t.app.*c.flag, 1);
        t.mark();
        c.toggle(t.app);
        EXPECT_EQ(t.timeline(), c.off);
        EXPECT_EQ(t.app.*c.flag, 0);
    }
}

// On bands 12 and 13 the attenuator says "at", "na", sends nothing and stays off.
TEST(SwitchesToggle, AttenuatorIsNotAvailableAbove6m) {
    for (int band : {12, 13}) {
        ConnectedApp t;
        t.app.bandIndex = band;
        t.app.attenuatorOn = 0;
        toggleAttenuator(t.app);
        EXPECT_EQ(t.clips.heard, Strings({"at", "na"}));
        EXPECT_TRUE(t.radio.commands().empty());
        EXPECT_EQ(t.app.attenuatorOn, 0);
    }
}

// The blanker sends its stored level in four digits and the reduction in three, so level 10 gives
// NL0010 and RL010.
TEST(SwitchesToggle, BlankerAndReductionSendTheirStoredLevels) {
    struct Case {
        int level;
        std::string blanker, reduction;
    };
    const Case cases[] = {
        {10, "NL0010;", "RL010;"}, {5, "NL0005;", "RL005;"}, {1, "NL0001;", "RL001;"}};
    for (const Case& c : cases) {
        ConnectedApp t;
        t.app.noiseBlankerLevel = c.level;
        t.app.noiseReductionLevel = c.level;
        toggleNoiseBlanker(t.app);
        toggleNoiseReduction(t.app);
        EXPECT_EQ(t.radio.commands(), Strings({c.blanker, c.reduction})) << c.level;
    }
}

// Bands 6, 11 and 14 send PA0 followed by the setting. Band 12 sends PA1 and band 13 PA2, each
// followed by 1 for any setting above 0. The words are "preamp", the setting number when on, then
// "on" or "off".
TEST(SwitchesPreamp, CommandAndWordsByBandAndSetting) {
    struct Case {
        int band;
        int setting;
        std::string command;
        Strings heard;
    };
    const Case cases[] = {
        {6, 0, "PA00;", {"preamp", "off"}},      {6, 1, "PA01;", {"preamp", "1", "on"}},
        {11, 2, "PA02;", {"preamp", "2", "on"}}, {14, 2, "PA02;", {"preamp", "2", "on"}},
        {12, 0, "PA10;", {"preamp", "off"}},     {12, 1, "PA11;", {"preamp", "1", "on"}},
        {13, 0, "PA20;", {"preamp", "off"}},     {13, 2, "PA21;", {"preamp", "2", "on"}},
    };
    for (const Case& c : cases) {
        ConnectedApp t;
        t.app.bandIndex = c.band;
        t.app.preampSetting = c.setting;
        t.mark();
        sendPreamp(t.app, c.setting);
        EXPECT_EQ(t.radio.commands(), Strings({c.command})) << c.band << " " << c.setting;
        EXPECT_EQ(t.clips.heard, c.heard) << c.band << " " << c.setting;
        EXPECT_EQ(t.timeline().front(), "preamp");
        EXPECT_EQ(t.timeline()[1], c.command);  // sent before its state is spoken
    }
}

TEST(SwitchesProcessor, LevelReadFromTheReply) {
    struct Case {
        std::string reply;
        int level;
    };
    // The level is taken after a "PL" found anywhere in the reply, so the leading "xx" is skipped.
    // An empty or "?;" reply keeps the 33 already held.
    const Case cases[] = {{"PL050;", 50}, {"xxPL070;", 70}, {"", 33}, {"?;", 33}};
    for (const Case& c : cases) {
        ConnectedApp t;
        if (!c.reply.empty()) t.radio.answer("PL", c.reply);
        t.app.processorLevel = 33;
        readProcessorLevel(t.app);
        EXPECT_EQ(t.radio.commands(), Strings({"PL;"}));
        EXPECT_EQ(t.app.processorLevel, c.level) << c.reply;
    }
}

}  // namespace
}  // namespace quorvel::test
