// The network rig-control protocol: requests parsed from lines, answers in the short and
// the extended form, the capability dump a client reads at open, and the CAT each
// request becomes.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "rigserver/RigCat.h"
#include "rigserver/RigProtocol.h"

namespace quorvel::rig {
namespace {

// A one-letter command or a backslash long name is followed by arguments split on spaces and tabs,
// with a trailing \r dropped. A leading + gives the extended form with a newline separator, and ;
// or | gives the extended form with that character as separator. Blank lines parse as Empty.
// Missing arguments keep the command but give kInvalid, unknown names give Unknown, and control or
// non-ASCII bytes give kProtocol. J and P give Unsupported with kNotAvailable.
TEST(RigProtocol, ParsesRequestLines) {
    struct Case {
        const char* line;
        Command command;
        std::vector<std::string> args;
        bool extended;
        char separator;
        int status;
    };
    const Case cases[] = {
        {"f", Command::GetFreq, {}, false, '\n', status::kOk},
        {"F 14074000", Command::SetFreq, {"14074000"}, false, '\n', status::kOk},
        {"F 14074000.000000\r", Command::SetFreq, {"14074000.000000"}, false, '\n', status::kOk},
        {"  M\tUSB  2400 ", Command::SetMode, {"USB", "2400"}, false, '\n', status::kOk},
        {"+m", Command::GetMode, {}, true, '\n', status::kOk},
        {";\\get_freq", Command::GetFreq, {}, true, ';', status::kOk},
        {"|l STRENGTH", Command::GetLevel, {"STRENGTH"}, true, '|', status::kOk},
        {"\\set_ptt 1", Command::SetPtt, {"1"}, false, '\n', status::kOk},
        {"\\chk_vfo", Command::ChkVfo, {}, false, '\n', status::kOk},
        {"\\dump_state", Command::DumpState, {}, false, '\n', status::kOk},
        {"\\get_powerstat", Command::GetPowerStat, {}, false, '\n', status::kOk},
        {"\\get_lock_mode", Command::GetLockMode, {}, false, '\n', status::kOk},
        {"\\set_lock_mode 1", Command::SetLockMode, {"1"}, false, '\n', status::kOk},
        {"i", Command::GetSplitFreq, {}, false, '\n', status::kOk},
        {"I 7074000", Command::SetSplitFreq, {"7074000"}, false, '\n', status::kOk},
        {"+x", Command::GetSplitMode, {}, true, '\n', status::kOk},
        {"X PKTUSB -1", Command::SetSplitMode, {"PKTUSB", "-1"}, false, '\n', status::kOk},
        {"q", Command::Quit, {}, false, '\n', status::kOk},
        {"", Command::Empty, {}, false, '\n', status::kOk},
        {"   \r", Command::Empty, {}, false, '\n', status::kOk},
        // Missing arguments, unknown commands, junk.
        {"F", Command::SetFreq, {}, false, '\n', status::kInvalid},
        {"M USB", Command::SetMode, {"USB"}, false, '\n', status::kInvalid},
        {"L AF", Command::SetLevel, {"AF"}, false, '\n', status::kInvalid},
        {"fred", Command::Unknown, {}, false, '\n', status::kInvalid},
        {"\\get_everything", Command::Unknown, {}, false, '\n', status::kInvalid},
        {"%", Command::Unknown, {}, false, '\n', status::kInvalid},
        {"+", Command::Unknown, {}, true, '\n', status::kInvalid},
        {"f\x01", Command::Unknown, {}, false, '\n', status::kProtocol},
        {"\xff\xfe", Command::Unknown, {}, false, '\n', status::kProtocol},
        // Known to the protocol, not offered.
        {"J 100", Command::Unsupported, {"100"}, false, '\n', status::kNotAvailable},
        {"\\set_powerstat 0", Command::SetPowerStat, {"0"}, false, '\n', status::kOk},
        {"U NB 1", Command::SetFunc, {"NB", "1"}, false, '\n', status::kOk},
        {"u NB", Command::GetFunc, {"NB"}, false, '\n', status::kOk},
        {"_", Command::GetInfo, {}, false, '\n', status::kOk},
        {"\\dump_caps", Command::DumpCaps, {}, false, '\n', status::kOk},
        {"\\get_modes", Command::GetModes, {}, false, '\n', status::kOk},
        {"P ANN 1", Command::Unsupported, {"ANN", "1"}, false, '\n', status::kNotAvailable},
    };
    for (const Case& c : cases) {
        // SCOPED_TRACE labels every failure with its request line.
        SCOPED_TRACE(c.line);
        const Request request = parseRequest(c.line);
        EXPECT_EQ(request.command, c.command);
        // Arguments are compared only for successful parses; for the rest, including the
        // Unsupported lines, only the command, flags and status are checked.
        if (c.status == status::kOk) {
            EXPECT_EQ(request.args, c.args);
        }
        EXPECT_EQ(request.extended, c.extended);
        EXPECT_EQ(request.separator, c.separator);
        EXPECT_EQ(request.parseStatus, c.status);
    }
}

// A short answer prints each value alone on its line, and a set answers only "RPRT 0". The
// extended form echoes the long name and arguments, gives "Label: value" lines and ends with RPRT
// and the code, with the chosen separator between lines and a newline at the end. A failed short
// request gives only the RPRT line: kTimeout as -5, kRejected as -9 and kInvalid as -1. An empty
// line answers nothing.
TEST(RigProtocol, FormatsShortAndExtendedAnswers) {
    struct Case {
        const char* line;
        int code;
        std::vector<Value> values;
        const char* answer;
    };
    const Case cases[] = {
        {"f", 0, {{"Frequency", "14074000"}}, "14074000\n"},
        {"+f", 0, {{"Frequency", "14074000"}}, "get_freq:\nFrequency: 14074000\nRPRT 0\n"},
        {";f", 0, {{"Frequency", "14074000"}}, "get_freq:;Frequency: 14074000;RPRT 0\n"},
        {"m", 0, {{"Mode", "USB"}, {"Passband", "2400"}}, "USB\n2400\n"},
        {"+m",
         0,
         {{"Mode", "USB"}, {"Passband", "2400"}},
         "get_mode:\nMode: USB\nPassband: 2400\nRPRT 0\n"},
        {"F 14074000", 0, {}, "RPRT 0\n"},
        {"+F 14074000", 0, {}, "set_freq: 14074000\nRPRT 0\n"},
        {"+\\set_mode USB 2400", 0, {}, "set_mode: USB 2400\nRPRT 0\n"},
        {"f", status::kTimeout, {}, "RPRT -5\n"},
        {"+l STRENGTH", status::kRejected, {}, "get_level: STRENGTH\nRPRT -9\n"},
        {"fred", status::kInvalid, {}, "RPRT -1\n"},
        {"\\chk_vfo", 0, {{"ChkVFO", "0"}}, "0\n"},
        {"+\\chk_vfo", 0, {{"ChkVFO", "0"}}, "ChkVFO: 0\n"},
        // As the reference server (rigctld 4.5.4) answers, byte for byte: the VFO check
        // ends its line and, with another separator, one more; the lock mode answers its
        // value and a status line; a level has no label and a float six decimals.
        {";\\chk_vfo", 0, {{"ChkVFO", "0"}}, "ChkVFO: 0\n\n"},
        {"\\get_lock_mode", 0, {{"Locked", "0"}}, "0\nRPRT 0\n"},
        {"+\\get_lock_mode", 0, {{"Locked", "0"}}, "get_lock_mode:\nLocked: 0\nRPRT 0\n"},
        {"|\\get_lock_mode", 0, {{"Locked", "0"}}, "get_lock_mode:|Locked: 0\nRPRT 0\n"},
        {"+\\set_lock_mode 1", 0, {}, "set_lock_mode: 1\nRPRT 0\n"},
        {"+l STRENGTH", 0, {{"", "-44"}}, "get_level: STRENGTH\n-44\nRPRT 0\n"},
        {";l RFPOWER", 0, {{"", "0.000000"}}, "get_level: RFPOWER;0.000000;RPRT 0\n"},
        {";l FOO", status::kInvalid, {}, "get_level: FOO;RPRT -1\n"},
        {"+i",
         0,
         {{"TX Frequency", "145000000"}},
         "get_split_freq:\nTX Frequency: 145000000\nRPRT 0\n"},
        {";x",
         0,
         {{"TX Mode", "FM"}, {"TX Passband", "15000"}},
         "get_split_mode:;TX Mode: FM;TX Passband: 15000;RPRT 0\n"},
        {"+X USB 2400", 0, {}, "set_split_mode: USB 2400\nRPRT 0\n"},
        {"u NB", 0, {{"", "0"}}, "0\n"},
        {"+u NB", 0, {{"", "0"}}, "get_func: NB\n0\nRPRT 0\n"},
        {";u NB", 0, {{"", "0"}}, "get_func: NB;0\nRPRT 0\n"},
        {"U NB 1", 0, {}, "RPRT 0\n"},
        {"+l PREAMP", 0, {{"", "0"}}, "get_level: PREAMP\n0\nRPRT 0\n"},
        {"\\set_powerstat 1", 0, {}, "RPRT 0\n"},
        {"\\dump_caps", 0, {{"", "Caps dump\n"}}, "Caps dump\nRPRT 0\n"},
        {"q", 0, {}, "RPRT 0\n"},
        {"", 0, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Each line goes through parseRequest first, so the answer's form comes from the parsed
        // flags.
        EXPECT_EQ(formatAnswer(parseRequest(c.line), c.code, c.values), c.answer);
    }
}

// The dump read the way the client library reads it at open: version, model, region,
// receive and transmit ranges (seven fields each, ended by a line of zeros), steps and
// filters (two fields, ended by "0 0"), four numbers, preamp and attenuator lines, six
// masks, and with the newer layout name=value lines up to "done".
TEST(RigProtocol, DumpStateHasTheLayoutTheClientReads) {
    // Both layouts share the numeric part; only the tail after the masks differs.
    for (bool newer : {false, true}) {
        SCOPED_TRACE(newer ? "with name=value lines" : "numeric part only");
        std::istringstream in(dumpStateText(true, newer));
        std::string line;
        // The first two lines are fixed at 1 and 2, and the third is read without being checked.
        std::getline(in, line);
        EXPECT_EQ(line, "1");
        std::getline(in, line);
        EXPECT_EQ(line, "2");
        std::getline(in, line);
        int ranges[2] = {0, 0};
        double highestTx = 0;
        for (int list = 0; list < 2; ++list) {
            // A line with start and end both zero ends each list; it is checked before start <
            // end, which it would fail.
            while (std::getline(in, line)) {
                std::istringstream fields(line);
                double start = -1, end = -1;
                std::string modes;
                int low = 0, high = 0;
                std::string vfo, ant;
                // ASSERT stops at a malformed line, since every later read would be out of step.
                ASSERT_TRUE(fields >> start >> end >> modes >> low >> high >> vfo >> ant) << line;
                if (start == 0 && end == 0) break;
                EXPECT_LT(start, end);
                // Base 0 lets a mode mask be written in hex with 0x; bit 2 must be set in every
                // range.
                EXPECT_NE(std::stoull(modes, nullptr, 0) & (1ULL << 2), 0u) << "USB in " << line;
                if (list == 1) highestTx = std::max(highestTx, end);
                ++ranges[list];
            }
        }
        // There are three receive ranges and thirteen transmit ranges, and the highest transmit
        // range ends at 450000000 Hz.
        EXPECT_EQ(ranges[0], 3);
        EXPECT_EQ(ranges[1], 13);  // 160 m to 70 cm
        EXPECT_EQ(highestTx, 450000000);
        for (int list = 0; list < 2; ++list) {
            int entries = 0;
            // The step and filter lists each hold mode-mask and value pairs and must be non-empty
            // before their "0 0".
            while (std::getline(in, line) && line != "0 0") {
                std::istringstream fields(line);
                std::string modes;
                long value = 0;
                ASSERT_TRUE(fields >> modes >> value) << line;
                ++entries;
            }
            EXPECT_GT(entries, 0);
        }
        for (int i = 0; i < 6; ++i) ASSERT_TRUE(std::getline(in, line));  // rit..attenuator
        std::vector<unsigned long long> masks;
        for (int i = 0; i < 6; ++i) {
            ASSERT_TRUE(std::getline(in, line));
            // The masks are parsed with base 0 as well, so hex is accepted.
            masks.push_back(std::stoull(line, nullptr, 0));
        }
        const unsigned long long strength = 1ULL << 30, rfpower = 1ULL << 12, swr = 1ULL << 28;
        const unsigned long long af = 1ULL << 3, rf = 1ULL << 4;
        // The mask at index 2 must hold all five level bits, and the one at index 3 must hold AF,
        // RF and RFPOWER but neither meter bit.
        EXPECT_EQ(masks[2] & (strength | rfpower | swr | af | rf),
                  strength | rfpower | swr | af | rf);
        EXPECT_EQ(masks[3] & (af | rf | rfpower), af | rf | rfpower);
        EXPECT_EQ(masks[3] & (strength | swr), 0u) << "meters cannot be set";
        std::vector<std::string> rest;
        while (std::getline(in, line)) rest.push_back(line);
        // With the newer layout every line but the last holds an '=' and the last is "done";
        // without it the text ends at the masks.
        if (newer) {
            ASSERT_FALSE(rest.empty());
            EXPECT_EQ(rest.back(), "done");
            for (std::size_t i = 0; i + 1 < rest.size(); ++i)
                EXPECT_NE(rest[i].find('='), std::string::npos) << rest[i];
        } else {
            EXPECT_TRUE(rest.empty());
        }
    }
}

// planCat returns the commands to send and the replies to wait for. A read sends one query and
// waits for it. A set sends the write and then the same query as a read-back, and only the
// read-back is expected. The frequency is written as nine zero-padded digits with any fraction
// cut, so 7074000.4 gives FA007074000. 20 kHz, 60 MHz, 300 MHz and non-numbers give kInvalid with
// nothing sent, while 470 MHz passes.
TEST(RigCat, RequestsBecomeTheRadiosCommands) {
    struct Case {
        const char* line;
        bool vfoB, hundredWatts;
        int status;
        std::vector<std::string> commands, expect;
    };
    // USB 2400 and LSB 0 both send SH0013, CW 0 sends SH0010, CW 2400 is held to SH0012, and -1
    // sends no SH; AM, FM, FMN, C4FM and PKTFM send no width at all. Split reads and writes use FB
    // and the MD1 and SH1 forms. T 1 and T 3 both key with TX1. L AF 0.5 turns 127.5 into AG0128.
    // RFPOWER 0.5 is PC2050 on the 100 W head and PC1005 on the 10 W head, 0 is held at PC2005,
    // and 0.01 on the 10 W head gives PC10.5. Power off sends PS0 with no read-back.
    const Case cases[] = {
        {"f", false, true, 0, {"FA"}, {"FA"}},
        {"f", true, true, 0, {"FB"}, {"FB"}},
        {"F 14074000", false, true, 0, {"FA014074000", "FA"}, {"FA"}},
        {"F 7074000.4", false, true, 0, {"FA007074000", "FA"}, {"FA"}},
        {"F 145500000", true, true, 0, {"FB145500000", "FB"}, {"FB"}},
        {"F 20000", false, true, status::kInvalid, {}, {}},
        {"F 14e12", false, true, status::kInvalid, {}, {}},
        {"F abc", false, true, status::kInvalid, {}, {}},
        {"F 60000000", false, true, status::kInvalid, {}, {}},
        {"F 300000000", false, true, status::kInvalid, {}, {}},
        {"F 470000000", false, true, 0, {"FA470000000", "FA"}, {"FA"}},
        {"m", false, true, 0, {"MD0", "SH0"}, {"MD0", "SH0"}},
        // The width asked for goes with the mode and is read back with it; -1 keeps the
        // radio's width, 0 is the mode's normal one.
        {"M USB 2400", false, true, 0, {"MD02", "SH0013", "MD0", "SH0"}, {"MD0", "SH0"}},
        {"M LSB 0", false, true, 0, {"MD01", "SH0013", "MD0", "SH0"}, {"MD0", "SH0"}},
        {"M USB -1", false, true, 0, {"MD02", "MD0"}, {"MD0"}},
        {"M CW -1", false, true, 0, {"MD03", "MD0"}, {"MD0"}},
        {"M CW 0", false, true, 0, {"MD03", "SH0010", "MD0", "SH0"}, {"MD0", "SH0"}},
        {"M CW 2400", false, true, 0, {"MD03", "SH0012", "MD0", "SH0"}, {"MD0", "SH0"}},
        {"M AM 6000", false, true, 0, {"MD05", "MD0"}, {"MD0"}},
        {"M FM 0", false, true, 0, {"MD04", "MD0"}, {"MD0"}},
        {"M FMN 0", false, true, 0, {"MD0B", "MD0"}, {"MD0"}},
        {"M C4FM 0", false, true, 0, {"MD0H", "MD0"}, {"MD0"}},
        {"M PKTUSB 0", false, true, 0, {"MD0C", "SH0013", "MD0", "SH0"}, {"MD0", "SH0"}},
        {"M PKTLSB -1", false, true, 0, {"MD08", "MD0"}, {"MD0"}},
        {"M PKTFM 0", false, true, 0, {"MD0A", "MD0"}, {"MD0"}},
        {"M RTTY 0", false, true, status::kInvalid, {}, {}},
        {"M USB -2", false, true, status::kInvalid, {}, {}},
        {"M USB wide", false, true, status::kInvalid, {}, {}},
        // Split: VFO B read and set without switching VFOs.
        {"i", false, true, 0, {"FB"}, {"FB"}},
        {"I 14076000", false, true, 0, {"FB014076000", "FB"}, {"FB"}},
        {"I 60000000", false, true, status::kInvalid, {}, {}},
        {"x", false, true, 0, {"MD1", "SH1"}, {"MD1", "SH1"}},
        {"X PKTUSB 2400", false, true, 0, {"MD1C", "SH1013", "MD1", "SH1"}, {"MD1", "SH1"}},
        {"X FM -1", false, true, 0, {"MD14", "MD1"}, {"MD1"}},
        {"v", false, true, 0, {"VS"}, {"VS"}},
        {"V VFOB", false, true, 0, {"VS1", "VS"}, {"VS"}},
        {"V Main", false, true, 0, {"VS0", "VS"}, {"VS"}},
        {"V currVFO", true, true, 0, {"VS1", "VS"}, {"VS"}},
        {"V currVFO", false, true, 0, {"VS0", "VS"}, {"VS"}},
        {"V VFOZ", false, true, status::kInvalid, {}, {}},
        {"s", false, true, 0, {"FT"}, {"FT"}},
        {"S 1 VFOB", false, true, 0, {"FT1", "FT"}, {"FT"}},
        {"S 0 VFOA", false, true, 0, {"FT0", "FT"}, {"FT"}},
        {"S 2 VFOB", false, true, status::kInvalid, {}, {}},
        {"t", false, true, 0, {"TX"}, {"TX"}},
        {"T 1", false, true, 0, {"TX1", "TX"}, {"TX"}},
        {"T 3", false, true, 0, {"TX1", "TX"}, {"TX"}},
        {"T 0", false, true, 0, {"TX0", "TX"}, {"TX"}},
        {"T 4", false, true, status::kInvalid, {}, {}},
        {"l STRENGTH", false, true, 0, {"SM0"}, {"SM0"}},
        {"l RFPOWER", false, true, 0, {"PC"}, {"PC"}},
        {"l SWR", false, true, 0, {"RM6"}, {"RM6"}},
        {"l AF", false, true, 0, {"AG0"}, {"AG0"}},
        {"l RF", false, true, 0, {"RG0"}, {"RG0"}},
        {"l KEYSPD", false, true, status::kInvalid, {}, {}},
        {"L KEYSPD 0.5", false, true, status::kNotAvailable, {}, {}},
        {"l foo;bar", false, true, status::kInvalid, {}, {}},
        {"L AF 0.5", false, true, 0, {"AG0128", "AG0"}, {"AG0"}},
        {"L RF 1", false, true, 0, {"RG0255", "RG0"}, {"RG0"}},
        {"L RFPOWER 0.5", false, true, 0, {"PC2050", "PC"}, {"PC"}},
        {"L RFPOWER 0.5", false, false, 0, {"PC1005", "PC"}, {"PC"}},
        // Below the lowest power the radio takes its lowest; the 10 W head in half watts.
        {"L RFPOWER 0.01", false, false, 0, {"PC10.5", "PC"}, {"PC"}},
        {"L RFPOWER 0", false, true, 0, {"PC2005", "PC"}, {"PC"}},
        {"L RFPOWER 0.55", false, false, 0, {"PC15.5", "PC"}, {"PC"}},
        {"L RFPOWER 1.5", false, true, status::kInvalid, {}, {}},
        {"L STRENGTH 0.5", false, true, status::kNotAvailable, {}, {}},
        {"\\get_powerstat", false, true, 0, {"PS"}, {"PS"}},
        {"\\set_powerstat 1", false, true, 0, {"PS1", "PS"}, {"PS"}},
        {"\\set_powerstat 0", false, true, 0, {"PS0"}, {}},
        {"\\set_powerstat 2", false, true, status::kInvalid, {}, {}},
        // The panel's switches in its own forms.
        {"u NB", false, true, 0, {"NL0"}, {"NL0"}},
        {"U NB 0", false, true, 0, {"NL0000", "NL0"}, {"NL0"}},
        {"U ANF 1", false, true, 0, {"BC01", "BC0"}, {"BC0"}},
        {"U MON 1", false, true, 0, {"ML0001", "ML0"}, {"ML0"}},
        {"U FBKIN 1", false, true, 0, {"BI1", "BI"}, {"BI"}},
        {"U NB 2", false, true, status::kInvalid, {}, {}},
        {"U TUNER 1", false, true, status::kNotAvailable, {}, {}},
        {"u TUNER", false, true, status::kInvalid, {}, {}},
        {"l PREAMP", false, true, 0, {"PA0"}, {"PA0"}},
        {"l ATT", false, true, 0, {"RA0"}, {"RA0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // vfoB picks FA or FB for f and F and the VS digit for currVFO; hundredWatts picks the PC
        // head digit and its scale.
        const CatPlan plan = planCat(parseRequest(c.line), RadioView{c.vfoB, c.hundredWatts});
        EXPECT_EQ(plan.status, c.status);
        EXPECT_EQ(plan.commands, c.commands);
        EXPECT_EQ(plan.expect, c.expect);
    }
}

// interpretAnswers turns replies into values and checks set read-backs. A mismatch, even one hertz
// or another width index, gives kRejected, and a reply with the wrong length, prefix or mode code
// gives kProtocol. FA014074000 loses its leading zero, and mode and width decode together, CW
// index 11 to 600 and C4FM index 16 to 16000. TX2 reads as transmitting, and a nonzero NL level
// reads as the switch on.
TEST(RigCat, AnswersBecomeValues) {
    struct Case {
        const char* line;
        std::vector<std::string> answers;
        int status;
        std::vector<std::string> values;
    };
    const Case cases[] = {
        {"f", {"FA014074000"}, 0, {"14074000"}},
        {"f", {"FA00707400"}, status::kProtocol, {}},
        {"F 14074000", {"FA014074000"}, 0, {}},
        {"m", {"MD02", "SH0013"}, 0, {"USB", "2400"}},
        {"m", {"MD03", "SH0011"}, 0, {"CW", "600"}},
        {"m", {"MD0H", "SH0016"}, 0, {"C4FM", "16000"}},
        {"m", {"MD0C", "SH0013"}, 0, {"PKTUSB", "2400"}},
        {"m", {"MD0Z", "SH0013"}, status::kProtocol, {}},
        {"M USB 2400", {"MD02", "SH0013"}, 0, {}},
        {"M USB 2400", {"MD01", "SH0013"}, status::kRejected, {}},
        {"M USB 2400", {"MD02", "SH0012"}, status::kRejected, {}},
        {"M USB -1", {"MD02"}, 0, {}},
        {"F 14074000", {"FA014074001"}, status::kRejected, {}},
        {"i", {"FB007100000"}, 0, {"7100000"}},
        {"I 7100000", {"FB007100000"}, 0, {}},
        {"x", {"MD1C", "SH1013"}, 0, {"PKTUSB", "2400"}},
        {"X PKTUSB 0", {"MD1C", "SH1013"}, 0, {}},
        {"X PKTUSB 0", {"MD12"}, status::kRejected, {}},
        {"v", {"VS0"}, 0, {"VFOA"}},
        {"v", {"VS1"}, 0, {"VFOB"}},
        {"s", {"FT0"}, 0, {"0", "VFOA"}},
        {"s", {"FT1"}, 0, {"1", "VFOB"}},
        {"s", {"ST1"}, status::kProtocol, {}},
        {"S 1 VFOB", {"FT0"}, status::kRejected, {}},
        {"t", {"TX0"}, 0, {"0"}},
        {"t", {"TX2"}, 0, {"1"}},
        {"T 1", {"TX1"}, 0, {}},
        {"T 1", {"TX0"}, status::kRejected, {}},
        {"l STRENGTH", {"SM0131"}, 0, {"0"}},
        {"l STRENGTH", {"SM0000"}, 0, {"-54"}},
        {"l STRENGTH", {"SM0255"}, 0, {"60"}},
        {"l STRENGTH", {"SM01"}, status::kProtocol, {}},
        {"l RAWSTR", {"SM0077"}, 0, {"77"}},
        {"l RFPOWER", {"PC2050"}, 0, {"0.500000"}},
        {"l RFPOWER", {"PC1005"}, 0, {"0.500000"}},
        {"l RFPOWER", {"PC15.5"}, 0, {"0.550000"}},
        {"l RFPOWER", {"PC10.5"}, 0, {"0.050000"}},
        {"l SWR", {"RM6000"}, 0, {"1.000000"}},
        {"l SWR", {"RM6120"}, 0, {"2.000000"}},
        {"l AF", {"AG0255"}, 0, {"1.000000"}},
        {"l RF", {"RG0000"}, 0, {"0.000000"}},
        {"\\get_powerstat", {"PS1"}, 0, {"1"}},
        {"\\set_powerstat 0", {}, 0, {}},
        {"u NB", {"NL0005"}, 0, {"1"}},
        {"u NB", {"NL0000"}, 0, {"0"}},
        {"U NB 1", {"NL0000"}, status::kRejected, {}},
        {"u VOX", {"VX1"}, 0, {"1"}},
        {"l PREAMP", {"PA02"}, 0, {"20"}},
        {"l ATT", {"RA01"}, 0, {"12"}},
        {"l ATT", {"RA00"}, 0, {"0"}},
        {"\\get_rig_info",
         {"FA014074000", "MD02", "SH0013", "FB007100000", "MD1C", "SH1010"},
         0,
         {"VFO=VFOA Freq=14074000 Mode=USB Width=2400 RX=1 TX=1\n"
          "VFO=VFOB Freq=7100000 Mode=PKTUSB Width=1950 RX=0 TX=0\n"
          "Split=0 SatMode=0\nRig=FTX\nApp=Quorvel\nVersion=20210506 1.0.0\n"
          "CRC=0x5b357b09\n"}},  // the CRC as zlib's crc32 gives it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Every case uses the 10 W view, yet PC2050 still reads 0.5, so the reply's head digit
        // sets the scale: 50 of 100 W, 5 of 10 W, and PC10.5 as 0.05. Strength raw 131 gives 0 dB,
        // 0 gives -54 and 255 gives 60, while RAWSTR passes the raw value. For rig info the six
        // replies fill the VFO A line and then the VFO B line, PKTUSB index 10 giving 1950.
        const CatResult result =
            interpretAnswers(parseRequest(c.line), RadioView{false, false}, c.answers);
        EXPECT_EQ(result.status, c.status);
        std::vector<std::string> texts;
        // Only the value texts are compared; labels are ignored.
        for (const Value& value : result.values) texts.push_back(value.second);
        EXPECT_EQ(texts, c.values);
    }
}

// The CRC that ends the rig information is the one the reference server computes: its
// own dummy radio's text and CRC, as rigctld 4.5.4 gave them.
TEST(RigCat, RigInfoCrcIsTheReferenceServers) {
    // The text stops before the CRC line, so the sum covers the VFO, split, rig, app and version
    // lines with their newlines.
    const std::string text =
        "VFO=Main Freq=145000000 Mode=FM Width=15000 RX=1 TX=1\n"
        "VFO=Sub Freq=146000000 Mode=FM Width=15000 RX=0 TX=0\n"
        "Split=0 SatMode=0\nRig=Dummy\nApp=Hamlib\nVersion=20210506 1.0.0\n";
    EXPECT_EQ(crc32Of(text), 0xaf7a46f6UL);
}

TEST(RigCat, MetersAndWidthsFollowTheRadiosScales) {
    // Strength grows with the reading and meets the S-units the program speaks.
    int last = -100;
    // Strength must never fall as raw grows; last starts at -100, below any result, so raw 0
    // passes.
    for (int raw = 0; raw <= 255; ++raw) {
        const int db = strengthDbOfRaw(raw);
        EXPECT_GE(db, last) << raw;
        last = db;
    }
    // Fixed points anchor the scales: raw 120 at -6 dB and 153 at 10 dB, SWR raw 160 at 3.0 and
    // 250 at 5.0.
    EXPECT_EQ(strengthDbOfRaw(120), -6);  // top of S8
    EXPECT_EQ(strengthDbOfRaw(153), 10);
    EXPECT_DOUBLE_EQ(swrOfRaw(160), 3.0);
    EXPECT_DOUBLE_EQ(swrOfRaw(250), 5.0);
    // Widths: nearest index within the range the program uses for the mode.
    EXPECT_EQ(widthIndexForPassband(2, 2400), 13);
    EXPECT_EQ(widthIndexForPassband(1, 100), 9);
    EXPECT_EQ(widthIndexForPassband(1, 9000), 21);
    EXPECT_EQ(widthIndexForPassband(3, 500), 10);
    EXPECT_EQ(widthIndexForPassband(3, 5000), 12);
    EXPECT_EQ(widthIndexForPassband(5, 9000), 0);
    // passbandOfWidth takes the mode as its character digit, as in an MD reply, and maps back: USB
    // index 13 to 2400 Hz, CW index 12 to 800 Hz.
    EXPECT_EQ(passbandOfWidth('2', 13), 2400);
    EXPECT_EQ(passbandOfWidth('3', 12), 800);
}

}  // namespace
}  // namespace quorvel::rig
