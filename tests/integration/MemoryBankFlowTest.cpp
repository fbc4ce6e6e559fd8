// Memory channels with the rest of the program around them: key sequences through the
// window handler, the announcement at the next frequency reply, and channels that survive
// a restart in "savmem.dat" and are listed in "memory.txt".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/Frequency.h"
#include "core/Window.h"
#include "keys/WindowHandler.h"
#include "memory/MemoryBank.h"
#include "memory/MemoryFile.h"
#include "support/BandFixtures.h"
#include "support/InOrder.h"
#include "support/TestApp.h"

namespace quorvel {
namespace {

using test::inOrder;
using test::TempWorkingDir;
using test::TestApp;
using Lines = std::vector<std::string>;

// A connected radio on 20 m, USB, 14.074 MHz, preamp 1.
void setUpConnected(App& app) {
    test::setConnectedOnBand(app, 6, 14074000, 2, 1);
    app.vfoAText = " 14.074000";
}

// Each test starts from a connected radio on the 20 m band, in USB at 14.074 MHz, with preamp 1.
class MemoryBankFlowTest : public ::testing::Test {
protected:
    MemoryBankFlowTest() { setUpConnected(app); }

    // Sends a key-down and then a key-up for the same code through the window handler, so a series
    // of presses acts like typed keys.
    void press(int code) {
        handleWindowMessage(app, msg::kKeyDown, code);
        handleWindowMessage(app, msg::kKeyUp, code);
    }

    // Members are built in the order they are declared, so the temporary working folder exists
    // before TestApp is built and outlives it; app must follow t because it binds to t.app.
    TempWorkingDir dir;
    TestApp t;
    App& app = t.app;
};

// The key sequence C, B, 3, 7 stores into bank 3 slot 7, and that slot's table index is bank times
// ten plus slot, so 3 * 10 + 7 = 37.
TEST_F(MemoryBankFlowTest, StoreIntoBankThreeSlotSevenByKeys) {
    press('C');
    press('B');
    press('3');
    press('7');
    EXPECT_EQ(t.clips.heard, (Lines{"sch", "bank", "3", "channel", "7", "ok"}));
    EXPECT_EQ(app.channelTable[37],
              "0206A014074000B014074000"
              "9991");
    // A finished store leaves no operation pending, so the next digit key is not taken as part of
    // a store.
    EXPECT_EQ(app.channelOp, 0);
}

TEST_F(MemoryBankFlowTest, AnArrowKeyCancelsAPendingStoreSilently) {
    press('C');
    press(37);  // Left
    EXPECT_EQ(app.channelOp, 0);
    // Once the arrow has cancelled the store, this '7' must neither fill a slot nor be spoken, so
    // every one of the 100 slots still has to hold "9".
    press('7');
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(app.channelTable[i], "9") << i;
    }
    for (const std::string& clip : t.clips.heard) {
        EXPECT_NE(clip, "ok");
        EXPECT_NE(clip, "7");
    }
}

// With no channel recalled, U only speaks "ncs"; after recalling bank 2 slot 8 (index 28), U moves
// to slot 3 (index 23), the only other filled slot in that bank, and the next U comes back round
// to slot 8.
TEST_F(MemoryBankFlowTest, UStepsFromTheRecalledChannelOnly) {
    press('U');
    EXPECT_EQ(t.clips.heard, (Lines{"ncs"}));

    app.channelTable[28] =
        "0206A014074000B014074000"
        "9991";
    app.channelTable[23] =
        "0104A007100000B007100000"
        "9990";
    press('G');
    press('B');
    press('2');
    press('8');
    EXPECT_TRUE(inOrder(t.clips.heard, {"gch", "bank", "2", "channel", "8"}));
    ASSERT_EQ(app.channelBank, 2);

    // The clip count is taken before each press, so heardSince checks only what that press made
    // the program say.
    std::size_t heard = t.clips.heard.size();
    press('U');
    EXPECT_TRUE(inOrder(t.clips.heardSince(heard), {"channel", "3"}));
    EXPECT_EQ(app.channelSlot, 3);
    heard = t.clips.heard.size();
    press('U');
    EXPECT_TRUE(inOrder(t.clips.heardSince(heard), {"channel", "8"}));
    EXPECT_EQ(app.channelSlot, 8);
}

TEST_F(MemoryBankFlowTest, TheNextFrequencyReplyAnnouncesTheRecalledChannel) {
    app.channelTable[37] =
        "0206A014074000B014074000"
        "9991";
    // Sets the state a recall key sequence for bank 3 slot 7 would leave, so recallChannel can be
    // called directly.
    app.channelOp = 2;
    app.bankPrompt = 3;
    app.keyCode = '7';
    recallChannel(app);
    ASSERT_EQ(app.announceAfterRecall, 1);
    const std::size_t heard = t.clips.heard.size();
    app.skipFreqReply = 0;
    app.catReply = "FA014074000;";
    handleFrequencyReply(app);
    EXPECT_TRUE(inOrder(t.clips.heardSince(heard), {"preamp", "1", "on"}));

    // Reached by stepping, the preamp words are left out.
    app.channelStepping = 1;
    app.channelOp = 2;
    recallChannel(app);
    const std::size_t again = t.clips.heard.size();
    app.catReply = "FA014074000;";
    handleFrequencyReply(app);
    for (const std::string& clip : t.clips.heardSince(again)) EXPECT_NE(clip, "preamp");
}

TEST_F(MemoryBankFlowTest, ChannelsSurviveARestartAndAreListed) {
    // Run 1: a USB channel with a CTCSS tone in bank 3 slot 7, a 2 m repeater channel in
    // bank 1 slot 0.
    app.toneEntryActive = 1;
    app.toneCode = "012";
    app.channelOp = 1;
    app.bankPrompt = 3;
    app.keyCode = '7';
    // With tone entry active, the saved record ends in the tone code "012" where an untoned
    // channel has "999".
    storeChannel(app);

    app.toneEntryActive = 0;
    app.toneCode = "999";
    app.bandIndex = 12;
    app.modeIndex = 5;
    app.repeaterOn = 1;
    app.preampSetting = 0;
    app.bandTable[12] =
        "55A145500000B-00000600"
        "9990";
    app.channelOp = 1;
    app.bankPrompt = 1;
    app.keyCode = '0';
    // Storing also saves both files, so savmem.dat and memory.txt can be read right after this
    // store. The bank 1 slot 0 line is the band 12 record with "12" put after its first two
    // characters.
    storeChannel(app);

    const std::string saved = dir.read("savmem.dat");
    EXPECT_NE(saved.find("\r\n0206A014074000B014074000"
                         "0121\r\n"),
              std::string::npos);
    EXPECT_NE(saved.find("\r\n5512A145500000B-00000600"
                         "9990\r\n"),
              std::string::npos);
    // The listing shows only filled banks, in ascending order: Bank1 comes before Bank3 even
    // though bank 3 was stored first.
    EXPECT_EQ(dir.read("memory.txt"),
              "Memory Bank Information\r\n"
              "  \r\n"
              "  \r\n"
              "Bank1\r\n"
              "Slot 0 A=145.5  FMN  Repeater  -600Khz       \r\n"
              "  \r\n"
              "Bank3\r\n"
              "Slot 7 A=14.074  B=14.074  USB          CTCSS=012\r\n");

    // Run 2: a fresh program loads the file and recalls both channels.
    TestApp next;
    // The second TestApp shares the same working folder, so it loads the files that the first run
    // saved.
    setUpConnected(next.app);
    loadMemoryFile(next.app);
    EXPECT_EQ(next.app.channelTable[37],
              "0206A014074000B014074000"
              "0121");
    EXPECT_EQ(next.app.channelTable[10],
              "5512A145500000B-00000600"
              "9990");

    next.app.channelOp = 2;
    next.app.bankPrompt = 3;
    next.app.keyCode = '7';
    recallChannel(next.app);
    next.radio.answer("SQ0", "SQ0008;");
    next.app.scratchPos = 1;
    next.app.channelOp = 2;
    next.app.bankPrompt = 1;
    next.app.keyCode = '0';
    recallChannel(next.app);
    // The first recall must send FT0;, FA014074000; and PA01;, and the second recall must send its
    // commands after them, ending with PA10;.
    EXPECT_TRUE(inOrder(next.radio.commands(), {"FT0;", "FA014074000;", "PA01;", "FA145500000;",
                                                "EX0103180012;", "OS02;", "PA10;"}));
}

}  // namespace
}  // namespace quorvel
