// The memory list: its heading, the banks with occupied slots, the channel lines with
// shortened frequencies, mode, repeater shift, split and tone.
#include <gtest/gtest.h>

#include "memory/MemoryReport.h"
#include "support/BandFixtures.h"
#include "support/KeyPress.h"
#include "support/TestApp.h"

namespace quorvel::test {
namespace {

// Each test gets a fresh TestApp put in its start state. The report is written into the
// TempWorkingDir held alongside it.
class MemoryReportTest : public ::testing::Test {
protected:
    void SetUp() override { setStartState(app); }
    void TearDown() override { simulateFullDisk(false); }

    // Each call rewrites memory.txt from the current channel table and reads it back. A test can
    // therefore change the table and call it again to see the new list.
    std::string report() {
        writeMemoryReport(app);
        return dir.read("memory.txt");
    }

    TempWorkingDir dir;
    TestApp t;
    App& app = t.app;
};

const std::string kHeading = "Memory Bank Information\r\n  \r\n";

TEST_F(MemoryReportTest, EmptyTableSaysEmpty) {
    EXPECT_EQ(report(), kHeading + "Empty\r\n");
    EXPECT_EQ(app.reportHadChannel, 0);
}

// The table index splits into bank and slot by its tens and units: 37 is Bank3 Slot 7 and 92 is
// Bank9 Slot 2. Slots are listed by index within each bank, whatever order they were filled in,
// and each bank is preceded by a "  " line and its heading.
TEST_F(MemoryReportTest, ListsOccupiedSlotsByBank) {
    app.channelTable[37] =
        "0206A014074000B014074000"
        "012"
        "1";
    // A B field with a sign is listed as a shift rather than a second frequency: "-00000600"
    // becomes "-600Khz", and no B= appears.
    app.channelTable[90] =
        "5512A145500000B-00000600"
        "999"
        "0";
    app.channelTable[31] =
        "1303A007074000B007077500"
        "754"
        "0";
    app.channelTable[92] =
        "0714A009670000B009670000"
        "999"
        "0";
    EXPECT_EQ(report(), kHeading +
                            "  \r\n"
                            "Bank3\r\n"
                            "Slot 1 A=7.074  B=7.0775  CW  split   DCS=754\r\n"
                            "Slot 7 A=14.074  B=14.074  USB" +
                            std::string(7, ' ') +
                            "   CTCSS=012\r\n"
                            "  \r\n"
                            "Bank9\r\n"
                            "Slot 0 A=145.5  FMN  Repeater  -600Khz" +
                            std::string(7, ' ') +
                            "\r\n"
                            "Slot 2 A=9.67  B=9.67  FMW" +
                            std::string(7, ' ') + "\r\n");
    EXPECT_EQ(app.reportHadChannel, 1);
}

TEST_F(MemoryReportTest, ChannelLinePieces) {
    struct Case {
        const char* record;
        const char* line;
    };
    // clang-format off
    const Case cases[] = {
        {"0101A001900000B001900000" "9990", "Slot 0 A=1.9  B=1.9  LSB       "},
        {"0206A014100500B014000000" "9990", "Slot 0 A=14.1005  B=14.0  USB       "},
        {"0406A014000001B014000010" "9990", "Slot 0 A=14.000001  B=14.00001  AM       "},
        {"0613A432000000B432000000" "9990", "Slot 0 A=432.0  B=432.0  C4FM       "},
        {"5710A029620000B+00000100" "0880", "Slot 0 A=29.62  FMW  Repeater  +100Khz          DCS=088 (not a code of the radio: no tone)"},
        {"5513A438000000B+00005000" "9230", "Slot 0 A=438.0  FMN  Repeater  +5000Khz          DCS=023"},
        {"5513A438000000B+00005000" "1310", "Slot 0 A=438.0  FMN  Repeater  +5000Khz          DCS=131"},
        {"5513A438000000B+00005000" "5230", "Slot 0 A=438.0  FMN  Repeater  +5000Khz          DCS=523"},
        // A repeater channel of a band without an offset has no shift to list.
        {"5405A010120000B010100000" "9990", "Slot 0 A=10.12  AM  Repeater       "},
        // A direction other than "+" that an older file may hold is down.
        {"5512A145500000BD00000600" "0120", "Slot 0 A=145.5  FMN  Repeater  -600Khz          CTCSS=012"},
    };
    // clang-format on
    for (const auto& c : cases) {
        // Slot 0 is overwritten on each pass, so the list holds only this record under Bank0.
        app.channelTable[0] = c.record;
        EXPECT_EQ(report(), kHeading + "  \r\nBank0\r\n" + c.line + "\r\n") << c.record;
    }
}

// The list and the recall agree on every record: every slot not marked empty is listed,
// and a slot is marked exactly when G and its slot say "invalid" rather than recall it.
TEST(MemoryReportAndRecall, ListEverySlotAndMarkThoseARecallRefuses) {
    const char* records[] = {
        "0206A014074000B014074000"
        "0121",
        "5512A145500000B-00000600"
        "0120",
        "5512A145500000BD00000600"
        "0120",
        "5405A010120000B010100000"
        "9990",
        "1303A007074000B007077500"
        "7540",
        "9206A014074000B014074000"
        "0121",
        "0",
        "1x",
        "",
        "0206A014074000B014074000"
        "012",
        "0206A014074000B014074000"
        "01213",
        "0215A014074000B014074000"
        "0121",
        "0206A014074000B-14074000"
        "0121",
        "0206A014074000B014074000"
        "01x1",
        "0806A014074000B014074000"
        "0121",
        "0206A014074000B014074000"
        "0123",
        "0206A014074000X014074000"
        "0121",
    };
    // A fresh directory and app per record keep the recall and the list from seeing any earlier
    // record.
    for (const char* record : records) {
        TempWorkingDir dir;
        ConnectedApp c;
        setStartState(c.app);
        c.app.bandIndex = 6;
        c.app.channelTable[0] = record;
        // Marking before the key presses limits heard() to what the G 0 recall produced.
        c.mark();
        c.press('G');
        c.press('0');
        const bool recalled = !contains(c.heard(), "invalid");
        writeMemoryReport(c.app);
        const std::string list = dir.read("memory.txt");
        const bool listed = list.find("Slot 0") != std::string::npos;
        const bool marked = list.find("Slot 0 not usable") != std::string::npos;
        // A slot is listed unless its record is empty or begins with '9', whether or not the
        // record is well formed.
        EXPECT_EQ(listed, *record != '\0' && *record != '9') << '"' << record << '"';
        if (listed) {
            EXPECT_EQ(marked, !recalled) << '"' << record << '"';
        }
    }
}

TEST_F(MemoryReportTest, AnEmptyLineIsNoChannel) {
    // An empty record and one starting with '9' both count as unoccupied. "1x" at index 14 is
    // listed raw as Bank1 Slot 4.
    app.channelTable[12] = "";
    app.channelTable[13] = "9whatever";
    EXPECT_EQ(report(), kHeading + "Empty\r\n");
    app.channelTable[14] = "1x";  // no recall could read it, but the file holds it
    EXPECT_EQ(report(), kHeading + "  \r\nBank1\r\nSlot 4 not usable (damaged record): 1x\r\n");
}

TEST_F(MemoryReportTest, FailedWriteKeepsThePreviousList) {
    app.channelTable[0] =
        "0101A001900000B001900000"
        "9990";
    const std::string before = report();
    // With "9" as the only record, a successful write would produce the "Empty" list. Matching
    // before therefore shows the failed write changed nothing.
    app.channelTable[0] = "9";
    simulateFullDisk(true);
    writeMemoryReport(app);
    // The disk is restored before reading so that the read itself can succeed.
    simulateFullDisk(false);
    EXPECT_EQ(dir.read("memory.txt"), before);
    // No leftover memory.txt.tmp may remain after the failed write.
    EXPECT_FALSE(dir.exists("memory.txt.tmp"));
}

}  // namespace
}  // namespace quorvel::test
