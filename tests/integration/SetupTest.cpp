// The one-time set-up of program and radio: window texts, start values, the CAT port,
// the model check with its early end, the saved band's repeater and tone state, and the
// radio's settings read back (with the program's own values where the radio is silent).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/Setup.h"
#include "app/ExitCodes.h"
#include "app/Startup.h"
#include "commands/BandPlan.h"
#include "support/InOrder.h"
#include "support/TestApp.h"

namespace quorvel::test {
namespace {

// Matches whole command strings, semicolon included, so "OS01;" never matches "OS01". It reports
// any occurrence and does not count repeats.
bool wasSent(const std::vector<std::string>& sent, const std::string& command) {
    return std::find(sent.begin(), sent.end(), command) != sent.end();
}

// A radio that answers every query of the set-up.
void answerEverything(ScriptedRadio& radio) {
    // Each reply is scripted against the query it answers. The values are chosen so that
    // StartsInOrderAndReadsBackTheRadio can trace them: "GT03;" gives agcSetting 3, "AG0123;"
    // gives afGain0 123, and "ML1077;" gives monitorLevel 77. Because every query gets a reply,
    // none of the program's own fallback levels should be sent.
    radio.answer("ID", "ID0840;");
    radio.answer("GT0", "GT03;");
    radio.answer("AG0", "AG0123;");
    radio.answer("AG1", "AG1045;");
    radio.answer("ML0", "ML0001;");
    radio.answer("ML1", "ML1077;");
    radio.answer("PC", "PC1050;");
    radio.answer("PR0", "PR01;");
    radio.answer("AC", "AC001;");
    radio.answer("VX", "VX1;");
    radio.answer("BI", "BI1;");
}

// Members are built in declaration order, so the working folder exists before TestApp is
// constructed and is torn down after it.
class SetupTest : public ::testing::Test {
protected:
    TempWorkingDir dir;  // the memory file is read and written here
    TestApp t;
};

// The port number and speed are set before initialiseApp. The expected open call shows they are
// used as given (7 at 4800) and not replaced by the start values.
TEST_F(SetupTest, InitialiseWritesWindowTextsOpensPortAndSelectsVfoA) {
    t.app.scratchText = "credit line";
    t.app.comPort = 7;
    t.app.baudRate = 4800;
    initialiseApp(t.app);

    EXPECT_EQ(t.window.textAt(280, 10), "*** Quorvel V 3.6a ***  credit line");
    EXPECT_EQ(t.window.textAt(140, 380),
              "b=Band  f=Freq  e=Entry m=Mode  w=Filter width p=Power a=af gain r=RF gain q=Quit  "
              "s=SMeter/swr");
    EXPECT_EQ(
        t.window.textAt(140, 405),
        "F1=Preamp F2=Attenuator F3=Noise Blanker F4=Noise Reduction F5=Notch F6=Speech Proc.");

    ASSERT_EQ(t.radio.openCalls().size(), 1u);
    EXPECT_EQ(t.radio.openCalls()[0].port, 7);
    EXPECT_EQ(t.radio.openCalls()[0].speed, 4800);
    const auto format = t.radio.format(7);
    EXPECT_EQ(format.dataBits, 8);
    EXPECT_EQ(format.parity, 0);
    EXPECT_EQ(format.stopSelector, 2);
    EXPECT_EQ(format.readTimeout, -1);
    // Auto information off first; each set closed by its marker query.
    EXPECT_EQ(t.radio.written(7), "AI0;ID;VS0;ID;");
    // The text comes from band 4's start record "01A007100000B...". Its nine frequency digits
    // "007100000" lose two leading zeros and get a point after the megahertz part: "7.100000".
    EXPECT_EQ(t.app.vfoAText, "7.100000");
}

// Fields that come from the configuration must pass through initialiseApp unchanged. The fields
// below the marker comment hold junk that the start values must overwrite.
TEST_F(SetupTest, InitialiseKeepsConfigurationAndSetsStartValues) {
    App& app = t.app;
    app.swrReport = 1;
    app.tunerMode = 2;
    app.powerOffAtExit = 1;
    app.relayPort = 5;
    app.shift12 = "-";
    app.offset12 = "0600";
    app.defaultShift12 = "-";
    app.defaultOffset12 = "0600";
    app.scratchText = "credit";
    // Leftovers that the start values must replace.
    app.toneCode = "123";
    app.afGain0 = 7;
    app.monitorLevel = 3;
    app.channelTable[42] = "0x";
    app.bandTable[12] = "garbage";
    app.stopBitsSetting = 1;

    initialiseApp(app);

    EXPECT_EQ(app.comPort, 3);
    EXPECT_EQ(app.baudRate, 38400);
    EXPECT_EQ(app.swrReport, 1);
    EXPECT_EQ(app.tunerMode, 2);
    EXPECT_EQ(app.powerOffAtExit, 1);
    EXPECT_EQ(app.relayPort, 5);
    EXPECT_EQ(app.shift12, "-");
    EXPECT_EQ(app.offset12, "0600");
    EXPECT_EQ(app.defaultOffset12, "0600");
    EXPECT_EQ(app.bandPlanCode, "7");
    EXPECT_EQ(app.dcsEnabled, 1);
    EXPECT_EQ(app.clipFolder, "wave\\");
    EXPECT_EQ(app.scratchText, "credit");

    EXPECT_EQ(app.toneCode, "999");
    EXPECT_EQ(app.afGain0, 50);
    EXPECT_EQ(app.afGain1, 255);
    EXPECT_EQ(app.monitorLevel, 20);
    EXPECT_EQ(app.stopBitsSetting, 2);
    EXPECT_EQ(app.modeIndex, 1);
    EXPECT_EQ(app.bandIndex, 4);
    // Every channel entry is reset, including index 42, which held junk before the call.
    for (const auto& channel : app.channelTable) EXPECT_EQ(channel, "9");
    // Each band record has the same 26-character layout: a kind digit, a mode digit, "A" with nine
    // frequency digits, "B" with nine more, three tone digits, then one preamp digit. Band 6's
    // trailing "1" is a preamp digit of 1.
    EXPECT_EQ(app.bandTable[4], "01A007100000B0071000009990");
    EXPECT_EQ(app.bandTable[6], "02A014200000B0142000009991");
    EXPECT_EQ(app.bandTable[12], "05A145000000B1450000009990");
    EXPECT_EQ(app.bandTable[14], "04A009670000B0096700009990");
    // Only bands 1 to 14 are checked, the same range BandOutsideTheTableStartsOn40Metres treats as
    // valid.
    for (int band = 1; band <= 14; ++band) EXPECT_EQ(app.bandTable[band].size(), 26u) << band;
    EXPECT_EQ(app.modeCmdLsb, "MD01");
    EXPECT_EQ(app.modeCmdFm, "MD04");
    EXPECT_EQ(app.modeCmdFmNarrow, "MD0B");
    EXPECT_EQ(app.modeCmdAm, "MD05");
    EXPECT_EQ(app.modeCmdC4fm, "MD0H");
}

// The header is written with CR LF line ends. It is followed by one "TX=" line for each command in
// the order written to the port, the same four commands expected in the port bytes of the first
// test.
TEST_F(SetupTest, DebugLogGetsItsHeaderOnlyWhenSwitchedOn) {
    t.app.debugLog = 1;
    initialiseApp(t.app);
    EXPECT_EQ(dir.read("debug.dat"),
              "QUORVEL 3.6a  12-12-2026   09:05:07\r\n"
              "Comport= 3  Speed= 38400 Baud\r\n"
              "TX=AI0;\r\nTX=ID;\r\nTX=VS0;\r\nTX=ID;\r\n");
}

// Off means no file at all, not an empty one.
TEST_F(SetupTest, NoDebugLogWhenSwitchedOff) {
    initialiseApp(t.app);
    EXPECT_FALSE(dir.exists("debug.dat"));
}

// At most two leading zeros are dropped, so the megahertz part keeps at least one digit. For
// "000500000", two zeros go and "0.500000" remains.
TEST(StartFrequency, DropsAtMostTwoLeadingZeros) {
    EXPECT_EQ(recordFrequencyText("007100000"), "7.100000");
    EXPECT_EQ(recordFrequencyText("014200000"), "14.200000");
    EXPECT_EQ(recordFrequencyText("145000000"), "145.000000");
    EXPECT_EQ(recordFrequencyText("000500000"), "0.500000");
}

// Each open failure is expected to end the set-up with its own clip, exit code and message. Only
// the permission case has a separate exit code; the other four report RadioNotFound.
TEST_F(SetupTest, APortThatCannotBeOpenedIsNamedWithItsCause) {
    struct Case {
        PortProblem problem;
        const char* clip;
        int exitCode;
        const char* words;
    };
    // clang-format off
    const Case cases[] = {
        {PortProblem::Missing,    "portmiss", exitCode::RadioNotFound, "COM3: no such port: ./COM3"},
        {PortProblem::Dangling,   "portmiss", exitCode::RadioNotFound, "COM3: the port's link leads to /dev/serial/by-id/x"},
        {PortProblem::Permission, "noperm",   exitCode::PortPermission,    "COM3: permission denied on /dev/ttyUSB0: add yourself to the dialout group"},
        {PortProblem::Busy,       "portbusy", exitCode::RadioNotFound, "COM3: port in use by another program: /dev/ttyUSB0"},
        {PortProblem::NotSerial,  "notser",   exitCode::RadioNotFound, "COM3: not a serial port: ./COM3"},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Each case uses a fresh app, so no ended state or heard clip carries over between cases.
        TestApp run;
        // The device path differs by cause: a dangling link names its target, a missing port or a
        // non-serial port names the link "./COM3", and the remaining cases name the device. The
        // expected words rely on this path.
        const std::string device =
            c.problem == PortProblem::Dangling ? "/dev/serial/by-id/x"
            : (c.problem == PortProblem::Missing || c.problem == PortProblem::NotSerial)
                ? "./COM3"
                : "/dev/ttyUSB0";
        run.radio.refuseOpen(3, PortStatus{c.problem, device, "the system's words"});
        initialiseApp(run.app);
        setUpRadio(run.app);
        EXPECT_TRUE(run.app.processEnded);
        EXPECT_EQ(run.clips.heard, (std::vector<std::string>{"rnftx.wav", c.clip}));
        EXPECT_EQ(run.app.exitCode, c.exitCode) << c.words;
        EXPECT_NE(run.app.endMessage.find(std::string("radio not found: ") + c.words),
                  std::string::npos)
            << run.app.endMessage;
    }
}

// --wait-for-radio: a silent radio is waited for, asked again every few seconds; it is
// heard once, and the set-up goes on as soon as the radio answers. Closing the window
// meanwhile ends the run as a quit.
TEST_F(SetupTest, WaitingForTheRadio) {
    // The radio stays silent until the hook switches it on. The test expects the "waitrad" clip
    // once and never the not-found clip.
    TestApp run;
    run.app.waitForRadio = true;
    run.radio.setSilent(true);
    // One timer tick at a time, 50 ms apart, as the window delivers them.
    int ticks = 0;
    // Only one tick is queued at a time. The hook re-posts the next tick and advances the clock 50
    // ms, so 150 ticks come to 7.5 s of silence. Stopping at 400 ticks means the run ends even if
    // the set-up never finishes.
    run.window.post(msg::kTimer);
    run.window.beforeMessage = [&](int id, int) {
        if (id != msg::kTimer) return;
        run.clock.ms += 50;
        if (++ticks == 150) run.radio.setSilent(false);  // switched on after 7.5 s
        if (ticks < 400) run.window.post(msg::kTimer);
    };
    run.radio.answer("ID", "ID0840;");
    initialiseApp(run.app);
    setUpRadio(run.app);
    EXPECT_FALSE(run.app.processEnded);
    EXPECT_EQ(std::count(run.clips.heard.begin(), run.clips.heard.end(), "waitrad"), 1);
    EXPECT_EQ(std::count(run.clips.heard.begin(), run.clips.heard.end(), "rnftx.wav"), 0);
    const auto sent = run.radio.commands();
    // Three or more "ID;" queries show the radio is asked repeatedly during the 7.5 s of silence,
    // not just once.
    EXPECT_GE(std::count(sent.begin(), sent.end(), "ID;"), 3);  // asked again and again
    EXPECT_TRUE(wasSent(sent, "BI;"));                        // and set up once it answered

    // 100 ticks at 50 ms give 5 s of waiting before the close arrives. The close must end the run
    // with the Normal exit code and without the not-found clip.
    TestApp closed;
    closed.app.waitForRadio = true;
    closed.radio.setSilent(true);
    closed.window.beforeMessage = [&](int, int) { closed.clock.ms += 50; };
    for (int tick = 0; tick < 100; ++tick) closed.window.post(msg::kTimer);
    closed.window.post(msg::kClose);
    initialiseApp(closed.app);
    setUpRadio(closed.app);
    EXPECT_TRUE(closed.app.processEnded);
    EXPECT_EQ(closed.app.exitCode, exitCode::Normal);
    EXPECT_EQ(std::count(closed.clips.heard.begin(), closed.clips.heard.end(), "rnftx.wav"), 0);
}

// A reply counts only with the right prefix and model digits. "ID;" with no digits and "xx;" are
// treated the same as silence. A wrong model is announced as "othermod" followed by its digits one
// at a time: "ID0841;" gives "8", "4", "1".
TEST_F(SetupTest, ModelCheck) {
    struct Case {
        const char* reply;  // nullptr: the radio is silent
        bool accepted;
        std::vector<std::string> cause;  // what is said after "radio not found"
        const char* stale = "";          // on the line before the program starts
    };
    // clang-format off
    const Case cases[] = {
        {"ID0840;",   true,  {}},
        {"ID0840;",   true,  {}, "?;"},
        {"ID0841;",   false, {"othermod", "8", "4", "1"}},
        {"ID;",       false, {"noans"}},
        {"xx;",       false, {"noans"}},
        {nullptr,     false, {"noans"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        TestApp run;
        if (c.reply) run.radio.answer("ID", c.reply);
        // The stale text sits on port 3 before the set-up starts. The "?;" case must still be
        // accepted, so leftover input does not spoil the reply to "ID;".
        run.radio.queueInput(3, c.stale);
        initialiseApp(run.app);
        setUpRadio(run.app);
        const auto sent = run.radio.commands();
        SCOPED_TRACE(c.reply ? c.reply : "silent");
        EXPECT_EQ(run.app.processEnded, !c.accepted);
        EXPECT_EQ(run.app.radioId == 840, c.accepted);
        if (c.accepted) {
            EXPECT_TRUE(wasSent(sent, "BI;"));
            EXPECT_FALSE(run.window.closed);
        } else {
            std::vector<std::string> heard = {"rnftx.wav"};
            heard.insert(heard.end(), c.cause.begin(), c.cause.end());
            EXPECT_EQ(run.clips.heard, heard);
            EXPECT_EQ(run.app.exitCode, exitCode::RadioNotFound);
            // rfind with a start position of 0 can only match at the beginning, so this checks
            // that the message starts with "radio not found: ".
            EXPECT_EQ(run.app.endMessage.rfind("radio not found: ", 0), 0u) << run.app.endMessage;
            EXPECT_EQ(sent, (std::vector<std::string>{"AI0;", "VS0;",
                                                      "ID;"}));  // nothing after the check
            EXPECT_TRUE(run.window.closed);
            EXPECT_FALSE(run.radio.isOpen(3));
        }
    }
}

// A wrong model is still recorded (650). With powerOffAtExit set, "PS0;" must be the only command
// after the check.
TEST_F(SetupTest, WrongRadioSwitchesItOffWhenConfigured) {
    t.app.powerOffAtExit = 1;
    t.radio.answer("ID", "ID0650;");
    initialiseApp(t.app);
    setUpRadio(t.app);
    EXPECT_EQ(t.app.radioId, 650);
    EXPECT_EQ(t.radio.commands(), (std::vector<std::string>{"AI0;", "VS0;", "ID;", "PS0;"}));
    EXPECT_TRUE(t.app.processEnded);
}

// Every query is answered, so the set-up takes the radio's values instead of sending its own. That
// is why the own-level commands listed below must be absent.
TEST_F(SetupTest, StartsInOrderAndReadsBackTheRadio) {
    answerEverything(t.radio);
    initialiseApp(t.app);
    setUpRadio(t.app);
    const auto sent = t.radio.commands();

    EXPECT_TRUE(inOrder(
        sent, {"AI0;",    "VS0;",      "ID;",  "EX0307030;", "EX0307040;", "FA007100000;", "RA00;",
               "NL0000;", "CO000000;", "GT0;", "AG0;",       "AG1;",       "ML0;",         "ML1;",
               "PC;",     "PR0;",      "AC;",  "AC100;",     "VX;",        "BI;"}));
    for (const char* own : {"GT02;", "AG0030;", "AG1030;", "OS01;", "OS02;"}) {
        EXPECT_FALSE(wasSent(sent, own)) << own;
    }
    EXPECT_FALSE(t.app.processEnded);
    EXPECT_EQ(t.app.radioId, 840);
    EXPECT_EQ(t.app.modeIndex, 1);
    EXPECT_EQ(t.app.savedModeIndex, 1);
    EXPECT_EQ(t.app.agcSetting, 3);
    EXPECT_EQ(t.app.afGain0, 123);
    EXPECT_EQ(t.app.afGain1, 45);
    EXPECT_EQ(t.app.monitorOn, 1);
    EXPECT_EQ(t.app.monitorLevel, 77);
    // "PC1050;" gives head type 0 and power level 50. Compare SwitchRepliesAndTunerChoice, where
    // "PC2050;" gives head type 1.
    EXPECT_EQ(t.app.powerHeadType, 0);
    EXPECT_EQ(t.app.powerLevel, 50);
    EXPECT_EQ(t.app.processorOn, 1);
    EXPECT_EQ(t.app.voxOn, 1);
    EXPECT_EQ(t.app.breakInOn, 1);
    EXPECT_EQ(t.app.tunerArmed, 0);
    EXPECT_EQ(t.app.toneCode, "999");
    EXPECT_EQ(t.app.toneEntryActive, 0);
    EXPECT_EQ(t.app.preampSetting, 0);
    // The status row is drawn with what was read back (monitor on).
    EXPECT_EQ(t.window.textAt(690, 250), "mon");
}

// Each silent query is followed by the program's own setting: "GT0;" by "GT02;" and each "AG"
// query by level 030. The stored values are 2, 30, 30 and monitor level 20, with every switch off.
TEST_F(SetupTest, SilentQueriesGetTheProgramsOwnLevels) {
    t.radio.answer("ID", "ID0840;");
    initialiseApp(t.app);
    setUpRadio(t.app);
    const auto sent = t.radio.commands();

    EXPECT_TRUE(inOrder(sent, {"GT0;", "GT02;", "AG0;", "AG0030;", "AG1;", "AG1030;", "ML0;"}));
    EXPECT_EQ(t.app.agcSetting, 2);
    EXPECT_EQ(t.app.afGain0, 30);
    EXPECT_EQ(t.app.afGain1, 30);
    EXPECT_EQ(t.app.monitorOn, 0);
    EXPECT_EQ(t.app.monitorLevel, 20);
    EXPECT_EQ(t.app.powerHeadType, 1);
    EXPECT_EQ(t.app.processorOn, 0);
    EXPECT_EQ(t.app.voxOn, 0);
    EXPECT_EQ(t.app.breakInOn, 0);
}

// From the cases, only reply digit 1 turns VOX or break-in on: "VX2;" leaves it off. Tuner modes 0
// and 2 send "AC100;", while 1 and 3 send "AC000;". A silent or stray PC reply leaves head type 1.
TEST_F(SetupTest, SwitchRepliesAndTunerChoice) {
    struct Case {
        const char* pc;
        const char* vx;
        const char* bi;
        int tunerMode;
        int headType, vox, breakIn;
        const char* tunerCommand;
    };
    const Case cases[] = {
        {"PC1100;", "VX2;", "BI2;", 0, 0, 0, 0, "AC100;"},
        {"PC2050;", "VX0;", "BI1;", 1, 1, 0, 1, "AC000;"},
        {"PC;", "VX1;", "BI0;", 2, 1, 1, 0, "AC100;"},
        // A stray reply without "PC" says nothing about the power range.
        {"?1;", "VX;", "BI;", 3, 1, 0, 0, "AC000;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pc);
        TestApp run;
        run.radio.answer("ID", "ID0840;");
        run.radio.answer("PC", c.pc);
        run.radio.answer("VX", c.vx);
        run.radio.answer("BI", c.bi);
        run.app.tunerMode = c.tunerMode;
        initialiseApp(run.app);
        setUpRadio(run.app);
        EXPECT_EQ(run.app.powerHeadType, c.headType);
        EXPECT_EQ(run.app.voxOn, c.vox);
        EXPECT_EQ(run.app.breakInOn, c.breakIn);
        EXPECT_TRUE(inOrder(run.radio.commands(), {"AC;", c.tunerCommand, "VX;"}));
    }
}

// Set-up of a saved band whose record carries repeater and tone state. The band and its
// record are put in place as the memory file would leave them.
struct BandStart {
    int band;
    const char* record;
    std::vector<std::string> wanted;     // sent in this order
    std::vector<std::string> forbidden;  // never sent
};

// Skips initialiseApp and puts the band and record directly where the memory file would leave
// them. It returns everything sent during setUpRadio.
std::vector<std::string> startOnBand(TestApp& run, int band, const std::string& record) {
    run.radio.answer("ID", "ID0840;");
    run.app.bandIndex = band;
    run.app.bandTable[band] = record;
    setUpRadio(run.app);
    return run.radio.commands();
}

// Bands 10 to 13 each send their own offset menu before the shift command. Band 6 gets the shift
// command but none of these menus, and a record with mode digit 2 gets neither.
TEST_F(SetupTest, RepeaterStateOfTheSavedBand) {
    const std::vector<std::string> offsetMenus = {"EX0103160100;", "EX0103170050;", "EX0103180012;",
                                                  "EX0103190100;"};
    // clang-format off
    const BandStart cases[] = {
        {12, "55A145500000B-000006009990", {"FA145500000;", "EX0103180012;", "OS02;", "RA00;"}, {"OS01;"}},
        {10, "55A029600000B+000001009990", {"FA029600000;", "EX0103160100;", "OS01;", "RA00;"}, {"OS02;"}},
        {11, "57A051000000B-000005009990", {"EX0103170500;", "OS02;"}, {}},
        {13, "55A438000000B-000050009990", {"EX0103190100;", "OS02;"}, {}},
        // Repeater shift left on outside the repeater bands: only the shift command.
        {6, "55A014200000B+000001009990", {"FA014200000;", "OS01;", "RA00;"}, offsetMenus},
        // Kind "5" outside FM is no repeater: the FM test comes first.
        {12, "52A145500000B-000006007540", {"FA145500000;", "RA00;"}, {"EX0103180012;", "OS01;", "OS02;"}},
    };
    // clang-format on
    for (const BandStart& c : cases) {
        SCOPED_TRACE(c.record);
        TestApp run;
        const auto sent = startOnBand(run, c.band, c.record);
        EXPECT_TRUE(inOrder(sent, c.wanted));
        for (const std::string& never : c.forbidden) EXPECT_FALSE(wasSent(sent, never)) << never;
    }
}

// Mode digit 5 gives modeIndex 5 with narrow FM, while mode digit 7 gives modeIndex 7 with fmWide
// set. The sign after "B" becomes the band's shift, and the last digits of the offset field are
// stored (0600, 0100).
TEST_F(SetupTest, RepeaterShiftOfTheSavedBandBecomesTheCurrentOne) {
    startOnBand(t, 12, "55A145500000B-000006009990");
    EXPECT_EQ(t.app.repeaterOn, 1);
    EXPECT_EQ(t.app.shift12, "-");
    EXPECT_EQ(t.app.offset12, "0600");
    EXPECT_EQ(t.app.modeIndex, 5);
    EXPECT_EQ(t.app.fmWide, 0);

    TestApp wide;
    startOnBand(wide, 10, "57A029600000B+000001009992");
    EXPECT_EQ(wide.app.shift10, "+");
    EXPECT_EQ(wide.app.offset10, "0100");
    EXPECT_EQ(wide.app.modeIndex, 7);
    EXPECT_EQ(wide.app.fmWide, 1);
    EXPECT_EQ(wide.app.preampSetting, 2);
}

// Kind digit 0 marks a simplex record, so no "OS" command of either direction may go out.
TEST_F(SetupTest, SimplexFmRecordSwitchesTheShiftOffSilently) {
    startOnBand(t, 12, "05A145500000B1455000009990");
    // The switch-off itself is the repeater command's work; the set-up asks for the
    // silent one and sends no shift of its own.
    EXPECT_NE(t.app.repeaterOn, 1);
    const auto sent = t.radio.commands();
    EXPECT_FALSE(wasSent(sent, "OS01;"));
    EXPECT_FALSE(wasSent(sent, "OS02;"));
}

TEST_F(SetupTest, ToneCodeOfTheSavedBand) {
    struct Case {
        const char* record;
        const char* tone;
        int active, dcs, value;
    };
    const Case cases[] = {
        {"05A145500000B1455000007540", "754", 1, 1, 754},
        {"05A145500000B1455000000120", "012", 1, 0, 12},
        {"05A145500000B1455000004990", "499", 0, 1, 499},
        {"05A145500000B1455000009230", "923", 1, 1, 923},
        {"05A145500000B1455000005030", "503", 1, 1, 503},
        // A DCS code the radio does not have stays in the record but is not put on.
        {"05A145500000B1455000005000", "500", 0, 1, 500},
        {"05A145500000B1455000009990", "999", 0, 0, -1},
        // Outside FM the tone is not restored.
        {"02A145500000B1455000007540", "999", 0, 0, -1},
        // A record cut short has no tone.
        {"05A145500000B14550", "999", 0, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        TestApp run;
        // The value is preset to -1 so the no-tone cases can show it was left untouched. The tone
        // cases show it receives the three tone digits as a number: "012" becomes 12.
        run.app.scratchInt = -1;
        startOnBand(run, 12, c.record);
        EXPECT_EQ(run.app.toneCode, c.tone);
        EXPECT_EQ(run.app.toneEntryActive, c.active);
        EXPECT_EQ(run.app.toneIsDcs, c.dcs);
        EXPECT_EQ(run.app.scratchInt, c.value);
    }
}

// The last record character is the preamp digit. A non-digit such as "x" gives 0.
TEST_F(SetupTest, PreampDigitOfTheSavedBand) {
    struct Case {
        const char* record;
        int preamp;
    };
    const Case cases[] = {{"02A014200000B0142000009991", 1},
                          {"02A014200000B0142000009992", 2},
                          {"02A014200000B0142000009990", 0},
                          {"02A014200000B014200000999x", 0}};
    for (const Case& c : cases) {
        TestApp run;
        startOnBand(run, 6, c.record);
        EXPECT_EQ(run.app.preampSetting, c.preamp) << c.record;
    }
}

// Band numbers 0, 15 and -3 all fall back to band 4. They must send band 4's frequency
// "FA007100000;".
TEST_F(SetupTest, BandOutsideTheTableStartsOn40Metres) {
    for (int band : {0, 15, -3}) {
        TestApp run;
        run.radio.answer("ID", "ID0840;");
        run.app.bandIndex = band;
        run.app.bandTable[4] = "01A007100000B0071000009990";
        setUpRadio(run.app);
        EXPECT_EQ(run.app.bandIndex, 4);
        EXPECT_TRUE(wasSent(run.radio.commands(), "FA007100000;")) << band;
    }
}

// An unreadable mode digit "x" gives modeIndex 1, the same as the start value.
TEST_F(SetupTest, DamagedModeDigitStartsInLsb) {
    startOnBand(t, 6, "0xA014200000B0142000009991");
    EXPECT_EQ(t.app.modeIndex, 1);
}

// The relay port is the second port opened. It takes the CAT speed from the start values (38400)
// and the same stop selector and read timeout. With relayPort left at its start value, only the
// CAT port is opened.
TEST_F(SetupTest, RelayPortOpensLikeTheCatPort) {
    t.radio.answer("ID", "ID0840;");
    t.app.relayPort = 12;
    initialiseApp(t.app);
    setUpRadio(t.app);
    ASSERT_EQ(t.radio.openCalls().size(), 2u);
    EXPECT_EQ(t.radio.openCalls()[1].port, 12);
    EXPECT_EQ(t.radio.openCalls()[1].speed, 38400);
    EXPECT_EQ(t.radio.format(12).stopSelector, 2);
    EXPECT_EQ(t.radio.format(12).readTimeout, -1);

    TestApp noRelay;
    noRelay.radio.answer("ID", "ID0840;");
    initialiseApp(noRelay.app);
    setUpRadio(noRelay.app);
    EXPECT_EQ(noRelay.radio.openCalls().size(), 1u);
}

}  // namespace
}  // namespace quorvel::test
