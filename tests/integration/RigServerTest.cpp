// The rig server inside the running program: clients over (fake) sockets, the radio
// scripted. Requests reach the radio one per query tick between the poll's own queries,
// answers go to the client that asked, the program follows what clients change, a
// client's transmit is spoken, and bad clients get an error or are cut off.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "commands/Mode.h"
#include "core/Keys.h"
#include "keys/WindowHandler.h"
#include "link/RadioExchanges.h"
#include "rigserver/RigServer.h"
#include "support/FakeNetSockets.h"
#include "support/TestApp.h"

namespace quorvel::test {
namespace {

// A radio that keeps what set commands change and answers queries with it, the way the
// FTX does: a set command has no answer, a query the code and its value.
struct TableRadio {
    std::map<std::string, std::string> values{
        {"FA", "014074000"}, {"FB", "007100000"}, {"MD0", "2"},   {"SH0", "013"}, {"VS", "0"},
        {"FT", "0"},         {"TX", "0"},         {"SM0", "131"}, {"RM6", "120"}, {"PC", "2050"},
        {"MD1", "2"},        {"SH1", "013"},      {"NL0", "000"}, {"BC0", "0"},   {"PA0", "1"},
        {"AG0", "128"},      {"RG0", "255"},      {"PS", "1"},    {"SQ0", "010"}, {"RM4", "000"}};
    std::vector<std::string> refuse;  // codes answered "?;"

    std::string handle(const std::string& command) {
        for (const std::string& code : refuse) {
            if (command.compare(0, code.size(), code) == 0) return "?;";
        }
        // The longest known code that starts the command.
        std::string code;
        for (const auto& [key, value] : values) {
            if (command.compare(0, key.size(), key) == 0 && key.size() > code.size()) code = key;
        }
        if (code.empty()) return "";
        const std::string rest = command.substr(code.size());
        if (rest.empty()) return code + values[code] + ";";
        values[code] = rest;
        return "";
    }
};

struct RigFixture : ::testing::Test {
    TestApp t;
    TableRadio table;
    FakeNetSockets sockets;
    RigServer server{sockets};

    void SetUp() override {
        t.configureBasics();
        t.app.radioConnected = 1;
        t.app.powerHeadType = 1;
        t.app.frequencyHz = 14074000;
        t.app.modeIndex = 2;
        t.app.ssbWidthIndex = 13;  // the width the radio has (SH0013)
        t.app.bandIndex = 5;
        t.radio.answerWith([this](const std::string& command) { return table.handle(command); });
        std::string error;
        ASSERT_TRUE(server.start("127.0.0.1", 4532, error));
        t.app.rigServer = &server;
    }

    // One timer tick, as the window delivers it.
    void tick(int count = 1) {
        for (int i = 0; i < count; ++i) handleWindowMessage(t.app, msg::kTimer, 1);
    }

    // Sends a line and runs ticks until the client has an answer ending in a status line
    // or `lines` value lines.
    std::string ask(int client, const std::string& line, int ticks = 6) {
        sockets.clientSends(client, line + "\n");
        std::string answer;
        for (int i = 0; i < ticks; ++i) {
            tick();
            answer += sockets.clientReads(client);
        }
        return answer;
    }

    // Runs ticks and returns what the client received meanwhile.
    std::string answersAfter(int client, int ticks) {
        std::string answer;
        for (int i = 0; i < ticks; ++i) {
            tick();
            answer += sockets.clientReads(client);
        }
        return answer;
    }

    std::vector<std::string> sentSince(std::size_t index) { return t.radio.commandsSince(index); }
};

TEST_F(RigFixture, RequestsReachTheRadioAndAnswersComeBack) {
    const int client = sockets.connect();
    struct Case {
        const char* line;
        const char* answer;
        std::vector<std::string> cat;  // what the radio received for it
    };
    // Reads of what the program holds (the poll's readings, its mode, transmit, split and
    // VFO) are answered at once; sets and the rest go to the radio.
    const Case cases[] = {
        {"f", "14074000\n", {}},
        {"F 14070000", "RPRT 0\n", {"FA014070000;", "FA;"}},
        {"+f", "get_freq:\nFrequency: 14070000\nRPRT 0\n", {}},
        {"m", "USB\n2400\n", {}},
        {"t", "0\n", {}},
        {"s", "0\nVFOA\n", {}},
        {"v", "VFOA\n", {}},
        {"l STRENGTH", "0\n", {}},
        {"l RFPOWER", "0.500000\n", {"PC;"}},
        {"l SWR", "2.000000\n", {"RM6;"}},
        {"L AF 0.25", "RPRT 0\n", {"AG0064;", "AG0;"}},
        {"\\get_powerstat", "1\n", {"PS;"}},
        {"l KEYSPD", "RPRT -1\n", {}},
        {"F 5", "RPRT -1\n", {}},
        {"J 10", "RPRT -11\n", {}},
        {"bogus", "RPRT -1\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::size_t before = t.radio.commandCount();
        EXPECT_EQ(ask(client, c.line), c.answer);
        const std::vector<std::string> sent = sentSince(before);
        if (c.cat.empty()) {
            // Answered without the radio: only the poll's own queries went out.
            for (const std::string& command : sent) {
                EXPECT_TRUE(command == "FA;" || command == "SM0;" || command == "TX;") << command;
            }
        } else {
            // The client's commands went out together, in order.
            EXPECT_NE(std::search(sent.begin(), sent.end(), c.cat.begin(), c.cat.end()), sent.end())
                << ::testing::PrintToString(sent);
        }
    }
    EXPECT_EQ(table.values["AG0"], "064");
    EXPECT_EQ(t.app.afGain0, 64);
}

TEST_F(RigFixture, OpenHandshakeOfTheNetworkClient) {
    const int client = sockets.connect();
    const std::size_t before = t.radio.commandCount();
    EXPECT_EQ(ask(client, "\\chk_vfo", 1), "0\n");
    const std::string dump = ask(client, "\\dump_state", 1);
    EXPECT_EQ(dump.rfind("1\n2\n0\n", 0), 0u);
    // Asked before every mode change by the client library.
    EXPECT_EQ(ask(client, "\\get_lock_mode", 1), "0\nRPRT 0\n");
    EXPECT_NE(dump.find("\ndone\n"), std::string::npos);
    // Without the check first, the older layout: no name=value lines.
    const int old = sockets.connect();
    EXPECT_EQ(ask(old, "\\dump_state", 1).find("done"), std::string::npos);
    // None of this needs the radio.
    for (const std::string& command : sentSince(before))
        EXPECT_TRUE(command == "FA;" || command == "SM0;") << command;
}

// What the distribution's client (Hamlib 4.5.4, rig model 2) sends when it opens and then
// sets a mode, as seen on the wire, each request waiting for its answer.
TEST_F(RigFixture, SessionOfTheDistributionsClient) {
    const int client = sockets.connect();
    struct Step {
        const char* line;
        const char* answer;  // empty: only checked to end in a line
    };
    const Step steps[] = {
        {"\\chk_vfo", "0\n"},
        {"\\dump_state", ""},
        {"v", "VFOA\n"},
        {"f", "14074000\n"},
        {"V VFOB", "RPRT 0\n"},
        {"f", "7100000\n"},
        {"V VFOA", "RPRT 0\n"},
        {"s", "0\nVFOA\n"},
        {"m", "USB\n2400\n"},
        {"\\get_powerstat", "1\n"},
        {"\\get_lock_mode", "0\nRPRT 0\n"},
        {"M LSB 2400", "RPRT 0\n"},
        {"F 14074000.000000", "RPRT 0\n"},
        {"q", "RPRT 0\n"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.line);
        const std::string answer = ask(client, step.line);
        if (*step.answer) {
            EXPECT_EQ(answer, step.answer);
        } else {
            EXPECT_EQ(answer.substr(answer.size() - 5), "done\n");
        }
    }
    EXPECT_TRUE(sockets.isClosed(client));
    EXPECT_EQ(table.values["VS"], "0") << "the radio is back on VFO A";
    EXPECT_EQ(table.values["MD0"], "1");
}

TEST_F(RigFixture, ProgramFollowsFrequencyModeAndSplit) {
    const int client = sockets.connect();
    EXPECT_EQ(ask(client, "F 7074000"), "RPRT 0\n");
    EXPECT_EQ(t.app.frequencyHz, 7074000);
    EXPECT_EQ(t.app.vfoAText, "  7.074000");
    EXPECT_EQ(t.app.bandIndex, 4);  // 40 m
    EXPECT_EQ(t.app.bandTable[4].str().substr(3, 9), "007074000");

    const std::size_t before = t.radio.commandCount();
    EXPECT_EQ(ask(client, "M LSB 2400"), "RPRT 0\n");
    EXPECT_EQ(t.app.modeIndex, 1);
    EXPECT_EQ(t.app.ssbWidthIndex, 13);
    EXPECT_EQ(t.app.bandTable[4].str().substr(1, 1), "1");
    const std::vector<std::string> sent = sentSince(before);
    // The mode once (the client's), the width asked for, and no jump to another frequency.
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "MD01;"), 1);
    EXPECT_NE(std::find(sent.begin(), sent.end(), "SH0013;"), sent.end());
    for (const std::string& command : sent)
        EXPECT_FALSE(command.size() > 5 && command.rfind("FA", 0) == 0) << command;

    EXPECT_EQ(ask(client, "S 1 VFOB"), "RPRT 0\n");
    EXPECT_EQ(t.app.splitOn, 1);
    EXPECT_EQ(ask(client, "s"), "1\nVFOB\n");
    // With split on the client's "F" still sets VFO A.
    const std::size_t atSplit = t.radio.commandCount();
    EXPECT_EQ(ask(client, "F 7075000"), "RPRT 0\n");
    const std::vector<std::string> split = sentSince(atSplit);
    EXPECT_NE(std::find(split.begin(), split.end(), "FA007075000;"), split.end());
    EXPECT_EQ(ask(client, "S 0 VFOA"), "RPRT 0\n");
    EXPECT_EQ(t.app.splitOn, 0);
}

// What a client changes, the operator's keys work with: after "V VFOB" the arrows tune
// VFO B, the poll reads it and F says it is VFO B; a split the client started ends with
// the operator's V without a jump to a VFO A frequency the program kept from before.
TEST_F(RigFixture, OperatorWorksOnTheVfoAndSplitAClientChose) {
    const int client = sockets.connect();
    const auto key = [this](int code) {
        handleWindowMessage(t.app, msg::kKeyDown, code);
        handleWindowMessage(t.app, msg::kKeyUp, code);
    };
    t.app.pollTick = 5;
    EXPECT_EQ(ask(client, "V VFOB"), "RPRT 0\n");
    std::size_t before = t.radio.commandCount();
    // The poll read VFO B (7.1 MHz) while the client's request was answered: the arrow
    // steps from there.
    key(key::Right);
    EXPECT_EQ(sentSince(before), (std::vector<std::string>{"FB007100100;"}));
    EXPECT_EQ(table.values["FB"], "007100100");
    EXPECT_EQ(table.values["FA"], "014074000");
    before = t.radio.commandCount();
    tick(6);
    const std::vector<std::string> polled = sentSince(before);
    EXPECT_NE(std::find(polled.begin(), polled.end(), "FB;"), polled.end());
    EXPECT_EQ(std::find(polled.begin(), polled.end(), "FA;"), polled.end());
    const std::size_t heard = t.clips.heard.size();
    key('F');
    const std::vector<std::string> said = t.clips.heardSince(heard);
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.front(), "vfob");
    EXPECT_EQ(ask(client, "V VFOA"), "RPRT 0\n");
    before = t.radio.commandCount();
    key(key::Right);
    EXPECT_EQ(sentSince(before), (std::vector<std::string>{"FA014074100;"}));

    t.app.savedVfoText = "A010100000";  // a VFO A frequency from long before
    EXPECT_EQ(ask(client, "S 1 VFOB"), "RPRT 0\n");
    before = t.radio.commandCount();
    key('V');
    EXPECT_EQ(sentSince(before), (std::vector<std::string>{"FT0;"}));
    EXPECT_EQ(t.app.splitOn, 0);
    EXPECT_EQ(table.values["FA"], "014074100");
}

TEST_F(RigFixture, ClientTransmitIsSpokenAndPolledAsTransmit) {
    const int client = sockets.connect();
    // Announced without holding the program: the next words cut it short.
    const auto asyncSince = [this](std::size_t from) {
        return std::vector<std::string>(t.clips.async.begin() + static_cast<long>(from), t.clips.async.end());
    };
    tick(4);  // the poll has read the frequency
    const std::size_t heard = t.clips.async.size();
    EXPECT_EQ(ask(client, "T 1"), "RPRT 0\n");
    EXPECT_EQ(asyncSince(heard), (std::vector<std::string>{"tx", "on"}));
    EXPECT_GE(t.app.txState, 10);
    const std::size_t before = t.radio.commandCount();
    tick(4);
    const std::vector<std::string> polled = sentSince(before);
    EXPECT_NE(std::find(polled.begin(), polled.end(), "RM6;"), polled.end());
    EXPECT_EQ(std::find(polled.begin(), polled.end(), "SM0;"), polled.end());
    EXPECT_EQ(ask(client, "t"), "1\n");
    // While transmitting the frequency stands still: the last reading answers.
    const std::size_t beforeRead = t.radio.commandCount();
    tick(RigServer::kHeldFreshTicks + 1);
    sockets.clientSends(client, "f\n");
    EXPECT_EQ(answersAfter(client, 3), "14074000\n");
    const std::vector<std::string> duringTx = sentSince(beforeRead);
    EXPECT_EQ(std::count(duringTx.begin(), duringTx.end(), "FA;"), 0);
    const std::size_t heardOn = t.clips.async.size();
    EXPECT_EQ(ask(client, "T 0"), "RPRT 0\n");
    EXPECT_EQ(asyncSince(heardOn), (std::vector<std::string>{"tx", "off"}));
    EXPECT_EQ(t.app.txState, 0);
    // Switching off what is off says nothing.
    const std::size_t heardOff = t.clips.async.size();
    EXPECT_EQ(ask(client, "T 0"), "RPRT 0\n");
    EXPECT_TRUE(asyncSince(heardOff).empty());
}

TEST_F(RigFixture, OneRequestPerQueryTickAndAnswersToWhoAsked) {
    tick(4);  // the poll has read the frequency and the S-meter
    const int a = sockets.connect(), b = sockets.connect(), c = sockets.connect();
    const int d = sockets.connect();
    sockets.clientSends(a, "i\ni\ni\n");
    sockets.clientSends(b, "l AF\nl AF\nl AF\n");
    sockets.clientSends(c, "x\nx\nx\n");
    // Reads the program holds are answered in the same tick, whatever waits for the radio.
    sockets.clientSends(d, "f\nm\nt\nl STRENGTH\nv\n");
    std::string toA, toB, toC, toD;
    int ticksWithTwo = 0;
    for (int i = 0; i < 40; ++i) {
        const std::size_t before = t.radio.commandCount();
        tick();
        if (i == 0) toD = sockets.clientReads(d);
        int client = 0;
        for (const std::string& command : sentSince(before)) {
            if (command == "MD1;" || command == "SH1;") continue;
            ++client;
        }
        if (client > 2) ++ticksWithTwo;  // the poll's query plus more than one client's
        toA += sockets.clientReads(a);
        toB += sockets.clientReads(b);
        toC += sockets.clientReads(c);
    }
    EXPECT_EQ(ticksWithTwo, 0);
    EXPECT_EQ(toA, "7100000\n7100000\n7100000\n");
    EXPECT_EQ(toB, "0.501961\n0.501961\n0.501961\n");
    EXPECT_EQ(toC, "USB\n2400\nUSB\n2400\nUSB\n2400\n");
    EXPECT_EQ(toD, "14074000\nUSB\n2400\n0\n0\nVFOA\n");
}

// The mode a client set is the one answered while the program's own stays unchanged,
// even a data mode the program has no number for; once the operator changes the mode,
// the program's is.
TEST_F(RigFixture, HeldModeFollowsClientsAndTheOperator) {
    const int client = sockets.connect();
    EXPECT_EQ(ask(client, "M PKTUSB 0"), "RPRT 0\n");
    std::size_t before = t.radio.commandCount();
    EXPECT_EQ(ask(client, "m", 1), "PKTUSB\n2400\n");
    for (const std::string& command : sentSince(before)) EXPECT_NE(command, "MD0;");
    // Without a width the radio's own is read once, then held.
    EXPECT_EQ(ask(client, "M CW -1"), "RPRT 0\n");
    before = t.radio.commandCount();
    EXPECT_EQ(ask(client, "m"), "CW\n1200\n");
    const std::vector<std::string> asked = sentSince(before);
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "MD0;"), 1);
    EXPECT_EQ(ask(client, "m", 1), "CW\n1200\n");
    t.app.modeIndex = 1;  // the operator chose LSB
    t.app.ssbWidthIndex = 9;
    EXPECT_EQ(ask(client, "m", 1), "LSB\n1800\n");
}

TEST_F(RigFixture, RadioRefusalsAndSilenceBecomeErrors) {
    const int client = sockets.connect();
    table.refuse = {"MD0H"};
    EXPECT_EQ(ask(client, "M C4FM 0"), "RPRT -9\n");
    EXPECT_EQ(t.app.modeIndex, 2) << "a refused mode is not taken";
    t.radio.setSilent(true);
    // Once the poll's last reading is older than a poll period, "f" asks the radio.
    tick(RigServer::kHeldFreshTicks + 1);
    // The radio gets its patience; the program waits for nothing meanwhile.
    const int64_t start = t.clock.ms;
    EXPECT_EQ(ask(client, "f", 2), "");
    EXPECT_EQ(t.clock.ms, start) << "nobody sleeps while the radio is silent";
    t.clock.ms += 1500;
    EXPECT_EQ(answersAfter(client, 2), "RPRT -5\n");
    sockets.clientSends(client, "\\get_powerstat\n");
    tick(2);
    t.clock.ms += 1500;
    EXPECT_EQ(answersAfter(client, 2), "0\n") << "a radio that is off does not answer";
}

TEST_F(RigFixture, LatePollAnswerIsNotTakenForTheClients) {
    const int client = sockets.connect();
    // The poll asked for the S-meter and its answer has not come yet; it arrives in front
    // of the client's.
    noteSent(t.app, "SM0;", App::Party::Poll);
    t.app.awaitingReply = 0;
    t.radio.queueInput(3, "SM0077;");
    sockets.clientSends(client, "l SWR\n");
    EXPECT_EQ(answersAfter(client, 3), "2.000000\n");
    EXPECT_EQ(t.app.sMeter, 77) << "the poll has its own answer";
}

// The poll's late frequency answer comes before the read-back of a client's frequency
// set: it is the poll's, not the read-back (which would look like a refusal).
TEST_F(RigFixture, LatePollFrequencyIsNotTheClientsReadBack) {
    const int client = sockets.connect();
    noteSent(t.app, "FA;", App::Party::Poll);
    t.app.awaitingReply = 0;
    t.radio.queueInput(3, "FA014074000;");
    sockets.clientSends(client, "F 7074000\nf\n");
    EXPECT_EQ(answersAfter(client, 4), "RPRT 0\n7074000\n");
}

TEST_F(RigFixture, KeysRefusalReadDuringAClientsRequestIsTheOperators) {
    const int client = sockets.connect();
    table.refuse = {"CO"};
    // The next tick is a query tick: the refusal of the key's command is still on the line
    // when the client's request collects its answer.
    t.app.awaitingReply = 0;
    handleWindowMessage(t.app, msg::kKeyDown, key::F6);
    handleWindowMessage(t.app, msg::kKeyUp, key::F6);
    const std::size_t heard = t.clips.heard.size();
    sockets.clientSends(client, "l SWR\n");
    tick(2);
    EXPECT_EQ(sockets.clientReads(client), "2.000000\n");
    const std::vector<std::string> after = t.clips.heardSince(heard);
    EXPECT_EQ(std::count(after.begin(), after.end(), "invalid"), 1);
    EXPECT_EQ(t.app.contourOn, 0);
}

TEST_F(RigFixture, BadClientsGetErrorsOrAreCutOff) {
    // Junk lines: an error each, the connection stays.
    const int junk = sockets.connect();
    EXPECT_EQ(ask(junk, "\x01\x02\x03", 1), "RPRT -8\n");
    EXPECT_EQ(ask(junk, "zzz top", 1), "RPRT -1\n");
    EXPECT_FALSE(sockets.isClosed(junk));
    // An overlong line: an error, then the connection is closed.
    const int longLine = sockets.connect();
    sockets.clientSends(longLine, std::string(RigServer::kMaxLine + 10, 'f'));
    tick(2);
    EXPECT_EQ(sockets.clientReads(longLine), "RPRT -8\n");
    EXPECT_TRUE(sockets.isClosed(longLine));
    // A client that asks and never reads: cut off once its answers pile up.
    const int deaf = sockets.connect();
    sockets.stopReading(deaf, 0);
    for (int i = 0; i < 200 && !sockets.isClosed(deaf); ++i) {
        for (int j = 0; j < 8; ++j) sockets.clientSends(deaf, "\\dump_state\n");
        tick();
    }
    EXPECT_TRUE(sockets.isClosed(deaf));
    // "q" ends the session; a client that hangs up is forgotten.
    const int quits = sockets.connect(), gone = sockets.connect();
    sockets.clientSends(quits, "q\n");
    sockets.hangUp(gone);
    tick();
    EXPECT_TRUE(sockets.isClosed(quits));
    EXPECT_TRUE(sockets.isClosed(gone));
    // The others are unharmed and the radio still answers them.
    EXPECT_EQ(ask(junk, "f"), "14074000\n");
    EXPECT_EQ(server.clientCount(), 1u);
}

// Lock mode as the reference server keeps it: set, read back, and a mode change while
// locked is answered and ignored.
TEST_F(RigFixture, LockModeIsKeptAndHonoured) {
    const int client = sockets.connect();
    EXPECT_EQ(ask(client, "\\set_lock_mode 1", 1), "RPRT 0\n");
    EXPECT_EQ(ask(client, "\\get_lock_mode", 1), "1\nRPRT 0\n");
    const std::size_t before = t.radio.commandCount();
    EXPECT_EQ(ask(client, "M LSB 2400"), "RPRT 0\n");
    for (const std::string& command : sentSince(before))
        EXPECT_NE(command.rfind("MD", 0), 0u) << command;
    EXPECT_EQ(table.values["MD0"], "2");
    EXPECT_EQ(ask(client, "\\set_lock_mode 2", 1), "RPRT -1\n");
    EXPECT_EQ(ask(client, "\\set_lock_mode 0", 1), "RPRT 0\n");
    EXPECT_EQ(ask(client, "M LSB 2400"), "RPRT 0\n");
    EXPECT_EQ(table.values["MD0"], "1");
}

// A mode without a width keeps the radio's width; the width asked for is part of the
// client's exchange, so its refusal is the client's error.
TEST_F(RigFixture, ModeWidthIsTheClientsOwnExchange) {
    const int client = sockets.connect();
    std::size_t before = t.radio.commandCount();
    EXPECT_EQ(ask(client, "M LSB -1"), "RPRT 0\n");
    EXPECT_EQ(t.app.modeIndex, 1);
    for (const std::string& command : sentSince(before))
        EXPECT_NE(command.rfind("SH", 0), 0u) << "no width sent: " << command;
    EXPECT_EQ(table.values["SH0"], "013");

    before = t.radio.commandCount();
    EXPECT_EQ(ask(client, "M USB 0"), "RPRT 0\n");
    const std::vector<std::string> normal = sentSince(before);
    EXPECT_EQ(std::count(normal.begin(), normal.end(), "SH0013;"), 1) << "the normal width, once";

    table.refuse = {"SH0020"};
    EXPECT_EQ(ask(client, "M USB 3000"), "RPRT -9\n");
    table.refuse.clear();
    EXPECT_EQ(ask(client, "M CW 500"), "RPRT 0\n");
    EXPECT_EQ(table.values["SH0"], "010");
    EXPECT_EQ(t.app.cwWidthIndex, 10);
}

// VFO B's frequency and mode are read and set directly: no switch of VFOs, no split.
TEST_F(RigFixture, SplitFrequencyAndModeWithoutSwitchingVfos) {
    const int client = sockets.connect();
    const std::size_t before = t.radio.commandCount();
    EXPECT_EQ(ask(client, "I 14076000"), "RPRT 0\n");
    EXPECT_EQ(ask(client, "i"), "14076000\n");
    EXPECT_EQ(ask(client, "X PKTUSB 2400"), "RPRT 0\n");
    EXPECT_EQ(ask(client, "+x"), "get_split_mode:\nTX Mode: PKTUSB\nTX Passband: 2400\nRPRT 0\n");
    EXPECT_EQ(table.values["FB"], "014076000");
    EXPECT_EQ(table.values["MD1"], "C");
    EXPECT_EQ(table.values["MD0"], "2") << "VFO A's mode is untouched";
    for (const std::string& command : sentSince(before)) {
        EXPECT_NE(command.rfind("VS", 0), 0u) << command;
        EXPECT_NE(command.rfind("ST", 0), 0u) << command;
        EXPECT_NE(command.rfind("FT", 0), 0u) << command;
    }
    EXPECT_EQ(t.app.splitOn, 0);
    EXPECT_EQ(ask(client, "I 60000000"), "RPRT -1\n") << "a frequency the radio cannot take";
}

TEST_F(RigFixture, ClientsAreServedAsTheReferenceServerServesThem) {
    // A client that closes its sending side after its requests still gets every answer,
    // and its set is carried out.
    const int halfClosed = sockets.connect();
    sockets.clientSends(halfClosed, "f\nF 7074000");
    sockets.closeSending(halfClosed);
    std::string answer;
    for (int i = 0; i < 6; ++i) {
        tick();
        answer += sockets.clientReads(halfClosed);
    }
    EXPECT_EQ(answer, "14074000\nRPRT 0\n");
    EXPECT_EQ(table.values["FA"], "007074000");
    EXPECT_TRUE(sockets.isClosed(halfClosed));

    // A carriage return alone ends a line; CR LF is one line end.
    const int client = sockets.connect();
    EXPECT_EQ(ask(client, "f\r"), "7074000\n") << "\"f\\r\\n\" is answered once";
    sockets.clientSends(client, "v\rt\r");
    std::string both;
    for (int i = 0; i < 6; ++i) {
        tick();
        both += sockets.clientReads(client);
    }
    EXPECT_EQ(both, "VFOA\n0\n");
    // A read sent behind a set is answered with what the set made.
    EXPECT_EQ(ask(client, "F 7000000\nf\nT 1\nt"), "RPRT 0\n7000000\nRPRT 0\n1\n");
    EXPECT_EQ(ask(client, "T 0"), "RPRT 0\n");

    // "V currVFO" keeps VFO B once B is selected.
    EXPECT_EQ(ask(client, "V VFOB"), "RPRT 0\n");
    EXPECT_EQ(ask(client, "V currVFO"), "RPRT 0\n");
    EXPECT_EQ(table.values["VS"], "1");
    EXPECT_EQ(ask(client, "V VFOA"), "RPRT 0\n");

    // Power below the lowest is clamped, and a half-watt answer is read.
    t.app.powerHeadType = 0;
    table.values["PC"] = "1010";
    EXPECT_EQ(ask(client, "L RFPOWER 0.01"), "RPRT 0\n");
    EXPECT_EQ(table.values["PC"], "10.5");
    table.values["PC"] = "15.5";
    EXPECT_EQ(ask(client, "l RFPOWER"), "0.550000\n");
}

TEST_F(RigFixture, StalledAndIdleConnectionsGiveWay) {
    // A line that never ends is dropped after a while: what follows is read afresh.
    const int slow = sockets.connect();
    sockets.clientSends(slow, "F 70");
    tick();
    t.clock.ms += RigServer::kPartialLineMs + 100;
    tick();
    EXPECT_EQ(ask(slow, "f"), "14074000\n");

    // With every slot taken, the client quiet for longest makes room.
    std::vector<int> clients{slow};
    for (int i = 1; i < RigServer::kMaxClients; ++i) {
        t.clock.ms += 10;
        clients.push_back(sockets.connect());
        tick();
    }
    EXPECT_EQ(server.clientCount(), static_cast<std::size_t>(RigServer::kMaxClients));
    EXPECT_EQ(ask(clients[5], "t"), "0\n");  // heard from lately
    const int late = sockets.connect();
    tick();
    EXPECT_EQ(ask(late, "f"), "14074000\n");
    // The first one last spoke before the others connected.
    EXPECT_TRUE(sockets.isClosed(slow)) << "the client quiet for longest";
    EXPECT_FALSE(sockets.isClosed(clients[1]));
    EXPECT_FALSE(sockets.isClosed(clients[5]));

    // With every one busy (answers it does not read), a newcomer is told why and closed.
    for (int handle : clients) {
        if (sockets.isClosed(handle)) continue;
        sockets.stopReading(handle, 0);
        sockets.clientSends(handle, "\\dump_state\n");
    }
    sockets.stopReading(late, 0);
    sockets.clientSends(late, "\\dump_state\n");
    tick();
    const int turnedAway = sockets.connect();
    tick();
    EXPECT_EQ(sockets.clientReads(turnedAway), "RPRT -14\n");
    EXPECT_TRUE(sockets.isClosed(turnedAway));
}

// The panel's own switches through the protocol: the radio gets the panel's CAT forms,
// the panel's state and status row follow.
TEST_F(RigFixture, FunctionSwitchesAndFrontEndLevels) {
    const int client = sockets.connect();
    t.app.noiseBlankerLevel = 7;
    EXPECT_EQ(ask(client, "U NB 1"), "RPRT 0\n");
    EXPECT_EQ(table.values["NL0"], "007");
    EXPECT_EQ(t.app.noiseBlankerOn, 1);
    EXPECT_EQ(ask(client, "u NB"), "1\n");
    EXPECT_EQ(ask(client, "+u ANF"), "get_func: ANF\n0\nRPRT 0\n");
    EXPECT_EQ(ask(client, "U ANF 1"), "RPRT 0\n");
    EXPECT_EQ(t.app.notchOn, 1);
    EXPECT_EQ(ask(client, "l PREAMP"), "10\n");
    EXPECT_EQ(ask(client, "U TUNER 1"), "RPRT -11\n");
    const std::string info = ask(client, "\\get_rig_info");
    EXPECT_EQ(info.rfind("VFO=VFOA Freq=14074000 Mode=USB Width=2400 RX=1 TX=1\n"
                         "VFO=VFOB Freq=7100000 Mode=USB Width=2400 RX=0 TX=0\nSplit=0",
                         0),
              0u)
        << info;
    EXPECT_EQ(info.substr(info.size() - 2), "\n\n");
}

// A data mode set by a client: the panel keeps its mode (USB) with the data variant, shows
// it, the M key's own mode ends it.
TEST_F(RigFixture, DataModeOnThePanel) {
    const int client = sockets.connect();
    EXPECT_EQ(ask(client, "M PKTUSB 0"), "RPRT 0\n");
    EXPECT_EQ(table.values["MD0"], "C");
    EXPECT_EQ(t.app.modeIndex, 2);
    EXPECT_EQ(t.app.dataMode, 1);
    EXPECT_EQ(t.window.textAt(50, 45).substr(0, 6), "DATA-U");
    EXPECT_EQ(ask(client, "m", 1), "PKTUSB\n2400\n");
    EXPECT_EQ(ask(client, "M USB 0"), "RPRT 0\n");
    EXPECT_EQ(t.app.dataMode, 0);
    EXPECT_EQ(ask(client, "M PKTFM 0"), "RPRT 0\n");
    EXPECT_EQ(t.app.modeIndex, 7);
    EXPECT_EQ(t.app.dataMode, 1);
    t.app.modeIndex = 2;
    applyMode(t.app);  // the operator's M key
    EXPECT_EQ(t.app.dataMode, 0);
    EXPECT_EQ(ask(client, "m", 1), "USB\n2400\n");
}

TEST(RigServerStart, ListenFailureIsReported) {
    FakeNetSockets sockets;
    sockets.refuseListen = true;
    RigServer server(sockets);
    std::string error;
    EXPECT_FALSE(server.start("127.0.0.1", 4532, error));
    EXPECT_EQ(error, "Address already in use");
}

TEST(CommandLineOptions, RigServerOption) {
    struct Case {
        std::vector<std::string> args;
        bool ok, rigServer;
        const char* address;
        int port;
    };
    const Case cases[] = {
        {{}, true, false, "127.0.0.1", 0},
        {{"--rig-server", "4532"}, true, true, "127.0.0.1", 4532},
        {{"--rig-server=4533"}, true, true, "127.0.0.1", 4533},
        {{"--rig-server", "0.0.0.0:4534"}, true, true, "0.0.0.0", 4534},
        {{"--rig-server"}, false, false, "", 0},
        {{"--rig-server", "0"}, false, false, "", 0},
        {{"--rig-server", "70000"}, false, false, "", 0},
        {{"--rig-server", "port"}, false, false, "", 0},
        {{"--rig-server", ":4532"}, false, false, "", 0},
        {{"--rig-server", "[::1]:4532"}, true, true, "::1", 4532},
        {{"--rig-server=[::]:4535"}, true, true, "::", 4535},
        {{"--rig-server", "::1:4532"}, false, false, "", 0},
        {{"--rig-server", "[::1]4532"}, false, false, "", 0},
        {{"--rig-server", "[]:4532"}, false, false, "", 0},
        {{"--rig-server", "1", "--rig-server", "2"}, false, false, "", 0},
        {{"--frobnicate"}, false, false, "", 0},
        {{"4532"}, false, false, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const CommandLine line = parseCommandLine(c.args);
        EXPECT_EQ(line.ok, c.ok);
        if (!c.ok) {
            EXPECT_FALSE(line.message.empty());
            continue;
        }
        EXPECT_EQ(line.rigServer, c.rigServer);
        if (c.rigServer) {
            EXPECT_EQ(line.rigAddress, c.address);
            EXPECT_EQ(line.rigPort, c.port);
        }
    }
    EXPECT_TRUE(parseCommandLine({"--help"}).help);
}

}  // namespace
}  // namespace quorvel::test
