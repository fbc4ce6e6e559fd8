// The radio model, the command framer and the control lines, without a serial line.
#include <gtest/gtest.h>

#include <regex>

#include "CommandFramer.h"
#include "Control.h"
#include "RadioModel.h"

using ftxsim::applyControlLine;
using ftxsim::Behaviour;
using ftxsim::burstText;
using ftxsim::CommandFramer;
using ftxsim::kMaxBurst;
using ftxsim::RadioModel;

namespace {

// Turns the optional outcome of handle into text: an empty string means a silent, accepted
// command; "<nothing>" means no outcome at all, as when the radio is off or hung. Tests tell these
// two cases apart.
std::string reply(RadioModel& radio, const std::string& command) {
    auto outcome = radio.handle(command);
    return outcome ? outcome->reply : "<nothing>";
}

}  // namespace

// Every query the front panel reads, answered in the form it parses.
TEST(FtxSimModel, AnswersEveryQueryInItsForm) {
    // The expected forms hold only for a default radio, whose identity is 0840 and whose power
    // reply carries range digit 2.
    RadioModel radio;
    // regex_match must cover the whole reply, including the closing ";". The IF form is 3 digits,
    // a 9-digit frequency, a signed 6-digit offset, a mode character 0–9 or A–H, then 4 digits and
    // 1 digit.
    const std::pair<const char*, const char*> cases[] = {
        {"ID", "ID0840;"},     {"FA", "FA\\d{9};"},
        {"FB", "FB\\d{9};"},   {"SM0", "SM0\\d{3};"},
        {"RM6", "RM6\\d{3};"}, {"RM4", "RM4\\d{3};"},
        {"PC", "PC2\\d{3};"},  {"AG0", "AG0\\d{3};"},
        {"AG1", "AG1\\d{3};"}, {"GT0", "GT0\\d;"},
        {"ML0", "ML0\\d{3};"}, {"ML1", "ML1\\d{3};"},
        {"PR0", "PR0\\d;"},    {"VX", "VX\\d;"},
        {"BI", "BI\\d;"},      {"KS", "KS\\d{3};"},
        {"MG", "MG\\d{3};"},   {"PL", "PL\\d{3};"},
        {"SQ0", "SQ0\\d{3};"}, {"EX030704", "EX030704\\d+;"},
        {"AI", "AI\\d;"},      {"AC", "AC\\d{3};"},
        {"FT", "FT\\d;"},      {"IF", "IF\\d{3}\\d{9}[+-]\\d{6}[0-9A-H]\\d{4}\\d;"},
        {"NA0", "NA0\\d;"},    {"PS", "PS1;"},
        {"SH0", "SH0\\d{3};"}, {"ST", "ST\\d;"},
        {"VS", "VS\\d;"},      {"MD0", "MD0[0-9A-H];"},
    };
    // On failure the message calls reply again, so the query is sent a second time to the same
    // radio.
    for (const auto& [query, form] : cases)
        EXPECT_TRUE(std::regex_match(reply(radio, query), std::regex(form)))
            << query << " gave " << reply(radio, query);
}

TEST(FtxSimModel, OptionsChangeIdAndPowerRange) {
    // The first option replaces the identity. The second makes PC answer with range digit 1 and
    // 010 for a 10 W head, where the default answers with digit 2.
    RadioModel radio({"0670", 10});
    EXPECT_EQ(reply(radio, "ID"), "ID0670;");
    EXPECT_EQ(reply(radio, "PC"), "PC1010;");
}

// Set commands are silent and show in the next query.
TEST(FtxSimModel, SetCommandsChangeStateSilently) {
    RadioModel radio;
    // Each case is a set command, the query that reads it back, and the expected reply. All cases
    // share one radio, so state carries from one case to the next.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"FA007074000", "FA", "FA007074000;"},
        {"FB145500000", "FB", "FB145500000;"},
        {"AG0123", "AG0", "AG0123;"},
        {"AG1000", "AG1", "AG1000;"},
        {"GT04", "GT0", "GT04;"},
        {"ML0001", "ML0", "ML0001;"},
        {"ML1100", "ML1", "ML1100;"},
        {"PR01", "PR0", "PR01;"},
        {"VX1", "VX", "VX1;"},
        {"BI1", "BI", "BI1;"},
        {"KS025", "KS", "KS025;"},
        {"MG077", "MG", "MG077;"},
        {"PL040", "PL", "PL040;"},
        {"SQ0255", "SQ0", "SQ0255;"},
        {"PC2075", "PC", "PC2075;"},
        {"MD0H", "MD0", "MD0H;"},
        {"NA01", "NA0", "NA01;"},
        {"SH0012", "SH0", "SH0012;"},
        {"MD1C", "MD1", "MD1C;"},
        {"SH1010", "SH1", "SH1010;"},
        {"FT1", "FT", "FT1;"},
        {"VS1", "VS", "VS1;"},
        {"CO000001", "CO00", "CO000001;"},
        {"CO012500", "CO01", "CO012500;"},
        {"CN00012", "CN00", "CN00012;"},
        {"CN01023", "CN01", "CN01023;"},
        {"NL0007", "NL0", "NL0007;"},
        {"RL012", "RL0", "RL012;"},
        {"PA21", "PA2", "PA21;"},
        {"OS02", "OS0", "OS02;"},
        {"CT03", "CT0", "CT03;"},
        {"TX1", "TX", "TX1;"},
        {"EX0103180012", "EX010318", "EX0103180012;"},
        {"AC103", "AC", "AC103;"},
    };
    for (const auto& [set, query, expected] : cases) {
        // An accepted set gives an outcome with an empty reply, not "<nothing>".
        EXPECT_EQ(reply(radio, set), "") << set;
        EXPECT_EQ(reply(radio, query), expected) << set;
    }
    // Commands that only act.
    for (const char* command : {"BC01", "LM03", "LM00", "PB02", "RA01", "PS1"})
        EXPECT_EQ(reply(radio, command), "") << command;
}

TEST(FtxSimModel, RefusesMalformedAndUnknownCommands) {
    RadioModel radio;
    // The control-byte case is split into two literals because a hex escape takes every hex digit
    // after it; "\x01FA" would be a single character.
    const char* cases[] = {
        "",
        "X",
        "fa",
        "QQ",
        "FA12",
        "FA0140740001",
        "FA01407400A",
        "FA000001000",
        "AG",
        "AG0", /* valid query, checked below */
        "AG0999",
        "AG01",
        "GT0A",
        "ID0840",
        "SM0100",
        "RM6050",
        "MD0Z",
        "BS015",
        "BS00",
        "PC3050",
        "PC2150",
        "EX12",
        "EX030704A",
        "IFX",
        "ST2",
        "PS2",
        "ZI1",
        "KS003",
        ("\x01"
         "FA"),  // a control byte before a code
    };
    for (const char* command : cases) {
        const std::string text = command;
        // "AG0" is a valid query, so the loop skips it. It is checked after the loop instead.
        if (text == "AG0") continue;
        EXPECT_EQ(reply(radio, text), "?;") << text;
    }
    // 040 is the default gain. This shows the refused sets "AG0999" and "AG01" left the value
    // unchanged.
    EXPECT_EQ(reply(radio, "AG0"), "AG0040;");
}

// Band select moves to the band's last frequency and remembers the band being left.
TEST(FtxSimModel, BandSelectRecallsLastFrequencyOfEachBand) {
    // Trace: at 14.074 MHz, BS003 stores 14074000 for the band being left and goes to 7100000,
    // since band 03 was never tuned. BS005 then brings back 14074000, and BS003 brings back the
    // 7030000 set in between.
    RadioModel radio;
    reply(radio, "FA014074000");
    reply(radio, "BS003");
    EXPECT_EQ(reply(radio, "FA"), "FA007100000;");
    reply(radio, "FA007030000");
    reply(radio, "BS005");
    EXPECT_EQ(reply(radio, "FA"), "FA014074000;");
    reply(radio, "BS003");
    EXPECT_EQ(reply(radio, "FA"), "FA007030000;");
    // These are bands never visited, so the first frequency each band gives is checked.
    reply(radio, "BS014");
    EXPECT_EQ(reply(radio, "FA"), "FA432000000;");
    reply(radio, "BS011");
    EXPECT_EQ(reply(radio, "FA"), "FA009670000;");
}

TEST(FtxSimModel, PowerOffAnswersNothingUntilPowerOn) {
    RadioModel radio;
    // PS0 itself is accepted with an empty reply. Only after it does every command go unanswered.
    EXPECT_EQ(reply(radio, "PS0"), "");
    EXPECT_FALSE(radio.poweredOn());
    for (const char* command : {"ID", "FA", "PS", "QQ", "FA014000000"})
        EXPECT_EQ(reply(radio, command), "<nothing>") << command;
    // PS1 turns the radio on, yet gives no outcome of its own.
    EXPECT_EQ(reply(radio, "PS1"), "<nothing>");
    EXPECT_TRUE(radio.poweredOn());
    EXPECT_EQ(reply(radio, "PS"), "PS1;");
    // The FA set sent while the radio was off is the one that must not have taken effect.
    EXPECT_NE(reply(radio, "FA"), "FA014000000;");  // set while off had no effect
}

TEST(FtxSimFramer, AssemblesSplitCommandsAndSplitsJoinedOnes) {
    // Bytes without a ";" stay buffered across feed calls. Each ";" yields one command, with the
    // ";" removed.
    CommandFramer framer;
    EXPECT_TRUE(framer.feed("F").empty());
    EXPECT_EQ(framer.feed("A;SM"), std::vector<std::string>{"FA"});
    // The CR LF between commands is dropped. The bytes before AG0 show up only as "AG0".
    EXPECT_EQ(framer.feed("0;ID;\r\nAG0;"), (std::vector<std::string>{"SM0", "ID", "AG0"}));
    // A lone ";" yields an empty command, which the model refuses.
    EXPECT_EQ(framer.feed(";"), std::vector<std::string>{""});
    // An endless text is cut, and refused as a whole when its ";" comes.
    const auto overlong = framer.feed(std::string(200, 'F') + ";ID;");
    ASSERT_EQ(overlong.size(), 2u);
    // The cut text comes out starting with byte 0x01, which the model refuses, just like the
    // control-byte case in the malformed list.
    EXPECT_EQ(overlong[0][0], '\x01');
    EXPECT_EQ(overlong[1], "ID");
}

TEST(FtxSimControl, LinesChangeReadingsAndBehaviour) {
    RadioModel radio;
    Behaviour behaviour;
    EXPECT_TRUE(applyControlLine("smeter 140", radio, behaviour));
    EXPECT_TRUE(applyControlLine("swr 57", radio, behaviour));
    EXPECT_TRUE(applyControlLine("alc 45", radio, behaviour));
    EXPECT_TRUE(applyControlLine("freq 14074000", radio, behaviour));
    // Each control line sets the value that the matching query reads back.
    EXPECT_EQ(reply(radio, "SM0"), "SM0140;");
    EXPECT_EQ(reply(radio, "RM6"), "RM6057;");
    EXPECT_EQ(reply(radio, "RM4"), "RM4045;");
    EXPECT_EQ(reply(radio, "FA"), "FA014074000;");

    EXPECT_TRUE(applyControlLine("silent on", radio, behaviour));
    EXPECT_TRUE(applyControlLine("garbage on", radio, behaviour));
    EXPECT_TRUE(applyControlLine("split-replies on", radio, behaviour));
    EXPECT_TRUE(applyControlLine("unknown on", radio, behaviour));
    EXPECT_TRUE(applyControlLine("unplug on", radio, behaviour));
    EXPECT_TRUE(behaviour.silent && behaviour.garbage && behaviour.splitReplies &&
                behaviour.unknown && behaviour.unplugged);
    EXPECT_TRUE(applyControlLine("garbage off", radio, behaviour));
    EXPECT_FALSE(behaviour.garbage);

    // These lines fail for many reasons: an empty line, a missing value, a value that is not a
    // number, a value out of range, an unknown name, or an extra field.
    for (const char* bad : {"", "smeter", "smeter x", "smeter 300", "swr -1", "freq 5",
                            "silent maybe", "volume 3", "smeter 1 2"})
        EXPECT_FALSE(applyControlLine(bad, radio, behaviour)) << bad;
    // 140 is still there, so neither "smeter 300" nor "smeter 1 2" changed the reading.
    EXPECT_EQ(reply(radio, "SM0"), "SM0140;");
}

TEST(FtxSimControl, BurstAsksForExactlyThatManyBytesOfAnswersAndJunk) {
    RadioModel radio;
    Behaviour behaviour;
    EXPECT_TRUE(applyControlLine("burst 600", radio, behaviour));
    EXPECT_EQ(behaviour.burstBytes, 600u);
    // 0 and 65537 are out of range. A failed line leaves the count set earlier.
    for (const char* bad : {"burst 0", "burst 65537", "burst -5", "burst", "burst many"})
        EXPECT_FALSE(applyControlLine(bad, radio, behaviour)) << bad;
    EXPECT_EQ(behaviour.burstBytes, 600u);

    for (std::size_t size : {std::size_t{1}, std::size_t{14}, std::size_t{300}, kMaxBurst}) {
        // The text must be exactly size bytes long. Sizes 1 and 14 are too short to hold more than
        // one whole 12-byte answer.
        const std::string bytes = burstText(size, 7074000);
        ASSERT_EQ(bytes.size(), size);
        // Every ";" closes a whole answer of the frequency given.
        std::size_t end = bytes.find(';');
        while (end != std::string::npos) {
            // Each ";" needs the 11 bytes "FA007074000" before it. A cut answer may appear only
            // where no ";" follows.
            ASSERT_GE(end, 11u);
            EXPECT_EQ(bytes.substr(end - 11, 12), "FA007074000;") << size;
            end = bytes.find(';', end + 1);
        }
    }
    EXPECT_EQ(burstText(300, 7074000).substr(0, 12), "FA007074000;");
}

// The radio's own forms are taken; the older sibling's forms are refused.
TEST(FtxSimModel, TakesTheRadiosFormsAndRefusesTheSiblingsForms) {
    RadioModel radio;
    // Zero-in needs CW, so this sets the mode before the lists run. The mode stays CW until the
    // "MD02" below.
    radio.handle("MD03");  // zero-in works in CW only
    // "EX010318" and "0012" are two literals that join into one command, "EX0103180012".
    const char* taken[] = {"CO000001",
                           "CO000000",
                           "CO010650",
                           "BS013",
                           "BS014",
                           "BS012",
                           "BS011",
                           "CN01000",
                           "CN01098",
                           "CN01103",
                           "CN00049",
                           "CT00",
                           "CT03",
                           "ML0001",
                           "ML0000",
                           "ML1050",
                           "ZI0",
                           "EX010318"
                           "0012",
                           "EX0307041"};
    for (const char* command : taken) EXPECT_EQ(reply(radio, command), "") << command;
    const char* refused[] = {"CO00001", "CO00000", "BS015",    "BS016",    "EX0860",
                             "EX0863",  "CN01104", "CN00050",  "CT04",     "ML01",
                             "ML00",    "ZI",      "EX099901", "EX010138", "EX0108"};
    for (const char* command : refused) EXPECT_EQ(reply(radio, command), "?;") << command;
    // The last ML0 set in the taken list was "ML0000", so ML0 reads 000 here.
    EXPECT_EQ(reply(radio, "ML0"), "ML0000;");
    radio.handle("ML0001");
    EXPECT_EQ(reply(radio, "ML0"), "ML0001;");
    radio.handle("MD02");
    // MD02 leaves CW, so the same "ZI0" that was taken before is now refused.
    EXPECT_EQ(reply(radio, "ZI0"), "?;");  // not in USB
}

// The menu numbers the radio hangs on, and a signed item queried in the signed form, make
// it silent for ten seconds; then it answers again.
TEST(FtxSimModel, HangItemsSilenceTheRadioForTenSeconds) {
    for (const char* hang : {"EX030601", "EX040108", "EX030305+", "EX010101-"}) {
        RadioModel radio;
        // The second argument is the time in milliseconds. A hang at 1000 keeps the radio silent
        // up to 10999, and it answers again at 11000, which is 1000 + 10000.
        EXPECT_FALSE(radio.handle(hang, 1000).has_value()) << hang;
        EXPECT_FALSE(radio.handle("ID", 10999).has_value()) << hang;
        EXPECT_EQ(radio.handle("ID", 11000)->reply, "ID0840;") << hang;
    }
    RadioModel radio;
    // Without its sign, the same item is a normal query and answers its value.
    EXPECT_EQ(radio.handle("EX030305", 0)->reply, "EX0303050;");  // the plain query is fine
}

// The 10 W head answers half watts as decimals; on its battery it refuses more than 6 W.
TEST(FtxSimModel, TenWattHeadHalfWattsAndBatteryLimit) {
    // The 10 W head accepts half watts written as decimals. Whole watts go up to 010, and any
    // other range digit is refused.
    RadioModel head({"0840", 10});
    EXPECT_EQ(reply(head, "PC10.5"), "");
    EXPECT_EQ(reply(head, "PC"), "PC10.5;");
    EXPECT_EQ(reply(head, "PC1010"), "");
    EXPECT_EQ(reply(head, "PC1011"), "?;");
    EXPECT_EQ(reply(head, "PC2010"), "?;");  // the other head's range digit
    // The third option turns on the battery limit: 6 W is accepted, 7 W is refused.
    RadioModel battery({"0840", 10, true});
    EXPECT_EQ(reply(battery, "PC1006"), "");
    EXPECT_EQ(reply(battery, "PC1007"), "?;");
    // The default head takes digit 2 up to 100 W and refuses decimals.
    RadioModel amplifier;
    EXPECT_EQ(reply(amplifier, "PC20.5"), "?;");
    EXPECT_EQ(reply(amplifier, "PC2100"), "");
}

// With auto information on, a change of frequency or mode is reported unasked; off, never.
TEST(FtxSimModel, AutoInformationReportsChanges) {
    RadioModel radio;
    reply(radio, "FA014100000");
    // takeUnsolicited empties the queue. With auto information off, nothing is ever queued.
    EXPECT_EQ(radio.takeUnsolicited(), "");
    reply(radio, "AI1");
    reply(radio, "FA014200000");
    reply(radio, "MD03");
    // Setting the same mode again changes nothing, so no second MD03 line is queued.
    reply(radio, "MD03");  // no change, no line
    EXPECT_EQ(radio.takeUnsolicited(), "FA014200000;MD03;");
    // A frequency changed directly on the model is reported too. BS005 then reports the 14200000
    // last used on that band.
    radio.setFrequency(7050000);
    reply(radio, "BS005");
    EXPECT_EQ(radio.takeUnsolicited(), "FA007050000;FA014200000;");
    reply(radio, "AI0");
    reply(radio, "FA014300000");
    EXPECT_EQ(radio.takeUnsolicited(), "");
}

// In memory mode frequency and repeater-shift settings are refused; queries still answer,
// and "VM000" returns to the VFO.
TEST(FtxSimModel, MemoryModeRefusesFrequencyAndShift) {
    RadioModel radio;
    Behaviour behaviour;
    // Memory mode is set through a control line, not through a CAT command.
    ASSERT_TRUE(applyControlLine("memory on", radio, behaviour));
    EXPECT_TRUE(radio.memoryMode());
    for (const char* command : {"FA014100000", "FB014100000", "OS01"})
        EXPECT_EQ(reply(radio, command), "?;") << command;
    // Queries still answer in memory mode. MD03 shows that settings other than frequency and shift
    // are still accepted.
    EXPECT_EQ(reply(radio, "FA"), "FA014250000;");
    EXPECT_EQ(reply(radio, "OS0"), "OS00;");
    EXPECT_EQ(reply(radio, "MD03"), "");
    // Only VM000 leaves memory mode; VM001 is refused.
    EXPECT_EQ(reply(radio, "VM001"), "?;");
    EXPECT_EQ(reply(radio, "VM000"), "");
    EXPECT_FALSE(radio.memoryMode());
    EXPECT_EQ(reply(radio, "FA014100000"), "");
    EXPECT_TRUE(applyControlLine("memory on", radio, behaviour));
    EXPECT_TRUE(applyControlLine("memory off", radio, behaviour));
    EXPECT_FALSE(radio.memoryMode());
}

// Split is the transmit VFO ("FT"); the split switch "ST1" is a different thing that holds
// VFO B's frequency against CAT until "ST0".
TEST(FtxSimModel, TransmitVfoIsSplitAndSplitSwitchLocksVfoB) {
    RadioModel radio;
    // FT sets the transmit VFO. It leaves the split switch, read by ST, at 0.
    EXPECT_EQ(reply(radio, "FT1"), "");
    EXPECT_EQ(reply(radio, "FT"), "FT1;");
    EXPECT_EQ(reply(radio, "ST"), "ST0;");
    EXPECT_EQ(reply(radio, "FB007080000"), "");
    EXPECT_EQ(reply(radio, "FT0"), "");
    EXPECT_EQ(reply(radio, "FT"), "FT0;");
    EXPECT_EQ(reply(radio, "FT2"), "?;");

    EXPECT_EQ(reply(radio, "ST1"), "");
    // ST1 leaves FT unchanged. It only locks VFO B: FB sets are refused and FB keeps 7080000,
    // while FA sets are still accepted.
    EXPECT_EQ(reply(radio, "FT"), "FT0;");
    EXPECT_EQ(reply(radio, "FB007090000"), "?;");
    EXPECT_EQ(reply(radio, "FB"), "FB007080000;");
    EXPECT_EQ(reply(radio, "FA007074000"), "");
    EXPECT_EQ(reply(radio, "ST0"), "");
    EXPECT_EQ(reply(radio, "FB007090000"), "");
    EXPECT_EQ(reply(radio, "FB"), "FB007090000;");
}
