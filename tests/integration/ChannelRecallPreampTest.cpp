// A recalled channel's preamp goes to the preamp of the channel's band: 2 m and 70 cm have
// their own, so the HF preamp command there would leave the channel's preamp unset while
// the announcement that follows says it is on.
#include <gtest/gtest.h>

#include <algorithm>

#include "keys/KeyDispatcher.h"
#include "support/KeyPress.h"

namespace quorvel::test {
namespace {

TEST(ChannelRecallPreamp, GoesToThePreampOfTheChannelsBand) {
    struct Case {
        const char* record;
        const char* command;
    };
    const Case cases[] = {
        {"0206A014074000B0140740009990", "PA00;"}, {"0206A014074000B0140740009992", "PA02;"},
        {"0211A050150000B0501500009991", "PA01;"}, {"0512A145500000B1455000009990", "PA10;"},
        {"0512A145500000B1455000009991", "PA11;"}, {"5512A145500000B-000006000121", "PA11;"},
        {"0513A432100000B4321000009990", "PA20;"}, {"0513A432100000B4321000009991", "PA21;"},
        {"0214A009670000B0096700009991", "PA01;"},
    };
    for (const Case& c : cases) {
        ConnectedApp t;
        t.app.channelTable[4] = c.record;
        t.press('G');
        t.mark();
        t.press('4');
        const std::vector<std::string> sent = t.sent();
        ASSERT_FALSE(sent.empty()) << c.record;
        EXPECT_EQ(sent.back(), c.command) << c.record;
        EXPECT_EQ(std::count_if(sent.begin(), sent.end(),
                                [](const std::string& s) { return s.rfind("PA", 0) == 0; }),
                  1)
            << c.record;
    }
}

}  // namespace
}  // namespace quorvel::test
