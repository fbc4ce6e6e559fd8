// Band numbering, the band record written from frequency replies, the mode digit, and
// the band-select command.
#include <gtest/gtest.h>

#include <algorithm>

#include "commands/Bands.h"
#include "commands/Mode.h"
#include "link/CatLink.h"
#include "support/BandFixtures.h"
#include "support/TestApp.h"

namespace quorvel::test {
namespace {

// Each test starts from the state setStartState puts into the App, so records can be compared with
// kStartBandRecords. Tests that loop over cases call setStartState again for each case, because
// earlier cases rewrite records.
class BandsTest : public ::testing::Test {
protected:
    void SetUp() override { setStartState(app); }
    TestApp t;
    // app binds to t.app. This works because t is declared first, so it is constructed before app.
    App& app = t.app;
};

// One classification case holds four values. The first is the reply text put in lastFreqReply, and
// the second is the mode index set before classifying. The third is the band expected in
// bandIndex. The fourth is classifyBand's return, 1 when the record may be written and 0 when it
// may not.
struct ClassifyCase {
    const char* reply;
    int mode;
    int band;
    int storable;
};

TEST_F(BandsTest, ClassifiesByWholeMegahertzAtTheBandEdges) {
    // The band follows the whole megahertz of the nine reply digits. For example, "FA014350000" is
    // 14 MHz, which is band 6. 29.7 MHz is still band 10 while 30 MHz falls to 14, the number
    // given to frequencies outside the listed ranges, such as 2 MHz or 55 MHz.
    const ClassifyCase cases[] = {
        {"FA001000000", 1, 1, 1},
        {"FA001999999", 1, 1, 1},
        {"FA002000000", 1, 14, 1},
        {"FA003500000", 1, 2, 1},
        {"FA005400000", 2, 3, 1},
        {"FA007199999", 1, 4, 1},
        {"FA010100000", 3, 5, 1},
        {"FA014350000", 2, 6, 1},
        {"FA018100000", 2, 7, 1},
        {"FA021000000", 2, 8, 1},
        {"FA024890000", 2, 9, 1},
        {"FA028000000", 2, 10, 1},
        {"FA029700000", 2, 10, 1},
        {"FA030000000", 2, 14, 1},
        {"FA049999999", 2, 14, 1},
        {"FA050000000", 2, 11, 1},
        {"FA054999999", 2, 11, 1},
        {"FA055000000", 2, 14, 1},
        {"FA143999999", 5, 14, 1},
        {"FA144000000", 5, 12, 1},
        {"FA148900000", 5, 12, 1},
        {"FA149000000", 5, 14, 1},
        {"FA420000000", 5, 13, 1},
        {"FA449999999", 5, 13, 1},
        {"FA450000000", 5, 14, 1},
        // FM and C4FM are not kept below 10 m, C4FM not below 2 m.
        {"FA014200000", 5, 6, 0},
        {"FA014200000", 7, 6, 0},
        {"FA024890000", 6, 9, 0},
        {"FA028500000", 5, 10, 1},
        {"FA028500000", 6, 10, 0},
        {"FA050500000", 6, 11, 0},
        {"FA050500000", 7, 11, 1},
        {"FA145000000", 6, 12, 1},
        {"FA007100000", 4, 4, 1},
        {"FA009670000", 6, 14, 1},
    };
    for (const auto& c : cases) {
        app.lastFreqReply = c.reply;
        app.modeIndex = c.mode;
        // bandIndex is read after classifyBand because the call sets it even when it returns 0.
        // For example, 14.2 MHz in mode 5 still leaves band 6.
        EXPECT_EQ(classifyBand(app), c.storable) << c.reply << " mode " << c.mode;
        EXPECT_EQ(app.bandIndex, c.band) << c.reply;
    }
}

// classifyBandMhz works from the whole number in entryNumber rather than from a reply. 0 falls to
// band 14, and 148 stays on band 12 while 149 does not.
TEST_F(BandsTest, ClassifiesTypedMegahertz) {
    const std::pair<int, int> cases[] = {{1, 1},    {2, 14},   {7, 4},   {10, 5},   {14, 6},
                                         {29, 10},  {30, 14},  {52, 11}, {145, 12}, {148, 12},
                                         {149, 14}, {430, 13}, {0, 14}};
    for (auto [mhz, band] : cases) {
        app.entryNumber = mhz;
        classifyBandMhz(app);
        EXPECT_EQ(app.bandIndex, band) << mhz;
    }
    EXPECT_TRUE(t.radio.commands().empty());
}

// With a tone entry active, a typed band sends "CT00;" and resets toneCode to "999". Split is
// cleared only when the new band is 14.
TEST_F(BandsTest, TypedMegahertzEndsToneAndSplitWhereTheyCannotStay) {
    app.toneEntryActive = 1;
    app.toneCode = "012";
    app.splitOn = 1;
    app.entryNumber = 14;
    classifyBandMhz(app);
    EXPECT_EQ(t.radio.commands(), std::vector<std::string>{"CT00;"});
    EXPECT_EQ(app.toneEntryActive, 0);
    EXPECT_EQ(app.toneCode, "999");
    EXPECT_EQ(app.splitOn, 1) << "split stays on an amateur band";

    // 2 MHz is band 14. The count stays at 1 because the first call already cleared
    // toneEntryActive.
    app.entryNumber = 2;
    classifyBandMhz(app);
    EXPECT_EQ(app.bandIndex, 14);
    EXPECT_EQ(app.splitOn, 0) << "no split on general coverage";
    EXPECT_EQ(t.radio.commandCount(), 1u) << "no tone was active the second time";
}

// saveBandState takes the band from the reply, 14.074 MHz giving band 6, not from the bandIndex of
// 4. It writes split digit 0, mode digit 2, VFO A from the reply, the old VFO B column, tone "012"
// and preamp 2, which is 26 characters in all.
TEST_F(BandsTest, ReplyRewritesTheRecordOfItsBand) {
    app.bandIndex = 4;
    app.modeIndex = 2;
    app.preampSetting = 2;
    app.toneCode = "012";
    app.lastFreqReply = "FA014074000";
    saveBandState(app);
    EXPECT_EQ(app.bandIndex, 6);
    EXPECT_EQ(app.bandTable[6],
              "02A014074000B014200000"
              "012"
              "2")
        << "VFO B column kept";
    EXPECT_EQ(app.bandTable[4], kStartBandRecords[4]) << "the band left is untouched";
}

// With split on, an "FB" reply replaces only the VFO B digits. VFO A, tone "999" and preamp 1
// stay, and the leading digit is 1.
TEST_F(BandsTest, WithSplitOnTheReplyIsVfoB) {
    app.bandTable[6] =
        "02A014074000B014074000999"
        "1";
    app.splitOn = 1;
    app.modeIndex = 2;
    app.preampSetting = 1;
    app.lastFreqReply = "FB014080000";
    saveBandState(app);
    EXPECT_EQ(app.bandTable[6],
              "12A014074000B014080000"
              "999"
              "1");
}

// With repeaterOn set, the leading digit is 5, and the B column holds the shift sign plus the
// offset padded to eight digits. For example, "-" and "0600" become "B-00000600". The values come
// from the fields of the reply's band: shift12 and offset12 for 145.5 MHz, and shift10 and
// offset10 for 29.62 MHz.
TEST_F(BandsTest, RepeaterRecordCarriesTheBandsCurrentShift) {
    app.repeaterOn = 1;
    app.modeIndex = 5;
    app.shift12 = "-";
    app.offset12 = "0600";
    app.lastFreqReply = "FA145500000";
    saveBandState(app);
    EXPECT_EQ(app.bandTable[12],
              "55A145500000B-00000600"
              "999"
              "0");

    app.shift10 = "+";
    app.offset10 = "0100";
    app.modeIndex = 7;
    app.toneCode = "754";
    app.lastFreqReply = "FA029620000";
    saveBandState(app);
    EXPECT_EQ(app.bandTable[10],
              "57A029620000B+00000100"
              "754"
              "0");
}

TEST_F(BandsTest, RepeaterRecordOnABandWithoutOffsetKeepsItsLayout) {
    // The shift can be switched on anywhere; where the band has no offset the record
    // keeps the VFO B digits so that every column stays where a recall reads it.
    app.repeaterOn = 1;
    app.modeIndex = 4;
    app.preampSetting = 1;
    app.lastFreqReply = "FA010120000";
    saveBandState(app);
    EXPECT_EQ(app.bandTable[5],
              "54A010120000B010000000"
              "999"
              "1");
    // 26 characters is two leading digits, two 10-character VFO columns, three tone digits and one
    // preamp digit.
    EXPECT_EQ(app.bandTable[5].size(), 26u);
}

// relay sets relayCommandSeen, and lastReplyAfter is the text lastFreqReply must hold after the
// call.
TEST_F(BandsTest, RecordIsLeftAloneWhenTheReplyCannotBeKept) {
    struct Case {
        const char* reply;
        int mode;
        int relay;
        int band;
        const char* lastReplyAfter;
    };
    // A reply below 1 MHz, or shorter than eleven characters, is replaced by "FA001000000" and
    // lands on band 14. A reply refused only for its mode keeps its text and still sets the band.
    // In no case does a record change.
    const Case cases[] = {
        {"FA014200000", 5, 0, 6, "FA014200000"},   // FM below 10 m
        {"FA050500000", 6, 0, 11, "FA050500000"},  // C4FM below 2 m
        {"FA000500000", 1, 0, 14, "FA001000000"},  // below 1 MHz
        {"FA01407400", 2, 0, 14, "FA001000000"},   // too short
        {"FA014074000", 2, 1, 6, "FA014074000"},   // relayed command being handled
    };
    for (const auto& c : cases) {
        setStartState(app);
        app.modeIndex = c.mode;
        app.relayCommandSeen = c.relay;
        app.lastFreqReply = c.reply;
        saveBandState(app);
        EXPECT_EQ(app.bandIndex, c.band) << c.reply;
        EXPECT_EQ(app.lastFreqReply, c.lastReplyAfter) << c.reply;
        // Bands run from 1 to 14, and index 0 holds no record.
        for (std::size_t band = 1; band <= 14; ++band) {
            EXPECT_EQ(app.bandTable[band], kStartBandRecords[band]) << c.reply << " band " << band;
        }
    }
}

// While a tone is being typed, the tone column gets "999" whatever toneCode's length. So "", "1"
// or "1234" never moves the preamp digit.
TEST_F(BandsTest, ToneCodeBeingTypedDoesNotBreakTheRecord) {
    app.modeIndex = 5;
    app.toneEntryActive = 1;
    for (const char* typing : {"", "1", "12", "1234"}) {
        app.toneCode = typing;
        app.lastFreqReply = "FA145500000";
        saveBandState(app);
        EXPECT_EQ(app.bandTable[12],
                  "05A145500000B145000000"
                  "999"
                  "0")
            << '"' << typing << '"';
    }
}

// storeModeInBand replaces only the second character of the current band's record, turning the
// start record's "02A..." into "03A...".
TEST_F(BandsTest, StoresTheModeDigitInPlace) {
    app.bandIndex = 6;
    app.modeIndex = 3;
    storeModeInBand(app);
    EXPECT_EQ(app.bandTable[6], "03A014200000B0142000009991");

    app.relayCommandSeen = 1;
    app.modeIndex = 1;
    storeModeInBand(app);
    EXPECT_EQ(app.bandTable[6], "03A014200000B0142000009991") << "not while a relayed command runs";

    app.relayCommandSeen = 0;
    // Band 0 is no band, and its slot stays empty.
    app.bandIndex = 0;
    storeModeInBand(app);  // no band: nothing to write, nothing to break
    EXPECT_TRUE(app.bandTable[0].empty());

    // A record without a mode column gains no digit that would later read as its preamp.
    app.bandIndex = 6;
    // The mode digit is the second character, so a record of zero or one character is left as it
    // is.
    for (const char* shortRecord : {"", "1"}) {
        app.bandTable[6] = shortRecord;
        storeModeInBand(app);
        EXPECT_EQ(app.bandTable[6], shortRecord);
    }
}

// Bands 1 to 11 send their number minus one. Band 12 sends "BS013", 13 sends "BS014" and 14 sends
// "BS011". swrAnnounced alternates between 0 and 1 so that clearing is seen from either value.
TEST_F(BandsTest, SendsTheBandSelectCommandOfEachBand) {
    const char* expected[] = {"",      "BS000", "BS001", "BS002", "BS003",
                              "BS004", "BS005", "BS006", "BS007", "BS008",
                              "BS009", "BS010", "BS013", "BS014", "BS011"};
    for (int band = 1; band <= 14; ++band) {
        std::size_t before = t.radio.commandCount();
        app.bandIndex = band;
        app.swrAnnounced = band % 2;
        sendBandSelect(app);
        EXPECT_EQ(t.radio.commandsSince(before),
                  std::vector<std::string>{std::string(expected[band]) + ";"});
        EXPECT_EQ(app.swrAnnounced, 0);
    }
    // Band 0 sends no band-select command.
    std::size_t before = t.radio.commandCount();
    app.bandIndex = 0;
    sendBandSelect(app);
    EXPECT_TRUE(t.radio.commandsSince(before).empty()) << "no command for a number that is no band";
}

}  // namespace
}  // namespace quorvel::test

namespace quorvel::test {
namespace {

// A frequency the program sends reaches the band record at once, so that a mode change
// made before the radio's reply restores the frequency just chosen.
TEST_F(BandsTest, RecordFollowsAFrequencySentToVfoA) {
    // command goes out through sendCat, relayed sets relayCommandSeen, and record6 is band 6's
    // record expected afterward.
    struct Case {
        const char* command;
        int split, mode, relayed;
        const char* record6;
    };
    // Only the first case writes 14.25 MHz into the VFO A column. Split, a frequency on band 4, FM
    // mode 5, a relayed command and a bare "FA" query all keep the start record's 14.2 MHz.
    const Case cases[] = {
        {"FA014250000", 0, 2, 0, "02A014250000B0142000009991"},  // followed
        {"FA014250000", 1, 2, 0, "02A014200000B0142000009991"},  // goes to VFO B
        {"FA007050000", 0, 2, 0, "02A014200000B0142000009991"},  // another band: the reply moves it
        {"FA014250000", 0, 5, 0, "02A014200000B0142000009991"},  // FM is not kept below 10 m
        {"FA014250000", 0, 2, 1, "02A014200000B0142000009991"},  // another program's command
        {"FA", 0, 2, 0, "02A014200000B0142000009991"},           // a query
    };
    for (const Case& c : cases) {
        setStartState(app);
        app.bandIndex = 6;
        app.splitOn = c.split;
        app.modeIndex = c.mode;
        app.relayCommandSeen = c.relayed;
        app.catCommand = c.command;
        sendCat(app);
        followSentFrequency(app);
        // The record is checked straight after sending, with no reply from the radio in between.
        EXPECT_EQ(app.bandTable[6], c.record6)
            << c.command << " split " << c.split << " mode " << c.mode;
    }
}

// Once the band 6 record holds the sent 14.25 MHz, changing to mode 3 resends that frequency and
// never the start record's 14.2 MHz.
TEST_F(BandsTest, ModeChangeRightAfterAFrequencyKeepsIt) {
    app.bandIndex = 6;
    app.modeIndex = 2;
    app.catCommand = "FA014250000";
    sendCat(app);
    followSentFrequency(app);
    const std::size_t before = t.radio.commandCount();
    app.modeIndex = 3;
    applyMode(app);
    const auto sent = t.radio.commandsSince(before);
    EXPECT_NE(std::find(sent.begin(), sent.end(), "FA014250000;"), sent.end());
    EXPECT_EQ(std::find(sent.begin(), sent.end(), "FA014200000;"), sent.end());
}

}  // namespace
}  // namespace quorvel::test
