// Repeater shift on and off with the band's configured offset, the DCS code groups and
// CTCSS codes sent to the radio, and the shift columns of a record.
#include <gtest/gtest.h>

#include "commands/Repeater.h"
#include "support/BandFixtures.h"
#include "support/TestApp.h"

namespace quorvel::test {
namespace {

using Commands = std::vector<std::string>;
using Clips = std::vector<std::string>;

// Every test starts from setStartState, and app is a reference into t.app, so the fixture and the
// TestApp share one App.
class RepeaterTest : public ::testing::Test {
protected:
    void SetUp() override { setStartState(app); }

    // run records the radio's command count before the operation and returns only the commands
    // sent after it. It also clears the heard clips first, so each check sees the output of a
    // single operation even though the TestApp lives for the whole test.
    Commands run(void (*operation)(App&)) {
        std::size_t before = t.radio.commandCount();
        t.clips.clear();
        operation(app);
        return t.radio.commandsSince(before);
    }

    TestApp t;
    App& app = t.app;
};

TEST_F(RepeaterTest, SwitchesOnWithTheConfiguredOffsetOfEachBandAndOffAgain) {
    struct Case {
        int band;
        const char* shift;
        const char* offset;
        Commands on;
    };
    // The band's default shift gives OS01 for + and OS02 for -, after an EX command carrying the
    // offset. Bands 10 and 11 copy the four digits, while bands 12 and 13 divide by 50, so 0625
    // gives 12 and 7600 gives 152. Bands 4 and 5 send nothing yet still speak "repeater on" and
    // set repeaterOn.
    const Case cases[] = {
        {10, "+", "0100", {"EX0103160100;", "OS01;"}},
        {10, "-", "0100", {"EX0103160100;", "OS02;"}},
        {11, "-", "0500", {"EX0103170500;", "OS02;"}},
        {11, "+", "1000", {"EX0103171000;", "OS01;"}},
        // Bands 12 and 13 take the offset in 50 kHz steps, the fraction dropped.
        {12, "-", "0600", {"EX0103180012;", "OS02;"}},
        {12, "+", "0625", {"EX0103180012;", "OS01;"}},
        {12, "-", "0050", {"EX0103180001;", "OS02;"}},
        {13, "+", "5000", {"EX0103190100;", "OS01;"}},
        {13, "-", "7600", {"EX0103190152;", "OS02;"}},
        {13, "-", "0049", {"EX0103190000;", "OS02;"}},
        // Without an offset of its own the band gets neither offset nor shift command.
        {5, "+", "0100", {}},
        {4, "-", "0600", {}},
    };
    for (const auto& c : cases) {
        // The start state is restored for each case, because SetUp runs only once per test.
        setStartState(app);
        app.bandIndex = c.band;
        // All four bands get the same defaults, so whichever band the case picks reads them.
        for (Text* shift :
             {&app.defaultShift10, &app.defaultShift11, &app.defaultShift12, &app.defaultShift13})
            *shift = c.shift;
        for (Text* offset : {&app.defaultOffset10, &app.defaultOffset11, &app.defaultOffset12,
                             &app.defaultOffset13})
            *offset = c.offset;
        // Split is turned on before the repeater goes on, and switching off must leave it at 0.
        app.splitOn = 1;

        EXPECT_EQ(run(toggleRepeater), c.on) << c.band << c.shift << c.offset;
        EXPECT_EQ(t.clips.heard, (Clips{"repeater", "on"})) << c.band;
        EXPECT_EQ(app.repeaterOn, 1);

        // Switching off sends only OS00, whatever the band.
        EXPECT_EQ(run(toggleRepeater), (Commands{"OS00;"})) << c.band;
        EXPECT_EQ(t.clips.heard, (Clips{"repeater", "off"})) << c.band;
        EXPECT_EQ(app.repeaterOn, 0);
        EXPECT_EQ(app.splitOn, 0);
    }
}

// When the repeater goes on, the working shift and offset of band 12 are overwritten from its
// configured defaults. The commands therefore use "-" and 0600 (0012 after dividing by 50) and
// ignore the recalled "+" and 1000.
TEST_F(RepeaterTest, SwitchingOnStartsFromTheConfiguredShiftNotTheRecalledOne) {
    app.bandIndex = 12;
    app.shift12 = "+";
    app.offset12 = "1000";  // left by a channel recall
    EXPECT_EQ(run(toggleRepeater), (Commands{"EX0103180012;", "OS02;"}));
    EXPECT_EQ(app.shift12, "-");
    EXPECT_EQ(app.offset12, "0600");
    EXPECT_EQ(app.shift10, "-") << "other bands untouched";
    EXPECT_EQ(app.offset13, "5000");
}

// repeaterOn 2 switches off with the same OS00 but no speech, and still ends at 0.
TEST_F(RepeaterTest, SilentSwitchOffAndSteppingSpeakNothing) {
    app.repeaterOn = 2;
    EXPECT_EQ(run(toggleRepeater), (Commands{"OS00;"}));
    EXPECT_TRUE(t.clips.heard.empty());
    EXPECT_EQ(app.repeaterOn, 0);

    // While stepping through channels, band 10's start-state offset and shift still go out, but
    // nothing is spoken on or off.
    app.channelStepping = 1;
    app.bandIndex = 10;
    EXPECT_EQ(run(toggleRepeater), (Commands{"EX0103160100;", "OS02;"}));
    EXPECT_EQ(run(toggleRepeater), (Commands{"OS00;"}));
    EXPECT_TRUE(t.clips.heard.empty());
}

// With toneEntryActive set, the tone mode follows the shift commands, CT01 when toneIsDcs is 0 and
// CT03 when it is 1; band 5, having no offset, sends the tone mode alone.
TEST_F(RepeaterTest, ToneSquelchInUseIsSwitchedOnAgainWithTheShift) {
    struct Case {
        int band, dcs;
        Commands commands;
    };
    const Case cases[] = {
        {12, 0, {"EX0103180012;", "OS02;", "CT01;"}},
        {12, 1, {"EX0103180012;", "OS02;", "CT03;"}},
        {5, 0, {"CT01;"}},
        {5, 1, {"CT03;"}},
    };
    for (const auto& c : cases) {
        setStartState(app);
        app.bandIndex = c.band;
        app.toneEntryActive = 1;
        app.toneIsDcs = c.dcs;
        EXPECT_EQ(run(toggleRepeater), c.commands) << c.band << " dcs " << c.dcs;
        EXPECT_EQ(t.clips.heard, (Clips{"repeater", "on"}));
    }
}

// A DCS code goes to the radio as its index in the radio's code table, with the DCS
// tone mode; a code the radio does not have is not sent.
TEST_F(RepeaterTest, DcsCodeGoesByItsIndexWithTheDcsToneMode) {
    const std::pair<const char*, const char*> cases[] = {
        {"503", "CN01079;"}, {"523", "CN01082;"}, {"612", "CN01088;"}, {"664", "CN01095;"},
        {"703", "CN01096;"}, {"723", "CN01098;"}, {"754", "CN01103;"},
    };
    // Each known code goes out as CN01 with its table index, then CT03, so 503 goes out as index
    // 079; the tone entry stays active after a good code.
    for (const auto& [code, codeCommand] : cases) {
        app.toneCode = code;
        app.toneIsDcs = 1;
        app.toneEntryActive = 1;
        app.scratchInt = std::stoi(code);
        EXPECT_EQ(run(sendToneSquelch), (Commands{codeCommand, "CT03;"})) << code;
        // A recall speaks the code, so the operator hears what the record held.
        EXPECT_EQ(t.clips.heard, (Clips{"dcs", std::string(1, code[0]), std::string(1, code[1]),
                                        std::string(1, code[2])}))
            << code;
        EXPECT_EQ(app.toneEntryActive, 1);
    }
    // These codes are not in the radio's table, so nothing is sent, "dcs invalid" is spoken and
    // toneEntryActive drops to 0.
    for (const char* code : {"500", "599", "700", "803"}) {
        app.toneCode = code;
        app.toneIsDcs = 1;
        app.toneEntryActive = 1;
        EXPECT_EQ(run(sendToneSquelch), Commands{}) << code;
        EXPECT_EQ(t.clips.heard, (Clips{"dcs", "invalid"})) << code;
        EXPECT_EQ(app.toneEntryActive, 0);
    }
}

// A CTCSS code goes out as CN00 with its three digits, then CT02. toneSendBusy decides the speech:
// "ctcss on" after the operator's typing, the digits after a recall.
TEST_F(RepeaterTest, TypedCtcssCodeSaysOnWhereARecalledOneSpeaksItsDigits) {
    app.toneIsDcs = 0;
    app.toneEntryActive = 1;

    app.toneCode = "012";
    app.toneSendBusy = 1;  // just typed and spoken by the operator's entry
    EXPECT_EQ(run(sendToneSquelch), (Commands{"CN00012;", "CT02;"}));
    EXPECT_EQ(t.clips.heard, (Clips{"ctcss", "on"}));

    app.toneSendBusy = 0;  // from a recall
    EXPECT_EQ(run(sendToneSquelch), (Commands{"CN00012;", "CT02;"}));
    EXPECT_EQ(t.clips.heard, (Clips{"ctcss", "0", "1", "2"}));

    app.channelStepping = 1;
    // While stepping through channels the commands still go out unchanged.
    EXPECT_EQ(run(sendToneSquelch), (Commands{"CN00012;", "CT02;"}));
    EXPECT_TRUE(t.clips.heard.empty()) << "stepping through channels mutes the tone words";
}

// "7" goes out as CN00007; and toneCode itself is rewritten to "007".
TEST_F(RepeaterTest, ShortCtcssCodeGoesOutAsThreeDigits) {
    for (const char* typed : {"12", "7"}) {
        app.toneCode = typed;
        app.toneIsDcs = 0;
        app.toneSendBusy = 1;
        // Zeros fill the code up to three columns, so 3 - 1 = 2 zeros are added for "7".
        const std::string padded = std::string(3 - std::string(typed).size(), '0') + typed;
        EXPECT_EQ(run(sendToneSquelch), (Commands{"CN00" + padded + ";", "CT02;"})) << typed;
        EXPECT_EQ(app.toneCode, padded) << "the stored code keeps its three columns";
    }
}

// An empty code, four digits or a non-digit sends nothing for either tone type.
TEST_F(RepeaterTest, CodeThatIsNoToneSendsNothing) {
    for (const char* code : {"", "1234", "1x2"}) {
        app.toneCode = code;
        for (int dcs : {0, 1}) {
            app.toneIsDcs = dcs;
            EXPECT_TRUE(run(sendToneSquelch).empty()) << '"' << code << "\" dcs " << dcs;
        }
    }
}

// buildRepeaterOffsetField rewrites the eight columns after B as the shift sign and the offset
// zero-padded to eight digits, so "+" and 0100 give +00000100. On bands 12 and 13 the offset stays
// undivided here, unlike in the EX command, and an empty shift with offset 600 still came out as
// -00000600.
TEST_F(RepeaterTest, OffsetFieldOfARecord) {
    struct Case {
        int band;
        const char* shift;
        const char* offset;
        const char* built;
        const char* expected;
    };
    const Case cases[] = {
        {10, "+", "0100", "57A029620000B029620000", "57A029620000B+00000100"},
        {11, "-", "0500", "57A051000000B051000000", "57A051000000B-00000500"},
        {12, "-", "0600", "55A145500000B145500000", "55A145500000B-00000600"},
        {13, "+", "7600", "55A438000000B+00005000", "55A438000000B+00007600"},
        // Malformed configuration values still give the record its columns.
        {12, "", "600", "55A145500000B145500000", "55A145500000B-00000600"},
        // Bands without an offset keep the VFO B digits in their columns.
        {5, "+", "0100", "53A010120000B010100000", "53A010120000B010100000"},
        {14, "+", "0100", "54A009670000B009670000", "54A009670000B009670000"},
    };
    for (const auto& c : cases) {
        app.bandIndex = c.band;
        for (Text* shift : {&app.shift10, &app.shift11, &app.shift12, &app.shift13})
            *shift = c.shift;
        for (Text* offset : {&app.offset10, &app.offset11, &app.offset12, &app.offset13})
            *offset = c.offset;
        // The four characters appended to the built text are absent from every expected value, so
        // the rewritten record ends at the offset columns.
        app.scratchText2 = std::string(c.built) + "9990";
        buildRepeaterOffsetField(app);
        EXPECT_EQ(app.scratchText2, c.expected) << c.band;
    }
}

}  // namespace
}  // namespace quorvel::test
