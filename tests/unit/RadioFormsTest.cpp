// The radio's own command forms and code tables, checked against the radio's reference
// values, and the spoken filter widths that come from them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/BandPlan.h"
#include "commands/Readouts.h"
#include "link/RadioForms.h"
#include "support/TestApp.h"

namespace quorvel::test {
namespace {

// Each switch form ends in its state digit, 1 for on and 0 for off, after a fixed run of zeros;
// the two constants are wrapped in std::string so their text is compared rather than their
// pointers.
TEST(RadioForms, SwitchesAndZeroInTakeTheRadiosDigits) {
    EXPECT_EQ(radio::contourSwitch(true), "CO000001");
    EXPECT_EQ(radio::contourSwitch(false), "CO000000");
    EXPECT_EQ(radio::monitorSwitch(true), "ML0001");
    EXPECT_EQ(radio::monitorSwitch(false), "ML0000");
    EXPECT_EQ(std::string(radio::kZeroIn), "ZI0");
    EXPECT_EQ(std::string(radio::kAutoInformationOff), "AI0");
}

// The state comes from an ML record whose first digit is 0 and which has three digits after it, so
// the ML1050 record ahead of ML0001 does not decide the answer; a record with too few digits, an
// unknown-command reply and an empty reply all give -1.
TEST(RadioForms, MonitorReadBackTakesThreeDigits) {
    const std::pair<const char*, int> cases[] = {
        {"ML0001;", 1}, {"ML0000;", 0}, {"ML1050;ML0001;", 1}, {"ML01;", -1}, {"?;", -1}, {"", -1},
    };
    for (const auto& [reply, state] : cases)
        EXPECT_EQ(radio::monitorStateInAnswer(reply), state) << reply;
}

// The table is indexed by band number, so slot 0 is skipped by the loop. Bands 12 and 13 take
// BS013 and BS014 while band 14 takes BS011, band 15 gets the same form as band 14, and band 0
// gets an empty command.
TEST(RadioForms, BandSelectOnEveryBand) {
    const char* expected[] = {"",      "BS000", "BS001", "BS002", "BS003",
                              "BS004", "BS005", "BS006", "BS007", "BS008",
                              "BS009", "BS010", "BS013", "BS014", "BS011"};
    for (int band = 1; band <= 14; ++band)
        EXPECT_EQ(bandSelectCommand(band), expected[band]) << band;
    EXPECT_EQ(bandSelectCommand(15), "BS011");
    EXPECT_EQ(bandSelectCommand(0), "");
}

// A known code becomes CN01 followed by its three-digit table index, from 023 at index 000 to 754
// at index 103; a code the table lacks, such as 700 or 024, gives an empty command.
TEST(RadioForms, DcsCodesGoByTheirIndexInTheRadiosTable) {
    const std::pair<const char*, const char*> cases[] = {
        {"023", "CN01000"}, {"025", "CN01001"}, {"134", "CN01023"}, {"612", "CN01088"},
        {"723", "CN01098"}, {"754", "CN01103"}, {"700", ""},        {"024", ""},
        {"999", ""},        {"", ""},
    };
    for (const auto& [code, command] : cases)
        EXPECT_EQ(radio::dcsCodeCommand(code), command) << code;
    // The table and its index agree all the way through, and hold 104 different codes.
    for (int i = 0; i < radio::kDcsCodeCount; ++i)
        EXPECT_EQ(radio::dcsIndex(radio::dcsCodeAt(i)), i);
    // One past the last slot yields an empty code.
    EXPECT_EQ(radio::dcsCodeAt(104), "");
    EXPECT_EQ(std::string(radio::kToneDcs), "CT03");
}

// The text is everything between PC, its one head digit and the semicolon, so 50 W reads "050" and
// a half-watt step reads "10.5"; watts keeps only the whole part, 0.5 giving 0. A head digit of 3,
// a short or dotted body, letters, or no PC record all leave found false, and an earlier FA record
// is passed over.
TEST(RadioForms, PowerAnswersWholeAndDecimal) {
    struct Case {
        const char* reply;
        bool found;
        const char* text;
        int watts;
    };
    const Case cases[] = {
        {"PC2050;", true, "050", 50},
        {"PC1010;", true, "010", 10},
        {"PC10.5;", true, "0.5", 0},
        {"PC15.5;", true, "5.5", 5},
        {"PC110.5;", true, "10.5", 10},
        {"PC3050;", false, "", 0},
        {"PC1;", false, "", 0},
        {"?;", false, "", 0},
        {"FA014074000;PC1005;", true, "005", 5},
        {"PC1.5;", false, "", 0},
        {"PC1ab0;", false, "", 0},
    };
    for (const Case& c : cases) {
        const radio::PowerAnswer answer = radio::readPowerAnswer(c.reply);
        EXPECT_EQ(answer.found, c.found) << c.reply;
        // For an answer that is not found only the flag is checked.
        if (!c.found) continue;
        EXPECT_EQ(answer.text, c.text) << c.reply;
        EXPECT_EQ(answer.watts, c.watts) << c.reply;
    }
}

// Every sideband width the arrows reach, and the CW widths, as the radio has them.
TEST(RadioForms, SpokenWidthsAreTheRadios) {
    using Clips = std::vector<std::string>;
    // The kilohertz digits are .wav clips around a spoken point, and a second decimal is spoken
    // only when the width has one: index 10 gives 1.95 kHz, index 11 gives 2.1 kHz.
    const std::pair<int, Clips> ssb[] = {
        {9, {"1.wav", "point", "8.wav", "khz"}},  {10, {"1.wav", "point", "9.wav", "5.wav", "khz"}},
        {11, {"2.wav", "point", "1.wav", "khz"}}, {12, {"2.wav", "point", "2.wav", "5.wav", "khz"}},
        {13, {"2.wav", "point", "4.wav", "khz"}}, {14, {"2.wav", "point", "4.wav", "5.wav", "khz"}},
        {15, {"2.wav", "point", "5.wav", "khz"}}, {16, {"2.wav", "point", "6.wav", "khz"}},
        {17, {"2.wav", "point", "7.wav", "khz"}}, {18, {"2.wav", "point", "8.wav", "khz"}},
        {19, {"2.wav", "point", "9.wav", "khz"}}, {20, {"3.wav", "point", "0.wav", "khz"}},
        {21, {"3.wav", "point", "2.wav", "khz"}},
    };
    for (const auto& [index, clips] : ssb) {
        // A fresh TestApp for each index keeps earlier clips out of the heard list.
        TestApp t;
        t.app.modeIndex = 2;
        t.app.widthIndex = index;
        announceWidth(t.app);
        // Every width read-out starts with the bw clip.
        Clips expected{"bw"};
        expected.insert(expected.end(), clips.begin(), clips.end());
        EXPECT_EQ(t.clips.heard, expected) << index;
    }
    // CW widths are spoken in hertz with bare digit clips, without a point or a .wav suffix; index
    // 3, listed last, gives 150 Hz, between 50 Hz at index 1 and 500 Hz at index 10.
    const std::pair<int, Clips> cw[] = {
        {1, {"5", "0", "hz"}},       {10, {"5", "0", "0", "hz"}}, {11, {"6", "0", "0", "hz"}},
        {12, {"8", "0", "0", "hz"}}, {3, {"1", "5", "0", "hz"}},
    };
    for (const auto& [index, clips] : cw) {
        TestApp t;
        t.app.modeIndex = 3;
        t.app.widthIndex = index;
        announceWidth(t.app);
        Clips expected{"bw"};
        expected.insert(expected.end(), clips.begin(), clips.end());
        EXPECT_EQ(t.clips.heard, expected) << index;
    }
}

}  // namespace
}  // namespace quorvel::test
