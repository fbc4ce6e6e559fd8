// A frequency reply that the radio sent before a typed frequency or a channel recall moved
// it to another band arrives after the change: it must not be taken as the new state, or it
// writes the band left with the new mode and preamp (and a recall announces the old
// frequency). The first reply after such a change is dropped, as after a band choice.
#include <gtest/gtest.h>

#include "commands/Frequency.h"
#include "keys/KeyDispatcher.h"
#include "support/KeyPress.h"

namespace quorvel::test {
namespace {

void reply(ConnectedApp& t, const char* text) {
    t.app.catReply = text;
    handleFrequencyReply(t.app);
}

TEST(StaleReplyAfterBandChange, IsDroppedAfterATypedFrequencyOrARecall) {
    struct Case {
        const char* what;
        std::vector<int> keys;
        const char* newReply;
        int newHz;
    };
    // clang-format off
    const Case cases[] = {
        {"typed frequency", {'E', '1', '4', key::FullStop, '2', '5', key::Enter}, "FA014250000;", 14'250'000},
        {"channel recall", {'G', '1'}, "FA014100000;", 14'100'000},
    };
    // clang-format on
    for (const Case& c : cases) {
        ConnectedApp t;
        t.setBand(4, 7'100'000, 1);
        t.app.lastFreqReply = "FA007100000";
        const std::string band4 = t.app.bandTable[4].str();
        t.app.channelTable[1] = "0206A014100000B0141000009991";
        for (int code : c.keys) t.press(code);
        ASSERT_EQ(t.app.bandIndex, 6) << c.what;
        ASSERT_EQ(t.app.modeIndex, 2) << c.what;

        t.mark();
        reply(t, "FA007100000;");  // asked for before the change, answered after it
        EXPECT_EQ(t.app.bandTable[4], band4) << c.what << ": the band left was rewritten";
        EXPECT_EQ(t.app.bandIndex, 6) << c.what;
        EXPECT_TRUE(t.heard().empty()) << c.what << ": the old frequency was announced";

        reply(t, c.newReply);
        EXPECT_EQ(t.app.frequencyHz, c.newHz) << c.what;
        EXPECT_EQ(t.app.bandIndex, 6) << c.what;
        EXPECT_EQ(t.app.bandTable[4], band4) << c.what;
        EXPECT_EQ(t.app.announceAfterRecall, 0) << c.what;
    }
}

}  // namespace
}  // namespace quorvel::test
