// Memory channels: the record a store builds, what a recall sends and speaks, stepping
// through a bank, and the check that keeps damaged records out of all three.
//
// A recall also calls the band select, the mode change and the tone squelch; the checks
// look for the commands and clips the channel code produces, in order, and leave room for
// the ones those operations add.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/Bands.h"
#include "memory/MemoryBank.h"
#include "support/BandFixtures.h"
#include "support/InOrder.h"
#include "support/TestApp.h"

namespace quorvel {
namespace {

using test::inOrder;
using test::setConnectedOnBand;
using test::TempWorkingDir;
using test::TestApp;
using Lines = std::vector<std::string>;

// A prefix test: rfind starting at position 0 can only match at the start of the item.
bool anyStartsWith(const Lines& all, const std::string& prefix) {
    for (const std::string& item : all) {
        if (item.rfind(prefix, 0) == 0) return true;
    }
    return false;
}

// Counts exact matches, used to show that a command or clip appears no times or once.
int countOf(const Lines& all, const std::string& wanted) {
    int n = 0;
    for (const std::string& item : all) n += item == wanted ? 1 : 0;
    return n;
}

// A radio on 20 m (band 6), USB, 14.074 MHz on both VFOs, preamp 1, nothing else on.
class MemoryBankTest : public ::testing::Test {
protected:
    // Band 6 at 14074000 Hz in mode 2 with preamp 1 is the state every store case changes from.
    // The 10 m shift "+" set next is the one the 10 m repeater store case writes as B+00000100.
    MemoryBankTest() {
        setConnectedOnBand(app, 6, 14074000, 2, 1);
        // Current shifts that differ from the configured ones on 10 m and 70 cm.
        app.shift10 = "+";
        app.offset13 = "7600";
    }

    // channelOp 1 marks a store. bankPrompt holds the bank digit already given and keyCode the
    // slot digit, as the digit keys would leave them, so store(4, 2) fills entry 42.
    void store(int bank, int slot) {
        app.channelOp = 1;
        app.bankPrompt = bank;
        app.keyCode = '0' + slot;
        storeChannel(app);
    }

    // Same as store, but channelOp 2 marks a recall.
    void recall(int bank, int slot) {
        app.channelOp = 2;
        app.bankPrompt = bank;
        app.keyCode = '0' + slot;
        recallChannel(app);
    }

    // The table index is bank times ten plus slot: bank 3, slot 7 is entry 37 of 100.
    std::string slot(int bank, int s) const { return app.channelTable[bank * 10 + s].str(); }

    // Declared first, so the temporary working directory exists before the app is built and any
    // memory file a store writes lands inside it.
    TempWorkingDir dir;  // a store writes the memory file
    TestApp t;
    App& app = t.app;
};

// ---- the record check ----------------------------------------------------------------

TEST(MemoryBankRecordCheck, AcceptsOnlyCompleteRecordsWhoseCharactersFitTheirColumns) {
    struct Case {
        std::string record;
        bool valid;
        const char* why;
    };
    // A record is 28 characters: kind, mode, two band digits, A and nine VFO A digits, B and nine
    // more characters, a three-digit tone code and a preamp digit. Here that is kind 0, mode 2,
    // band 06, 14.074 MHz on both VFOs, tone 999 and preamp 1.
    const std::string simplex =
        "0206A014074000B014074000"
        "9991";
    // Together the cases give the rules. Kind is 0, 1 or 5, and 9 is the empty-slot mark. Mode is
    // 1 to 7 and band 01 to 14. The A and B markers must be in place, with digits wherever a
    // number goes, and preamp 0 to 2. Only a kind 5 record may put a sign after B; its eight
    // digits are the offset.
    const Case cases[] = {
        {simplex, true, "simplex"},
        {"1206A014074000B014080000"
         "0122",
         true, "split with tone and preamp 2"},
        {"5512A145500000B-00000600"
         "9990",
         true, "repeater with its shift"},
        {"5506A014200000B014200000"
         "9990",
         true, "repeater off the repeater bands keeps VFO B"},
        {"0214A009100000B009100000"
         "7230",
         true, "general coverage"},
        {"9", false, "empty slot"},
        {"", false, "empty line from a short memory file"},
        {simplex.substr(0, 27), false, "one character short"},
        {simplex + " ", false, "trailing character"},
        {"2206A014074000B014074000"
         "9991",
         false, "unknown kind"},
        {"9206A014074000B014074000"
         "9991",
         false, "empty-slot mark"},
        {"0806A014074000B014074000"
         "9991",
         false, "mode 8"},
        {"0006A014074000B014074000"
         "9991",
         false, "mode 0"},
        {"0200A014074000B014074000"
         "9991",
         false, "band 00"},
        {"0215A014074000B014074000"
         "9991",
         false, "band 15"},
        {"020xA014074000B014074000"
         "9991",
         false, "band not digits"},
        {"0206B014074000B014074000"
         "9991",
         false, "no A marker"},
        {"0206A01407400xB014074000"
         "9991",
         false, "VFO A not digits"},
        {"0206A014074000A014074000"
         "9991",
         false, "no B marker"},
        {"0206A014074000B-00000600"
         "9991",
         false, "shift sign in a simplex record"},
        {"5512A145500000B*00000600"
         "9990",
         true, "a configured direction other than + is down"},
        {"5512A145500000B-0000060x"
         "9990",
         false, "offset not digits"},
        {"0206A014074000B014074000"
         "99 1",
         false, "tone not digits"},
        {"0206A014074000B014074000"
         "9993",
         false, "preamp 3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isValidChannelRecord(c.record), c.valid) << c.why << ": " << c.record;
}

// ---- store ---------------------------------------------------------------------------

TEST_F(MemoryBankTest, StoreBuildsTheRecordOfEachKind) {
    // bandRecord is the band's 26-character record without a band number; fbText is the last FB
    // reply text; toneActive and tone are the tone entry as left by the keys.
    struct Case {
        const char* what;
        int band, mode, split, repeater, frequencyHz, preamp;
        const char* bandRecord;
        const char* fbText;
        int toneActive;
        const char* tone;
        const char* expected;
    };
    // clang-format off
    const Case cases[] = {
        {"simplex on 20 m", 6, 2, 0, 0, 14074000, 1, "02A014074000B014074000" "9991", "", 0, "999", "0206A014074000B014074000" "9991"},
        {"simplex ignores a stale VFO B of the band record", 6, 3, 0, 0, 14030000, 0, "03A014030000B-00000600" "9990", "", 0, "999", "0306A014030000B014030000" "9990"},
        {"general coverage from the current frequency", 14, 4, 0, 0, 9100000, 0, "", "", 0, "999", "0414A009100000B009100000" "9990"},
        {"general coverage in split keeps one frequency", 14, 1, 1, 0, 123456789, 2, "", "B000500000", 0, "999", "1114A123456789B123456789" "9992"},
        {"split takes VFO B from the last FB reply", 6, 2, 1, 0, 14080000, 1, "12A014074000B014070000" "9991", "B014080000", 0, "999", "1206A014074000B014080000" "9991"},
        {"split before any FB reply takes the band record's VFO B", 6, 2, 1, 0, 14074000, 1, "12A014074000B014070000" "9991", "", 0, "999", "1206A014074000B014070000" "9991"},
        {"repeater on 2 m with the band's current shift", 12, 5, 0, 1, 145500000, 0, "55A145500000B+00000100" "9990", "", 1, "012", "5512A145500000B-00000600" "0120"},
        {"repeater on 10 m", 10, 7, 0, 1, 29620000, 0, "57A029620000B029620000" "9990", "", 0, "999", "5710A029620000B+00000100" "9990"},
        {"repeater on 70 cm, DCS", 13, 7, 0, 1, 439000000, 2, "57A439000000B+00007600" "9990", "", 1, "723", "5713A439000000B+00007600" "7232"},
        {"repeater off the repeater bands keeps VFO B", 6, 5, 0, 1, 14200000, 0, "55A014200000B014210000" "9990", "", 0, "999", "5506A014200000B014210000" "9990"},
        {"repeater off the repeater bands, band record without VFO B", 6, 5, 0, 1, 14200000, 0, "55A014200000B" "9990", "", 0, "999", "5506A014200000B014200000" "9990"},
        {"repeater uses the live kind and mode, not a stale band record", 12, 7, 0, 1, 145500000, 0, "02A145500000B145500000" "9991", "", 0, "999", "5712A145500000B-00000600" "9990"},
        {"tone code half typed, Enter not pressed, is no tone", 12, 5, 0, 0, 145500000, 0, "05A145500000B145500000" "9990", "", 1, "12", "0512A145500000B145500000" "9990"},
        {"one digit of a tone code typed is no tone", 12, 5, 0, 1, 145500000, 0, "55A145500000B-00000600" "9990", "", 1, "1", "5512A145500000B-00000600" "9990"},
        {"tone code of an entry opened but not typed", 12, 5, 0, 0, 145500000, 0, "05A145500000B145500000" "9990", "", 1, "", "0512A145500000B145500000" "9990"},
        {"tone code kept while tone squelch is off", 12, 5, 0, 0, 145500000, 0, "05A145500000B145500000" "9990", "", 0, "012", "0512A145500000B145500000" "9990"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app.bandIndex = c.band;
        app.modeIndex = c.mode;
        app.splitOn = c.split;
        app.repeaterOn = c.repeater;
        app.frequencyHz = c.frequencyHz;
        app.preampSetting = c.preamp;
        // Replaces the record of the case's band, so the store reads this text; an empty text is a
        // record lost from a short memory file.
        app.bandTable[c.band] = c.bandRecord;
        // Split cases take VFO B from this text when it is not empty, and from the band record's B
        // column otherwise. The general coverage split case keeps the one current frequency in
        // both.
        app.lastFreqBText = c.fbText;
        app.toneEntryActive = c.toneActive;
        app.toneCode = c.tone;
        // Counting the clips first lets heardSince compare only the clips of this store.
        const std::size_t heard = t.clips.heard.size();
        // In the 2 m repeater case, kind 5 and mode 5 come from the live state, and B-00000600
        // comes from the app's 2 m shift and offset rather than the band record's B+00000100. A
        // tone code counts only when tone entry is active and all three digits are typed: "012" is
        // kept, while "12", "1" and "" become 999.
        store(4, 2);
        EXPECT_EQ(slot(4, 2), c.expected);
        // A store speaks the slot digit, then "ok".
        EXPECT_EQ(t.clips.heardSince(heard), (Lines{"2", "ok"}));
        EXPECT_EQ(app.channelOp, 0);
    }
    EXPECT_TRUE(t.radio.commands().empty()) << "a store sends nothing to the radio";
}

// A channel stored with the repeater on is the band record the band writer makes of the
// same state, with the band number inserted: the same shift direction ("-" for any
// configured character but "+") and the same tone column (no tone while a code is still
// being typed). Each such channel is one a recall accepts.
TEST_F(MemoryBankTest, RepeaterStoreWritesShiftAndToneAsTheBandWriterDoes) {
    // Every shift character is tried with every tone text, to hold the rule stated above the test.
    for (const char* shift : {"+", "-", "D", "*", ""}) {
        for (const char* tone : {"", "1", "12", "012", "723"}) {
            SCOPED_TRACE(std::string("shift '") + shift + "', tone '" + tone + "'");
            app.bandIndex = 12;
            app.modeIndex = 5;
            app.splitOn = 0;
            app.repeaterOn = 1;
            app.preampSetting = 1;
            app.shift12 = shift;
            app.offset12 = "0600";
            app.toneEntryActive = 1;
            app.toneCode = tone;
            // saveBandState builds band 12's record from this reply frequency and the state set
            // above, replacing the record written on the next line.
            app.lastFreqReply = "FA145612500";
            app.bandTable[12] =
                "55A145000000B-00000600"
                "9990";
            saveBandState(app);
            const std::string band = app.bandTable[12].str();
            // A band record is 26 characters, two fewer than a channel record; the band number is
            // the only difference.
            ASSERT_EQ(band.size(), 26u) << band;

            store(1, 3);
            // The band number 12 goes in after the kind and mode characters, at position 2.
            EXPECT_EQ(slot(1, 3), band.substr(0, 2) + "12" + band.substr(2)) << band;
            // Position 15 comes right after the B marker: kind, mode, two band digits, A, nine
            // digits, then B at 14.
            EXPECT_EQ(slot(1, 3).substr(15, 1), std::string(shift) == "+" ? "+" : "-");
            EXPECT_TRUE(isValidChannelRecord(slot(1, 3)));
        }
    }
}

TEST_F(MemoryBankTest, StoreIntoBankThreeSlotSevenOverwritesWithoutWarning) {
    app.channelTable[37] =
        "0101A001900000B001900000"
        "9990";
    // Entry 37 already held another record; the store replaces it with the live 20 m state without
    // asking.
    store(3, 7);
    EXPECT_EQ(app.channelTable[37],
              "0206A014074000B014074000"
              "9991");
    EXPECT_EQ(t.clips.heard, (Lines{"7", "ok"}));
    EXPECT_EQ(app.channelOp, 0);
    EXPECT_EQ(app.bankPrompt, 3) << "the bank stays chosen for the next store or recall";
    // The fresh app holds "9", the empty-slot mark, in every other entry, and none of them is
    // touched.
    for (int i = 0; i < 100; ++i) {
        if (i != 37) {
            EXPECT_EQ(app.channelTable[i], "9") << i;
        }
    }
}

// Each case lacks something a complete record needs. Band 0 has no band, and a bankPrompt of -1
// means no bank digit has been given yet.
TEST_F(MemoryBankTest, StoreRefusesAStateThatMakesNoCompleteRecord) {
    struct Case {
        const char* what;
        int band;
        int split;
        const char* bandRecord;
        const char* fbText;
        int bank;
    };
    const Case cases[] = {
        {"band record lost from a short memory file", 6, 0, "", "", 1},
        {"band record with a damaged frequency", 6, 0,
         "02A01407x000B014074000"
         "9991",
         "", 1},
        {"split with no VFO B frequency anywhere", 6, 1,
         "12A014074000B"
         "9991",
         "", 1},
        {"no band", 0, 0,
         "02A014074000B014074000"
         "9991",
         "", 1},
        {"bank digit still awaited", 6, 0,
         "02A014074000B014074000"
         "9991",
         "", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app.bandIndex = c.band;
        app.splitOn = c.split;
        app.bandTable[c.band] = c.bandRecord;
        app.lastFreqBText = c.fbText;
        // Entry 15 is bank 1, slot 5. It is filled first so the test can see that a refusal leaves
        // it alone.
        app.channelTable[15] =
            "0101A001900000B001900000"
            "9990";
        const std::size_t heard = t.clips.heard.size();
        store(c.bank, 5);
        // A refused store speaks the slot digit, then "invalid", and clears channelOp.
        EXPECT_EQ(t.clips.heardSince(heard), (Lines{"5", "invalid"}));
        EXPECT_EQ(app.channelTable[15],
                  "0101A001900000B001900000"
                  "9990")
            << "the slot keeps what it held";
        EXPECT_EQ(app.channelOp, 0);
    }
}

// ---- recall --------------------------------------------------------------------------

TEST_F(MemoryBankTest, RecallOfASimplexChannelDrivesTheRadioAndWaitsForTheReply) {
    // Entry 37 is a simplex 20 m record. The state before it differs in band, mode, preamp, split
    // and tone, so each change can be seen.
    app.channelTable[37] =
        "0206A014074000B014074000"
        "9991";
    app.bandIndex = 1;
    app.modeIndex = 1;
    app.preampSetting = 0;
    app.splitOn = 1;
    app.pollTick = 7;
    app.toneEntryActive = 1;
    app.toneCode = "012";
    recall(3, 7);

    const Lines sent = t.radio.commands();
    // FT0 ends the split that was on, FA sets the frequency, CT00 turns tone squelch off and PA01
    // sets the record's preamp 1.
    EXPECT_TRUE(inOrder(sent, {"FT0;", "FA014074000;", "CT00;", "PA01;"}));
    EXPECT_FALSE(anyStartsWith(sent, "OS")) << "no repeater shift for a simplex channel";
    EXPECT_FALSE(anyStartsWith(sent, "EX"));
    ASSERT_FALSE(t.clips.heard.empty());
    EXPECT_EQ(t.clips.heard.front(), "7");
    // The recall itself speaks only the slot digit first; the channel's frequency is spoken by the
    // next frequency reply.
    EXPECT_EQ(countOf(t.clips.heard, "ok"), 0) << "a recall ends without a confirming clip";
    EXPECT_EQ(countOf(t.clips.heard, "split"), 0);

    EXPECT_EQ(app.bandIndex, 6);
    EXPECT_EQ(app.modeIndex, 2);
    EXPECT_EQ(app.modeFromChannel, 1);
    EXPECT_EQ(app.splitOn, 0);
    // savedVfoText keeps the record's A column.
    EXPECT_EQ(app.savedVfoText, "A014074000");
    EXPECT_EQ(app.toneCode, "999");
    EXPECT_EQ(app.toneEntryActive, 0);
    EXPECT_EQ(app.preampSetting, 1);
    // pollTick goes back to 0.
    EXPECT_EQ(app.pollTick, 0);
    EXPECT_EQ(app.announceAfterRecall, 1) << "the next frequency reply announces the channel";
    EXPECT_EQ(app.channelOp, 0);
    // Bank, slot and index are kept, so a later step starts from entry 37.
    EXPECT_EQ(app.channelBank, 3);
    EXPECT_EQ(app.channelSlot, 7);
    EXPECT_EQ(app.channelIndex, 37);
}

// A kind 1 record with preamp 2: split goes on with FT1, then the VFO A frequency is sent as FB,
// and FT0 never appears.
TEST_F(MemoryBankTest, RecallOfASplitChannelSwitchesSplitOnBeforeTheFrequency) {
    app.channelTable[5] =
        "1206A014074000B014080000"
        "9992";
    recall(0, 5);
    const Lines sent = t.radio.commands();
    // With split on, the frequency command goes to VFO B: the channel's VFO A frequency
    // is where transmitting starts, as when the split key switches split on.
    EXPECT_TRUE(inOrder(sent, {"FT1;", "FB014074000;", "CT00;", "PA02;"}));
    EXPECT_EQ(countOf(sent, "FT0;"), 0);
    EXPECT_TRUE(inOrder(t.clips.heard, {"5", "split"}));
    EXPECT_EQ(app.splitOn, 1);
    EXPECT_EQ(app.savedVfoText, "A014074000")
        << "split-off returns VFO A to the channel's frequency";
    EXPECT_EQ(app.preampSetting, 2);
}

// The offset goes out as EX0103, then two digits for the band (16 for 10 m, 17 for 6 m, 18 for 2
// m, 19 for 70 cm), then four digits. Those four are kHz on 10 m and 6 m and 50 kHz steps on 2 m
// and 70 cm, so 600 kHz is 0012 and 7600 kHz is 0152. OS01 is sent for "+" and OS02 for "-".
TEST_F(MemoryBankTest, RecallOfARepeaterChannelSetsShiftAndOffsetAfterTheMode) {
    struct Case {
        const char* what;
        const char* record;
        bool squelchAnswers;
        std::vector<std::string> wanted;
        bool offsetSent;
        const char* shiftText;
        const char* offsetText;
    };
    // clang-format off
    const Case cases[] = {
        {"2 m, FM narrow, offset in 50 kHz steps", "5512A145500000B-00000600" "9990", true, {"FA145500000;", "EX0103180012;", "OS02;"}, true, "-", "0600"},
        {"10 m, FM, offset in kHz", "5710A029620000B+00000100" "9990", true, {"FA029620000;", "EX0103160100;", "OS01;"}, true, "+", "0100"},
        {"6 m, FM", "5711A051000000B-00000500" "9990", true, {"FA051000000;", "EX0103170500;", "OS02;"}, true, "-", "0500"},
        {"70 cm, 7600 kHz is 152 steps", "5513A439000000B+00007600" "9990", true, {"FA439000000;", "EX0103190152;", "OS01;"}, true, "+", "7600"},
        {"no squelch reply: shift only", "5512A145500000B+00001000" "9990", false, {"FA145500000;", "OS01;"}, false, nullptr, nullptr},
        {"not an FM mode: shift only", "5212A145500000B+00001000" "9990", true, {"FA145500000;", "OS01;"}, false, nullptr, nullptr},
        {"off the repeater bands: shift only", "5506A014200000B014200000" "9990", true, {"FA014200000;", "OS02;"}, false, nullptr, nullptr},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh app for each case, so each recall starts from the same table and shifts.
        TestApp fresh;
        App& a = fresh.app;
        a.radioConnected = 1;
        a.bandTable[6] =
            "02A014074000B014074000"
            "9991";
        a.modeCmdFmNarrow = "MD0B";
        a.modeCmdFm = "MD04";
        a.modeCmdUsb = "MD02";
        // Each repeater band gets a shift and offset that differ from its case's record, so a
        // copied value shows. Band 12's "+" and 1600 must survive the cases that send no offset.
        a.shift10 = "-";
        a.offset10 = "0200";
        a.shift11 = "+";
        a.offset11 = "1000";
        a.shift12 = "+";
        a.offset12 = "1600";
        a.shift13 = "-";
        a.offset13 = "5000";
        a.channelTable[80] = c.record;
        // The mode change leaves the position of "SQ" in its squelch reply in scratchPos.
        if (c.squelchAnswers) fresh.radio.answer("SQ0", "SQ0008;");
        // Without a squelch answer, scratchPos stays 0 and no EX offset is sent.
        a.scratchPos = c.squelchAnswers ? 1 : 0;
        a.channelOp = 2;
        a.bankPrompt = 8;
        a.keyCode = '0';
        recallChannel(a);

        const Lines sent = fresh.radio.commands();
        EXPECT_TRUE(inOrder(sent, c.wanted));
        EXPECT_FALSE(anyStartsWith(sent, "FT")) << "a repeater channel sends no split command";
        EXPECT_EQ(anyStartsWith(sent, "EX01031"), c.offsetSent);
        EXPECT_TRUE(inOrder(fresh.clips.heard, {"0", "repeater", "on"}));
        EXPECT_EQ(a.repeaterOn, 1);
        EXPECT_EQ(a.splitOn, 0);
        if (c.offsetSent) {
            // The band is characters three and four, counted from one. Bands 10 to 13 index the
            // four shift and offset fields.
            const int band = static_cast<int>(val(mid(c.record, 3, 2)));
            const Text* shifts[] = {&a.shift10, &a.shift11, &a.shift12, &a.shift13};
            const Text* offsets[] = {&a.offset10, &a.offset11, &a.offset12, &a.offset13};
            EXPECT_EQ(*shifts[band - 10], c.shiftText) << "the channel's shift becomes the band's";
            EXPECT_EQ(*offsets[band - 10], c.offsetText);
        } else {
            EXPECT_EQ(a.shift12, "+");
            EXPECT_EQ(a.offset12, "1600");
        }
    }
}

// A tone is kept only in the FM modes, 5 and 7 here. "723" is taken as DCS and "012" as CTCSS. A
// dropped or absent tone leaves 999 and sends CT00 once.
TEST_F(MemoryBankTest, RecallSetsToneSquelchOnlyInTheFmModes) {
    struct Case {
        const char* what;
        const char* record;
        const char* tone;
        int active;
        int dcs;
        bool ct00;
    };
    const Case cases[] = {
        {"CTCSS in FM",
         "0712A145500000B145500000"
         "0120",
         "012", 1, 0, false},
        {"DCS in FM narrow",
         "0512A145500000B145500000"
         "7230",
         "723", 1, 1, false},
        {"tone code in USB is dropped",
         "0206A014074000B014074000"
         "0121",
         "999", 0, 0, true},
        {"no tone in FM",
         "0712A145500000B145500000"
         "9990",
         "999", 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Counting commands first lets each case see only its own recall's CT00.
        const std::size_t before = t.radio.commandCount();
        app.toneEntryActive = 0;
        app.toneIsDcs = 0;
        app.channelTable[11] = c.record;
        recall(1, 1);
        EXPECT_EQ(app.toneCode, c.tone);
        EXPECT_EQ(app.toneEntryActive, c.active);
        // When a tone is set, the code's value (12 for "012") is left in scratchInt and
        // toneSendBusy is 0.
        if (c.active == 1) {
            EXPECT_EQ(app.toneIsDcs, c.dcs);
            EXPECT_EQ(app.scratchInt, static_cast<int>(val(c.tone)))
                << "the code's value is handed on";
            EXPECT_EQ(app.toneSendBusy, 0);
        }
        EXPECT_EQ(countOf(t.radio.commandsSince(before), "CT00;"), c.ct00 ? 1 : 0);
    }
}

TEST_F(MemoryBankTest, RecallOfAnEmptyOrDamagedSlotSaysInvalidAndSendsNothing) {
    // The empty-slot mark, an empty line, a record one tone digit short and a non-digit in VFO A
    // are each refused before anything is sent.
    const std::string records[] = {"9", "",
                                   "0206A014074000B014074000"
                                   "999",
                                   "0206A0140x4000B014074000"
                                   "9991"};
    for (const std::string& record : records) {
        SCOPED_TRACE(record);
        app.channelTable[25] = record;
        // channelBank is set to 4 first, so its reset to 99 shows that a failed recall leaves no
        // bank to step in.
        app.channelBank = 4;
        const std::size_t heard = t.clips.heard.size();
        recall(2, 5);
        EXPECT_EQ(t.clips.heardSince(heard), (Lines{"5", "invalid"}));
        EXPECT_EQ(app.channelOp, 0);
        EXPECT_EQ(app.channelBank, 99) << "nothing recalled, so nothing to step from";
        EXPECT_EQ(app.announceAfterRecall, 0);
        EXPECT_EQ(app.bandIndex, 6);
        EXPECT_EQ(app.modeFromChannel, 0);
    }
    EXPECT_TRUE(t.radio.commands().empty());
}

// ---- stepping ------------------------------------------------------------------------

TEST_F(MemoryBankTest, StepWithNoChannelRecalledSaysNcs) {
    // With no channel recalled, only "ncs" is spoken, no command is sent and stepping stays off.
    stepChannel(app);
    EXPECT_EQ(t.clips.heard, (Lines{"ncs"}));
    EXPECT_TRUE(t.radio.commands().empty());
    EXPECT_EQ(app.channelStepping, 0);
}

// Bank 2 holds valid records only in slots 3 and 8. From slot 8 the step lands on 3 and then back
// on 8, passing the empty, damaged and short entries. Entry 33 belongs to bank 3 and is never
// reached.
TEST_F(MemoryBankTest, StepGoesRoundTheOccupiedSlotsOfTheRecalledBank) {
    app.channelTable[28] =
        "0206A014074000B014074000"
        "9991";
    app.channelTable[23] =
        "0104A007100000B007100000"
        "9990";
    app.channelTable[25] = "";               // damaged: skipped
    app.channelTable[29] = "0206A01407400";  // cut short: skipped
    app.channelTable[33] =
        "0206A014200000B014200000"
        "9991";  // another bank: not reached
    recall(2, 8);
    ASSERT_EQ(app.channelBank, 2);

    std::size_t heard = t.clips.heard.size();
    std::size_t sent = t.radio.commandCount();
    stepChannel(app);
    EXPECT_TRUE(inOrder(t.clips.heardSince(heard), {"channel", "3"}));
    // The 7.1 MHz record on band 04 sends FT0, its frequency and PA00, and bandIndex follows it to
    // 4.
    EXPECT_TRUE(inOrder(t.radio.commandsSince(sent), {"FT0;", "FA007100000;", "PA00;"}));
    EXPECT_EQ(app.channelSlot, 3);
    EXPECT_EQ(app.channelBank, 2);
    // channelStepping 1 is what keeps the next frequency reply from announcing the channel.
    EXPECT_EQ(app.channelStepping, 1);
    EXPECT_EQ(app.channelOp, 0);
    EXPECT_EQ(app.bandIndex, 4);

    heard = t.clips.heard.size();
    sent = t.radio.commandCount();
    stepChannel(app);
    EXPECT_TRUE(inOrder(t.clips.heardSince(heard), {"channel", "8"}));
    EXPECT_TRUE(inOrder(t.radio.commandsSince(sent), {"FA014074000;", "PA01;"}));
    EXPECT_EQ(app.channelSlot, 8);
}

// A bank with one record steps onto that same record and sends the whole recall again.
TEST_F(MemoryBankTest, StepWithASingleChannelRecallsItAgain) {
    app.channelTable[94] =
        "0206A014074000B014074000"
        "9991";
    recall(9, 4);
    const std::size_t heard = t.clips.heard.size();
    const std::size_t sent = t.radio.commandCount();
    stepChannel(app);
    EXPECT_TRUE(inOrder(t.clips.heardSince(heard), {"channel", "4"}));
    EXPECT_TRUE(inOrder(t.radio.commandsSince(sent), {"FT0;", "FA014074000;", "CT00;", "PA01;"}));
    EXPECT_EQ(app.channelSlot, 4);
    EXPECT_EQ(app.channelBank, 9);
}

// Slot 1 holds a split record and slot 2 a repeater record. Stepping drops the "split" clip, yet
// still speaks "repeater on".
TEST_F(MemoryBankTest, SteppingLeavesOutTheSplitClipButNotTheRepeaterShift) {
    app.channelTable[61] =
        "1206A014074000B014080000"
        "9991";
    app.channelTable[62] =
        "5512A145500000B-00000600"
        "9990";
    recall(6, 2);
    ASSERT_TRUE(inOrder(t.clips.heard, {"2", "repeater", "on"}));

    std::size_t heard = t.clips.heard.size();
    stepChannel(app);  // onto the split channel in slot 1
    Lines since = t.clips.heardSince(heard);
    EXPECT_TRUE(inOrder(since, {"channel", "1"}));
    EXPECT_EQ(countOf(since, "split"), 0);
    EXPECT_EQ(app.splitOn, 1);

    heard = t.clips.heard.size();
    stepChannel(app);  // onto the repeater channel in slot 2
    since = t.clips.heardSince(heard);
    EXPECT_TRUE(inOrder(since, {"channel", "2", "repeater", "on"}));
}

}  // namespace
}  // namespace quorvel
