// Whole runs from "quorvel.cfg" to exit: a silent radio ends the program after the one
// clip that says so; an answering radio is set up and then polled for frequency and
// S-meter in turn.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/ExitCodes.h"
#include "app/Startup.h"
#include "support/TestApp.h"

namespace quorvel::test {
namespace {

const char* kConfig =
    "Com=3\r\nSpeed=38400\r\nSwr=0\r\nTun=0\r\nPowOff=0\r\nSh10: +100\r\nSh11:-500\r\n"
    "Sh12:-600\r\nSh13: -5000\r\nRelay=0\r\nDebug=0\r\n";

TEST(SetupRun, SilentRadioEndsAfterSayingSo) {
    TempWorkingDir dir;
    dir.write("quorvel.cfg", kConfig);
    TestApp t;
    EXPECT_EQ(runQuorvel(t.app), exitCode::RadioNotFound);
    EXPECT_EQ(t.clips.heard,
              (std::vector<std::string>{"ftx.wav", "3.wav", "point", "6", "rnftx.wav", "noans"}));
    EXPECT_NE(t.app.endMessage.find("radio not found: no answer on COM3"), std::string::npos)
        << t.app.endMessage;
    EXPECT_TRUE(t.app.processEnded);
    EXPECT_TRUE(t.window.closed);
    EXPECT_EQ(t.radio.commands(), (std::vector<std::string>{"AI0;", "VS0;", "ID;"}));
    for (const std::string& event : t.window.events) EXPECT_NE(event, "timer start 50,1");
}

TEST(SetupRun, AnsweringRadioIsSetUpThenPolled) {
    TempWorkingDir dir;
    dir.write("quorvel.cfg", kConfig);
    TestApp t;
    t.radio.answer("ID", "ID0840;");
    t.radio.answer("FA", "FA007100000;");
    t.radio.answer("SM0", "SM0050;");
    t.window.postTicks(8);
    EXPECT_EQ(runQuorvel(t.app), 0);
    EXPECT_FALSE(t.app.processEnded);

    const auto sent = t.radio.commands();
    const auto setUpEnd = std::find(sent.begin(), sent.end(), "BI;");
    ASSERT_NE(setUpEnd, sent.end());
    std::vector<std::string> polled;
    for (auto it = setUpEnd + 1; it != sent.end(); ++it) {
        if (*it == "FA;" || *it == "SM0;") polled.push_back(*it);
    }
    EXPECT_EQ(polled, (std::vector<std::string>{"FA;", "SM0;", "FA;", "SM0;"}));
    EXPECT_EQ(t.app.sMeter, 50);
    EXPECT_EQ(t.window.textAt(750, 45), "S3  ");
    EXPECT_EQ(t.app.offset13, "5000");  // the configuration survived the set-up
}

// A run from another folder: the configuration named by its path, the clips from an
// installed pack. The silent S-meter reading borrows the clip folder and must give back
// that pack, not the working folder's.
TEST(SetupRun, ConfigurationAndPackFromTheFoldersGiven) {
    TempWorkingDir dir;
    std::filesystem::create_directory(dir.path() / "elsewhere");
    dir.write("elsewhere/quorvel.cfg", kConfig);
    TestApp t;
    t.radio.answer("ID", "ID0840;");
    t.radio.answer("FA", "FA007100000;");
    t.radio.answer("SM0", "SM0050;");
    t.window.postTicks(8);
    RunFiles files;
    files.configFile = (dir.path() / "elsewhere" / "quorvel.cfg").string();
    files.clipFolder = "/usr/share/quorvel/wave/";
    EXPECT_EQ(runQuorvel(t.app, files), exitCode::Normal);
    EXPECT_EQ(t.app.sMeter, 50);
    EXPECT_EQ(t.app.clipFolder, "/usr/share/quorvel/wave/");
    EXPECT_TRUE(t.clips.heard.empty());  // nothing played from "wave\"
    ASSERT_FALSE(t.clips.silent.empty());
    EXPECT_EQ(t.clips.silent.front(), "/usr/share/quorvel/wave/ftx.wav");
    EXPECT_NE(std::find(t.clips.silent.begin(), t.clips.silent.end(),
                        "/usr/share/quorvel/wave/connected"),
              t.clips.silent.end());
}

}  // namespace
}  // namespace quorvel::test
