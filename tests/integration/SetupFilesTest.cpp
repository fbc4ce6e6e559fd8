// The files a set-up leaves: the port link and a configuration that reads back as it was
// meant; an existing file changed only when asked, and then only its first two lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/ConfigCheck.h"
#include "app/SetupFiles.h"
#include "support/TestApp.h"

namespace quorvel::test {
namespace {

namespace fs = std::filesystem;

TEST(SetupFiles, AnEmptyFolderGetsTheLinkAndAConfigurationThatReadsAsMeant) {
    for (int speed : {4800, 38400, 115200}) {
        TempWorkingDir dir;
        const SetupFilesResult result = writeSetupFiles(
            dir.path().string(), "/dev/serial/by-id/usb-radio-if00-port0", speed, false);
        EXPECT_TRUE(result.ok) << result.error;
        EXPECT_EQ(fs::read_symlink(dir.path() / "COM3"), "/dev/serial/by-id/usb-radio-if00-port0");
        TestApp t;
        const ConfigCheck check = checkConfiguration(t.app);
        EXPECT_TRUE(check.allAsMeant()) << speed;
        EXPECT_EQ(t.app.comPort, 3);
        EXPECT_EQ(t.app.baudRate, speed);
        EXPECT_EQ(t.app.relayPort, 0);
        EXPECT_EQ(t.app.debugLog, 0);
    }
}

// The example installed with the program is the configuration a set-up writes for the
// usual speed, so the two never tell a new user different things.
TEST(SetupFiles, TheInstalledExampleIsWhatASetUpWrites) {
    std::ifstream example(std::string(QUORVEL_SOURCE_DIR) + "/packaging/quorvel.cfg.example",
                          std::ios::binary);
    ASSERT_TRUE(example);
    std::ostringstream text;
    text << example.rdbuf();
    EXPECT_EQ(text.str(), newConfiguration(38400));
}

TEST(SetupFiles, AnExistingFileThatDisagreesIsChangedOnlyWhenAsked) {
    const std::string original =
        "COM5\r\nSpeed=9600\r\nSWR 0\r\nTUN 1\r\nPWROFF 1\r\nRPT10:-100\r\nRPT11-500\r\n"
        "RPT12-600\r\nRPT13:+5000\r\nRELAY 4\r\nDEBUG 1\r\n";
    TempWorkingDir dir;
    dir.write("quorvel.cfg", original);
    fs::create_symlink("/dev/ttyUSB7", dir.path() / "COM3");

    SetupFilesResult result = writeSetupFiles(dir.path().string(), "/dev/ttyUSB0", 4800, false);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.differences.size(), 3u);  // the link, line 1, line 2
    EXPECT_EQ(dir.read("quorvel.cfg"), original);
    EXPECT_EQ(fs::read_symlink(dir.path() / "COM3"), "/dev/ttyUSB7");
    EXPECT_FALSE(dir.exists("quorvel.cfg.bak"));

    result = writeSetupFiles(dir.path().string(), "/dev/ttyUSB0", 4800, true);
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(dir.read("quorvel.cfg.bak"), original);
    // Only lines 1 and 2 change; the file keeps its CR LF endings.
    EXPECT_EQ(dir.read("quorvel.cfg"),
              "COM 3\r\nSpeed 4800\r\nSWR 0\r\nTUN 1\r\nPWROFF 1\r\nRPT10:-100\r\nRPT11-500\r\n"
              "RPT12-600\r\nRPT13:+5000\r\nRELAY 4\r\nDEBUG 1\r\n");
    EXPECT_EQ(fs::read_symlink(dir.path() / "COM3"), "/dev/ttyUSB0");

    // Run again, everything agrees and nothing is written.
    fs::remove(dir.path() / "quorvel.cfg.bak");
    result = writeSetupFiles(dir.path().string(), "/dev/ttyUSB0", 4800, false);
    EXPECT_TRUE(result.ok);
    EXPECT_TRUE(result.differences.empty());
    EXPECT_FALSE(dir.exists("quorvel.cfg.bak"));
}

TEST(SetupFiles, LineEndingsOfEachKindAreKept) {
    for (const std::string ending : {"\n", "\r", "\r\n"}) {
        TempWorkingDir dir;
        dir.write("quorvel.cfg", "COM 3" + ending + "Speed 38400" + ending + "SWR 1");
        const SetupFilesResult result =
            writeSetupFiles(dir.path().string(), "/dev/ttyACM0", 9600, true);
        EXPECT_TRUE(result.ok) << result.error;
        EXPECT_EQ(dir.read("quorvel.cfg"), "COM 3" + ending + "Speed 9600" + ending + "SWR 1");
    }
}

}  // namespace
}  // namespace quorvel::test
