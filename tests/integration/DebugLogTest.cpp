// The debug log: header, key lines and CR LF endings.
#include <gtest/gtest.h>

#include "link/DebugLog.h"
#include "support/TestApp.h"

namespace quorvel::test {
namespace {

// openDebugLog writes two CR LF lines: a header, then the port and speed taken from comPort and
// baudRate.
TEST(DebugLog, HeaderLinesCarryVersionDateAndPort) {
    TempWorkingDir dir;
    TestApp t;
    t.app.debugLog = 1;
    t.app.comPort = 3;
    t.app.baudRate = 9600;
    openDebugLog(t.app);
    closeFile(t.app.debugLogFile);
    EXPECT_EQ(dir.read("debug.dat"),
              "QUORVEL 3.6a  12-12-2026   09:05:07\r\nComport= 3  Speed= 9600 Baud\r\n");
}

// With debugLog 0, openDebugLog creates no debug.dat at all.
TEST(DebugLog, OffMeansNoFile) {
    TempWorkingDir dir;
    TestApp t;
    t.app.debugLog = 0;
    openDebugLog(t.app);
    EXPECT_FALSE(dir.exists("debug.dat"));
}

// An existing debug.dat is overwritten, not appended to.
TEST(DebugLog, ReplacesAnEarlierLog) {
    TempWorkingDir dir;
    dir.write("debug.dat", "old run\r\n");
    TestApp t;
    t.app.debugLog = 1;
    openDebugLog(t.app);
    closeFile(t.app.debugLogFile);
    EXPECT_EQ(dir.read("debug.dat").find("old run"), std::string::npos);
}

// writeKeyLine puts "*" and a name for keyCode into debugLine and writes it with CR LF. For
// example, 13 gives "*C/R", both 190 and 110 give "*.", 96 to 105 give a letter with a digit in
// brackets (101 gives "*e (5)"), and 187 is written as its raw byte.
TEST(DebugLog, KeyLines) {
    struct Case {
        int code;
        std::string line;
    };
    const Case cases[] = {
        {13, "*C/R"},
        {190, "*."},
        {110, "*."},
        {97, "*a (1)"},
        {96, "*` (0)"},
        {101, "*e (5)"},
        {53, "*5"},
        {65, "*A"},
        {32, "* "},
        {112, "*p"},
        {187, std::string("*") + static_cast<char>(187)},
    };
    TempWorkingDir dir;
    TestApp t;
    t.app.debugLog = 1;
    ASSERT_TRUE(openFile(t.app.debugLogFile, "debug.dat", "W"));
    std::string expected;
    for (const Case& c : cases) {
        t.app.keyCode = c.code;
        writeKeyLine(t.app);
        EXPECT_EQ(t.app.debugLine, c.line);
        expected += c.line + "\r\n";
    }
    // The file is read before closeFile, so each line must already be written out as it happens.
    EXPECT_EQ(dir.read("debug.dat"), expected);  // written as they happen, before close
    closeFile(t.app.debugLogFile);
}

}  // namespace
}  // namespace quorvel::test
