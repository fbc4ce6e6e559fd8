// Start-up: the configuration file read by character position, and the early ends of a
// run (no configuration file, a file of the older layout).
#include <gtest/gtest.h>

#include "app/Startup.h"
#include "support/TestApp.h"

namespace quorvel::test {
namespace {

// A configuration with the given lines, each ended by CR LF.
std::string configOf(std::initializer_list<const char*> lines) {
    std::string text;
    for (const char* line : lines) text += std::string(line) + "\r\n";
    return text;
}

const std::string kFullConfig = configOf({
    "COM3",         // port 3
    "Speed=38400",  // speed from character 7
    "SWR 1",        // swrReport from character 5
    "TUN 2",        // tunerMode from character 5
    "POWOFF 1",     // powerOffAtExit from character 8
    "RPT10:-100",   // band 10: sign at 7, "0" + characters 8-10
    "RPT11-600",    // band 11: 9 characters: sign at 6, "0" + 7-9
    "RPT12+1000",   // band 12: 10 characters: sign at 6, 7-10
    "RPT13:-5000",  // band 13: 11 characters: sign at 7, 8-11
    "RELAY 04",     // relay: last character unless exactly 9 long
    "DEBUG 1",      // debugLog from character 7
});

TEST(Configuration, ReadsEveryLineByPosition) {
    TempWorkingDir dir;
    dir.write("quorvel.cfg", kFullConfig);
    TestApp t;
    ASSERT_EQ(readConfiguration(t.app), ConfigResult::Read);
    const App& a = t.app;
    EXPECT_EQ(a.comPort, 3);
    EXPECT_EQ(a.baudRate, 38400);
    EXPECT_EQ(a.swrReport, 1);
    EXPECT_EQ(a.tunerMode, 2);
    EXPECT_EQ(a.powerOffAtExit, 1);
    EXPECT_EQ(a.bandPlanCode, "7");
    EXPECT_EQ(a.dcsEnabled, 1);
    EXPECT_EQ(a.shift10, "-");
    EXPECT_EQ(a.offset10, "0100");
    EXPECT_EQ(a.shift11, "-");
    EXPECT_EQ(a.offset11, "0600");
    EXPECT_EQ(a.shift12, "+");
    EXPECT_EQ(a.offset12, "1000");
    EXPECT_EQ(a.shift13, "-");
    EXPECT_EQ(a.offset13, "5000");
    EXPECT_EQ(a.defaultShift12, "+");
    EXPECT_EQ(a.defaultOffset12, "1000");
    EXPECT_EQ(a.defaultOffset13, "5000");
    EXPECT_EQ(a.relayPort, 4);
    EXPECT_EQ(a.debugLog, 1);
}

TEST(Configuration, PortNumbersUseLastOneOrTwoCharacters) {
    struct Case {
        const char* line1;
        const char* line10;
        int port;
        int relay;
    };
    const Case cases[] = {
        {"COM35", "RELAY 4", 5, 4},       // 5 characters: the last one
        {"COM 12", "RELAY  12", 12, 12},  // 6 (port) and 9 (relay) characters: the last two
        {"COM 012", "RELAY 012", 2, 12},  // 7 characters: only the last one
        {"COM1x", "RELAY", 0, 0},         // no digits give 0
    };
    for (const Case& c : cases) {
        TempWorkingDir dir;
        dir.write("quorvel.cfg",
                  configOf({c.line1, "Speed=9600", "SWR 0", "TUN 0", "POWOFF 0", "RPT10+100",
                            "RPT11-600", "RPT12-600", "RPT13-5000", c.line10, "DEBUG 0"}));
        TestApp t;
        ASSERT_EQ(readConfiguration(t.app), ConfigResult::Read);
        EXPECT_EQ(t.app.comPort, c.port) << c.line1;
        EXPECT_EQ(t.app.relayPort, c.relay) << c.line10;
    }
}

TEST(Configuration, SpeedLabelIsSixCharacters) {
    struct Case {
        const char* line2;
        int speed;
    };
    const Case cases[] = {
        {"Speed=38400", 38400}, {"Speed= 9600", 9600}, {"Baud=38400", 8400}, {"Speed=", 0}};
    for (const Case& c : cases) {
        TempWorkingDir dir;
        dir.write("quorvel.cfg", configOf({"COM3", c.line2}));
        TestApp t;
        readConfiguration(t.app);
        EXPECT_EQ(t.app.baudRate, c.speed) << c.line2;
    }
}

TEST(Configuration, OlderLayoutIsLowerCasePow) {
    TempWorkingDir dir;
    dir.write("quorvel.cfg", configOf({"COM3", "Speed=9600", "pow=1"}));
    TestApp older;
    EXPECT_EQ(readConfiguration(older.app), ConfigResult::OlderLayout);

    dir.write("quorvel.cfg", configOf({"COM3", "Speed=9600", "POW 1"}));
    TestApp upper;
    EXPECT_EQ(readConfiguration(upper.app), ConfigResult::Read);
    EXPECT_EQ(upper.app.swrReport, 1);
}

TEST(Configuration, MissingLinesReadAsEmpty) {
    TempWorkingDir dir;
    dir.write("quorvel.cfg", "COM3\nSpeed=4800\n");  // LF endings, two lines
    TestApp t;
    t.app.debugLog = 1;
    t.app.relayPort = 7;
    ASSERT_EQ(readConfiguration(t.app), ConfigResult::Read);
    EXPECT_EQ(t.app.comPort, 3);
    EXPECT_EQ(t.app.baudRate, 4800);
    EXPECT_EQ(t.app.swrReport, 0);
    EXPECT_EQ(t.app.tunerMode, 0);
    EXPECT_EQ(t.app.powerOffAtExit, 0);
    EXPECT_EQ(t.app.relayPort, 0);
    EXPECT_EQ(t.app.debugLog, 0);
    for (const Text* sign : {&t.app.shift10, &t.app.shift11, &t.app.shift12, &t.app.shift13})
        EXPECT_EQ(*sign, "");
    for (const Text* offset : {&t.app.offset10, &t.app.offset11, &t.app.offset12, &t.app.offset13})
        EXPECT_EQ(*offset, "0");
}

TEST(Configuration, EmptyFileGivesNoPort) {
    TempWorkingDir dir;
    dir.write("quorvel.cfg", "");
    TestApp t;
    ASSERT_EQ(readConfiguration(t.app), ConfigResult::Read);
    EXPECT_EQ(t.app.comPort, 0);
}

TEST(Configuration, LoneCarriageReturnsEndLines) {
    TempWorkingDir dir;
    dir.write("quorvel.cfg", "COM 12\rSpeed=19200\rSWR 1\r");
    TestApp t;
    readConfiguration(t.app);
    EXPECT_EQ(t.app.comPort, 12);
    EXPECT_EQ(t.app.baudRate, 19200);
    EXPECT_EQ(t.app.swrReport, 1);
}

TEST(Configuration, JunkAndOverlongLinesAreReadByPositionWithoutHarm) {
    TempWorkingDir dir;
    std::string junk = "COM3\r\n";
    junk += "Speed=9600" + std::string(1000, '7') + "\r\n";  // overlong: cut, still a number
    junk += std::string("SWR \x00\xff\x01", 7) + "\r\n";     // binary bytes: no digits
    junk += std::string(3000, '\xff') + "\n";                // an overlong line of junk
    junk += "PWROFF 1\r\n";
    dir.write("quorvel.cfg", junk);
    TestApp t;
    ASSERT_EQ(readConfiguration(t.app), ConfigResult::Read);
    EXPECT_EQ(t.app.comPort, 3);
    EXPECT_GT(t.app.baudRate, 9600);  // the digits run on past the cut
    EXPECT_EQ(t.app.swrReport, 0);
    EXPECT_EQ(t.app.tunerMode, 0);
    EXPECT_EQ(t.app.powerOffAtExit, 1);
    EXPECT_EQ(t.app.relayPort, 0);
    EXPECT_EQ(t.app.offset13, "0");
}

// A run from the start, with nothing queued for the window but its close.
struct StartupRun : ::testing::Test {
    TempWorkingDir dir;
    TestApp t;
    void SetUp() override {
        t.app.comPort = 0;
        t.radio = ScriptedRadio();  // nothing open, nothing written
    }
};

TEST_F(StartupRun, WithoutConfigurationFileSaysSoAndTouchesNoPort) {
    EXPECT_EQ(runQuorvel(t.app), runExit::Configuration);
    EXPECT_EQ(t.app.endMessage.rfind("configuration file not found", 0), 0u);
    EXPECT_EQ(t.clips.heard, (std::vector<std::string>{"ftx.wav", "3.wav", "point", "6", "cfgnf"}));
    EXPECT_TRUE(t.radio.openCalls().empty());
    EXPECT_TRUE(t.radio.written(3).empty());
    EXPECT_FALSE(dir.exists("savmem.dat"));
    EXPECT_FALSE(dir.exists("debug.dat"));
    EXPECT_TRUE(t.window.opened);
}

TEST_F(StartupRun, OlderLayoutEndsAfterWrongConfWithoutPowerOff) {
    dir.write("quorvel.cfg", configOf({"COM3", "Speed=9600", "pow 1", "TUN 0", "POWOFF 1"}));
    EXPECT_EQ(runQuorvel(t.app), runExit::Configuration);
    EXPECT_EQ(t.app.endMessage.rfind("wrong configuration", 0), 0u);
    EXPECT_EQ(t.clips.heard,
              (std::vector<std::string>{"ftx.wav", "3.wav", "point", "6", "wrong", "conf"}));
    EXPECT_TRUE(t.radio.openCalls().empty());
    EXPECT_TRUE(t.radio.written(3).empty());  // no "PS0"
    EXPECT_TRUE(t.window.closed);
    EXPECT_FALSE(dir.exists("savmem.dat"));
}

TEST_F(StartupRun, VersionTextsAndClipFolderAreSetBeforeAnything) {
    runQuorvel(t.app);
    EXPECT_EQ(t.app.versionText, "3.6a");
    EXPECT_EQ(t.app.bannerText, "*** Quorvel V 3.6a ***");
    EXPECT_EQ(t.app.clipFolder, "wave\\");
    EXPECT_FALSE(t.app.scratchText.empty());
}

}  // namespace
}  // namespace quorvel::test
