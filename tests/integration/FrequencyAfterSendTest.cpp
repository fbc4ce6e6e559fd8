// The frequency the program holds follows every frequency it puts on the radio itself: a
// key that resends or steps the frequency right after a band choice, a typed frequency or
// a channel recall (before the radio's next frequency reply has come in) must work from the
// new frequency, not from the one of the band just left.
#include <gtest/gtest.h>

#include <algorithm>

#include "keys/KeyDispatcher.h"
#include "support/KeyPress.h"

namespace quorvel::test {
namespace {

TEST(FrequencyAfterSend, KeyRightAfterwardsUsesTheFrequencyJustSent) {
    struct Case {
        const char* what;
        std::vector<int> keys;
        std::string sentFrequency;
    };
    // clang-format off
    const Case cases[] = {
        // 2 m is worked in FM, where the mode change does not send the record's frequency.
        {"band choice into FM", {'B', 'T'}, "FA145500000;"},
        {"band choice by digit", {'B', '4'}, "FA007100000;"},
        {"typed frequency", {'E', '1', '4', key::FullStop, '2', '5', key::Enter}, "FA014250000;"},
        {"typed frequency in FM", {'E', '1', '4', '5', key::FullStop, '6', key::Enter}, "FA145600000;"},
        {"channel recall", {'G', '1'}, "FA018120000;"},
    };
    // clang-format on
    for (const Case& c : cases) {
        ConnectedApp t;
        t.app.bandTable[12] = "05A145500000B1455000009990";
        t.app.channelTable[1] = "0207A018120000B0181200009991";
        for (int code : c.keys) t.press(code);
        const std::vector<std::string> sent = t.radio.commands();
        ASSERT_NE(std::find(sent.begin(), sent.end(), c.sentFrequency), sent.end()) << c.what;

        // J sends the frequency the program holds; no frequency reply came in between.
        t.mark();
        t.press('J');
        EXPECT_EQ(t.sent(), Strings({c.sentFrequency})) << c.what;
    }
}

}  // namespace
}  // namespace quorvel::test
