// Split as the radio knows it: the transmit VFO ("FT1"/"FT0"), never the split switch
// "ST1". The start puts the radio in the band record's split state and says so, the
// record keeps it, and a typed frequency tells the radio the split state it takes.
#include <gtest/gtest.h>

#include <string>

#include "app/Setup.h"
#include "commands/Bands.h"
#include "keys/KeyDispatcher.h"
#include "support/InOrder.h"
#include "support/KeyPress.h"

namespace quorvel::test {
namespace {

bool anySplitSwitch(const Strings& sent) {
    return std::any_of(sent.begin(), sent.end(),
                       [](const std::string& c) { return c.rfind("ST", 0) == 0; });
}

TEST(SplitState, StartPutsTheRadioInTheRecordsSplitState) {
    struct Case {
        int band;
        const char* record;
        Strings wanted;
        bool split;
    };
    // clang-format off
    const Case cases[] = {
        {4, "13A007074000B007080000" "9990", {"FA007074000;", "FT1;", "FB007080000;"}, true},
        {6, "12A014074000B014080000" "9991", {"FA014074000;", "FT1;", "FB014080000;"}, true},
        // Simplex and repeater records, and split on general coverage: transmit on VFO A.
        {4, "03A007074000B007080000" "9990", {"FA007074000;", "FT0;"}, false},
        {12, "55A145500000B-000006009990", {"FA145500000;", "FT0;"}, false},
        {14, "12A009600000B009700000" "9990", {"FA009600000;", "FT0;"}, false},
        // A split record without a VFO B frequency cannot be split.
        {4, "13A007074000B-000001009990", {"FA007074000;", "FT0;"}, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        TestApp run;
        run.radio.answer("ID", "ID0840;");
        run.app.bandIndex = c.band;
        run.app.bandTable[c.band] = c.record;
        setUpRadio(run.app);
        const Strings sent = run.radio.commands();
        EXPECT_TRUE(inOrder(sent, c.wanted));
        EXPECT_FALSE(anySplitSwitch(sent));
        EXPECT_EQ(run.app.splitOn, c.split ? 1 : 0);
        const bool saidSplit = std::find(run.clips.heard.begin(), run.clips.heard.end(),
                                         "split") != run.clips.heard.end();
        EXPECT_EQ(saidSplit, c.split);
        if (!c.split) continue;
        // The next save keeps the record split, with VFO A where it was and VFO B from the
        // radio's reply.
        EXPECT_EQ(run.app.savedVfoText, std::string(c.record).substr(2, 10));
        run.app.lastFreqReply = "FB" + std::string(c.record).substr(13, 9);
        saveBandState(run.app);
        EXPECT_EQ(run.app.bandTable[c.band].str().substr(0, 22), std::string(c.record, 22));
    }
}

// A typed frequency takes split from the band's record: the radio is told before the
// frequency goes out, so the frequency reaches the VFO the program says it does.
TEST(SplitState, TypedFrequencyTellsTheRadioTheRecordsSplitState) {
    {
        ConnectedApp t;  // on 20 m, simplex
        t.app.bandTable[4] = "13A007074000B007080000" "9990";
        t.mark();
        for (char k : std::string("E7.05")) t.press(k == '.' ? key::FullStop : k);
        t.press(key::Enter);
        const Strings sent = t.sent();
        EXPECT_TRUE(inOrder(sent, {"FT1;", "FB007050000;"}));
        EXPECT_FALSE(anySplitSwitch(sent));
        EXPECT_EQ(t.app.splitOn, 1);
        EXPECT_TRUE(contains(t.heard(), "split"));
    }
    {
        ConnectedApp t;  // split on 20 m, then a frequency on 40 m, whose record is simplex
        t.app.splitOn = 1;
        t.app.bandTable[4] = "03A007074000B007080000" "9990";
        t.mark();
        for (char k : std::string("E7.05")) t.press(k == '.' ? key::FullStop : k);
        t.press(key::Enter);
        const Strings sent = t.sent();
        EXPECT_TRUE(inOrder(sent, {"FT0;", "FA007050000;"}));
        EXPECT_EQ(t.app.splitOn, 0);
        EXPECT_FALSE(contains(t.heard(), "split"));
    }
}

}  // namespace
}  // namespace quorvel::test
