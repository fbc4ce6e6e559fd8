// The configuration read back line by line: lines typed slightly differently from the
// usual layout are read by character position into other values, and the check says so.
#include <gtest/gtest.h>

#include <array>

#include "app/ConfigCheck.h"
#include "support/TestApp.h"

namespace quorvel::test {
namespace {

// The demo's file: every line reads as it is meant.
const std::array<std::string, 11> kGoodLines = {
    "COM 3",     "Speed 38400", "SWR 1",       "ATU 0",    "PwrOff 0", "Rpt10 -100",
    "Rpt6 -500", "Rpt2 -600",   "Rpt70 -7600", "Relay: 4", "Debug 1",
};

std::string fileWith(int line, const std::string& text) {
    std::string file;
    for (int n = 1; n <= 11; ++n) file += (n == line ? text : kGoodLines[n - 1]) + "\r\n";
    return file;
}

TEST(ConfigCheck, TheUsualLayoutReadsAsMeant) {
    TempWorkingDir dir;
    dir.write("quorvel.cfg", fileWith(0, ""));
    TestApp t;
    // checkConfiguration reads quorvel.cfg from the temporary working directory and also sets the
    // app's values, as the checks on comPort and baudRate below show.
    const ConfigCheck check = checkConfiguration(t.app);
    ASSERT_TRUE(check.found);
    ASSERT_EQ(check.lines.size(), 11u);
    EXPECT_TRUE(check.allAsMeant());
    for (const ConfigLineCheck& line : check.lines) EXPECT_EQ(line.warning, "") << line.line;
    // With no warning, the description is only the 1-based line number, the text in backquotes and
    // the reading.
    EXPECT_EQ(describeConfigLine(check.lines[1]), "line 2, `Speed 38400`: speed 38400");
    // lines is indexed from 0, so index 9 is the tenth line, "Relay: 4", and index 8 is the ninth.
    EXPECT_EQ(check.lines[9].reading, "relay on COM4");
    EXPECT_EQ(check.lines[8].reading, "70 cm repeater shift down 7600 kHz");
    // The values are the ones a run takes.
    EXPECT_EQ(t.app.comPort, 3);
    EXPECT_EQ(t.app.baudRate, 38400);
}

// Each case replaces one line, and valueStarts is the 1-based character where the value is read.
// "COM 12" read from character 5 gives "12", but "COM12" from 5 gives "2", hence COM2 and a
// warning. "Baud 38400" from 7 gives "8400". "Speed 38,400" from 7 stops at the comma, giving 38.
TEST(ConfigCheck, ShiftedValuesAreNamedWithWhereTheyAreRead) {
    struct Case {
        int line;
        const char* text;
        const char* reading;
        bool warned;
        int valueStarts;
    };
    // clang-format off
    const Case cases[] = {
        {1,  "COM 12",       "radio on COM12",                    false, 5},
        {1,  "COM12",        "radio on COM2",                     true,  5},
        {1,  "COM3",         "radio on COM3",                     false, 4},
        {2,  "Baud 38400",   "speed 8400",                        true,  7},
        {2,  "Speed 38,400", "speed 38",                          true,  7},
        {2,  "Speed=4800",   "speed 4800",                        false, 7},
        {2,  "Speed 38401",  "speed 38401",                       true,  7},
        {3,  "SWR: 1",       "no SWR speech",                     true,  5},
        {4,  "ATU 5",        "tuner setting 5",                   true,  5},
        {4,  "TUN 2",        "tuner and carrier",                 false, 5},
        {5,  "PwrOff: 1",    "radio left on at exit",             true,  8},
        {5,  "POWOFF 1",     "radio switched off at exit",        false, 8},
        {6,  "Rpt10 -0100",  "10 m repeater shift down 10 kHz",   true,  7},
        {6,  "RPT10:+100",   "10 m repeater shift up 100 kHz",    false, 7},
        {7,  "RPT11-500",    "6 m repeater shift down 500 kHz",   false, 6},
        {8,  "Rpt2 +600",    "2 m repeater shift up 600 kHz",     false, 6},
        {10, "Relay 12",     "relay on COM2",                     true,  8},
        {10, "Relay: 12",    "relay on COM12",                    false, 8},
        {10, "RELAY 0",      "no relay",                          false, 7},
        {11, "Debug: 1",     "debug log off",                     true,  7},
        {11, "DEBUG 1",      "debug log on",                      false, 7},
    };
    // clang-format on
    for (const Case& c : cases) {
        TempWorkingDir dir;
        dir.write("quorvel.cfg", fileWith(c.line, c.text));
        TestApp t;
        const ConfigCheck check = checkConfiguration(t.app);
        ASSERT_EQ(check.lines.size(), 11u) << c.text;
        const ConfigLineCheck& line = check.lines[c.line - 1];
        EXPECT_EQ(line.text, c.text);
        EXPECT_EQ(line.reading, c.reading) << c.text;
        // A case is warned exactly when its warning text is non-empty. Only one line differs from
        // the good file, so allAsMeant follows that single warning.
        EXPECT_EQ(!line.warning.empty(), c.warned) << c.text << ": " << line.warning;
        EXPECT_EQ(line.valueStarts, c.valueStarts) << c.text;
        EXPECT_EQ(check.allAsMeant(), !c.warned) << c.text;
        // For a warned line, the description must also name the character where the value was
        // read.
        if (c.warned) {
            EXPECT_NE(describeConfigLine(line).find("; the value starts at character " +
                                                    std::to_string(c.valueStarts)),
                      std::string::npos)
                << describeConfigLine(line);
        }
    }
}

TEST(ConfigCheck, MissingAndOlderFilesAreNotAsMeant) {
    {
        TempWorkingDir dir;
        TestApp t;
        const ConfigCheck check = checkConfiguration(t.app);
        EXPECT_FALSE(check.found);
        EXPECT_FALSE(check.allAsMeant());
    }
    TempWorkingDir dir;
    dir.write("quorvel.cfg", fileWith(3, "pow 1"));
    TestApp t;
    const ConfigCheck check = checkConfiguration(t.app);
    EXPECT_TRUE(check.found);
    EXPECT_TRUE(check.olderLayout);
    EXPECT_FALSE(check.allAsMeant());
}

// The file has only two lines, ending in LF rather than CR LF. lines still holds 11 entries, and
// the absent lines have empty text that reads as "debug log off" and "no relay".
TEST(ConfigCheck, AShortFileReadsItsMissingLinesAsEmpty) {
    TempWorkingDir dir;
    dir.write("quorvel.cfg", "COM3\nSpeed=4800\n");
    TestApp t;
    const ConfigCheck check = checkConfiguration(t.app);
    ASSERT_EQ(check.lines.size(), 11u);
    EXPECT_EQ(check.lines[1].reading, "speed 4800");
    EXPECT_EQ(check.lines[10].text, "");
    EXPECT_EQ(check.lines[10].reading, "debug log off");
    EXPECT_EQ(check.lines[9].reading, "no relay");
}

}  // namespace
}  // namespace quorvel::test
