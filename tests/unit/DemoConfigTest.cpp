// The demo's configuration file and the installed example, read back with the program's
// own reader: each line's positions must give the value the file means.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Startup.h"
#include "support/TestApp.h"

namespace quorvel::test {
namespace {

std::string sourceFile(const char* name) {
    const auto file = std::filesystem::path(QUORVEL_SOURCE_DIR) / name;
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(DemoConfig, EveryLineReadsAsMeant) {
    const std::string contents = sourceFile("scripts/demo-quorvel.cfg");
    ASSERT_FALSE(contents.empty());
    TempWorkingDir dir;
    dir.write("quorvel.cfg", contents);
    TestApp t;
    // The test double starts as if configured; clear what the file must set.
    t.app.comPort = t.app.baudRate = t.app.swrReport = t.app.tunerMode = t.app.powerOffAtExit = -1;
    ASSERT_EQ(readConfiguration(t.app), ConfigResult::Read);
    EXPECT_EQ(t.app.comPort, 3);
    EXPECT_EQ(t.app.baudRate, 38400);
    EXPECT_EQ(t.app.swrReport, 1);
    EXPECT_EQ(t.app.tunerMode, 0);
    EXPECT_EQ(t.app.powerOffAtExit, 0);
    EXPECT_EQ(t.app.shift10.str(), "-");
    EXPECT_EQ(t.app.offset10.str(), "0100");
    EXPECT_EQ(t.app.shift11.str(), "-");
    EXPECT_EQ(t.app.offset11.str(), "0500");
    EXPECT_EQ(t.app.shift12.str(), "-");
    EXPECT_EQ(t.app.offset12.str(), "0600");
    EXPECT_EQ(t.app.shift13.str(), "-");
    EXPECT_EQ(t.app.offset13.str(), "7600");
    EXPECT_EQ(t.app.defaultOffset13.str(), "7600");
    EXPECT_EQ(t.app.relayPort, 4);
    EXPECT_EQ(t.app.debugLog, 1);
}

// The example installed beside the voice pack: radio on COM3 at 38400, no relay, no
// debug log; the rest as the demo's.
TEST(DemoConfig, InstalledExampleReadsAsMeant) {
    const std::string contents = sourceFile("packaging/quorvel.cfg.example");
    ASSERT_FALSE(contents.empty());
    TempWorkingDir dir;
    dir.write("quorvel.cfg", contents);
    TestApp t;
    t.app.comPort = t.app.baudRate = t.app.relayPort = t.app.debugLog = -1;
    ASSERT_EQ(readConfiguration(t.app), ConfigResult::Read);
    EXPECT_EQ(t.app.comPort, 3);
    EXPECT_EQ(t.app.baudRate, 38400);
    EXPECT_EQ(t.app.swrReport, 1);
    EXPECT_EQ(t.app.tunerMode, 0);
    EXPECT_EQ(t.app.powerOffAtExit, 0);
    EXPECT_EQ(t.app.offset13.str(), "7600");
    EXPECT_EQ(t.app.relayPort, 0);
    EXPECT_EQ(t.app.debugLog, 0);
}

}  // namespace
}  // namespace quorvel::test
