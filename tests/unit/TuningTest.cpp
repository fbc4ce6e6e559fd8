// The frequency command, the step to a whole kHz, and the end of split operation.
#include <gtest/gtest.h>

#include "commands/Frequency.h"
#include "support/KeyPress.h"

namespace quorvel::test {
namespace {

// The frequency goes out as FA with nine zero-padded digits. A frequency of 0 or 9 Hz sends
// nothing.
TEST(TuningSend, NineDigitsOrNothing) {
    struct Case {
        int hz;
        Strings sent;
    };
    const Case cases[] = {
        {7'074'000, {"FA007074000;"}},
        {14'074'000, {"FA014074000;"}},
        {145'500'000, {"FA145500000;"}},
        {1'000'000, {"FA001000000;"}},
        {0, {}},
        {9, {}},
    };
    for (const Case& c : cases) {
        ConnectedApp t;
        t.app.frequencyHz = c.hz;
        sendFrequency(t.app);
        EXPECT_EQ(t.radio.commands(), c.sent) << c.hz;
    }
    ConnectedApp split;  // the split rule of the link turns it into VFO B
    split.app.splitOn = 1;
    sendFrequency(split.app);
    EXPECT_EQ(split.radio.commands(), Strings({"FB014074000;"}));
}

// In mode 2 the frequency rises to the next whole kHz, even from an exact kHz. In modes 1, 4 and 5
// it falls to the whole kHz below, a full kHz from an exact one: 7'100'000 becomes 7'099'000. The
// result is sent as FA.
TEST(TuningZero, UpInUsbDownElsewhere) {
    struct Case {
        int mode;
        int from;
        int to;
    };
    const Case cases[] = {
        {2, 14'074'500, 14'075'000},   {2, 14'074'000, 14'075'000}, {2, 14'074'999, 14'075'000},
        {1, 7'100'500, 7'100'000},     {1, 7'100'000, 7'099'000},   {4, 7'100'001, 7'100'000},
        {5, 145'500'000, 145'499'000},
    };
    for (const Case& c : cases) {
        ConnectedApp t;
        t.app.modeIndex = c.mode;
        t.app.frequencyHz = c.from;
        stepFrequencyKhz(t.app);
        EXPECT_EQ(t.app.frequencyHz, c.to) << c.from;
        EXPECT_EQ(t.radio.commands(), Strings({"FA" + digits(c.to, 9) + ";"})) << c.from;
    }
}

// Split off sends FT0, then the saved VFO A text as FA. The record's first character goes from 1
// to 0, and its A frequency 007060000 is replaced by the saved 007050000.
TEST(TuningSplitOff, VfoABackAndTheRecordSimplexAgain) {
    ConnectedApp t;
    t.app.splitOn = 1;
    t.app.savedVfoText = "A007050000";
    t.app.bandIndex = 4;
    t.app.bandTable[4] =
        "11A007060000B007100000999"
        "0";
    splitOff(t.app);
    EXPECT_EQ(t.app.splitOn, 0);
    EXPECT_EQ(t.radio.commands(), Strings({"FT0;", "FA007050000;"}));
    EXPECT_EQ(t.app.bandTable[4],
              "01A007050000B007100000999"
              "0");

    ConnectedApp relayed;  // a relayed command is the other program's: no record change
    relayed.app.splitOn = 1;
    relayed.app.relayCommandSeen = 1;
    relayed.app.savedVfoText = "A007050000";
    relayed.app.bandIndex = 4;
    relayed.app.bandTable[4] =
        "11A007060000B007100000999"
        "0";
    splitOff(relayed.app);
    EXPECT_EQ(relayed.radio.commands(), Strings({"FT0;", "FA007050000;"}));
    EXPECT_EQ(relayed.app.bandTable[4],
              "11A007060000B007100000999"
              "0");
}

// An empty, short or non-numeric saved text sends only FT0 and leaves the band record as it was.
TEST(TuningSplitOff, NothingToReturnToSendsOnlySplitOff) {
    for (const char* saved : {"", "A0070", "Axxxxxxxxx"}) {
        ConnectedApp t;
        t.app.splitOn = 1;
        t.app.savedVfoText = saved;
        t.app.bandTable[6] =
            "12A014074000B014100000999"
            "0";
        splitOff(t.app);
        EXPECT_EQ(t.radio.commands(), Strings({"FT0;"})) << saved;
        EXPECT_EQ(t.app.bandTable[6],
                  "12A014074000B014100000999"
                  "0");
    }
    ConnectedApp shortRecord;  // a damaged record is left alone
    shortRecord.app.savedVfoText = "A014074000";
    shortRecord.app.bandTable[6] = "1";
    splitOff(shortRecord.app);
    EXPECT_EQ(shortRecord.app.bandTable[6], "1");
}

}  // namespace
}  // namespace quorvel::test
