// Four parties on one radio line, against a radio with a real line's timing (reply
// delays of 20 to 300 ms, 4800 and 38400 bit/s, answers cut across reads, auto information
// on): every answer reaches the one who asked, none is lost or shifted, a relayed set gets
// nothing back, and each refusal is pinned on the command the radio refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/Keys.h"
#include "core/Modes.h"
#include "link/RadioExchanges.h"
#include "core/Window.h"
#include "keys/WindowHandler.h"
#include "rigserver/RigServer.h"
#include "support/BandFixtures.h"
#include "support/FakeNetSockets.h"
#include "support/TimedRadio.h"

namespace quorvel::test {
namespace {

using Strings = std::vector<std::string>;

// A small radio: readings it reports, settings it takes, and commands it refuses.
struct RadioState {
    std::map<std::string, std::string> values = {
        {"FA", "014074000"}, {"FB", "014074000"}, {"SM0", "012"}, {"AG0", "040"},
        {"EX010001", "5"},   {"MD0", "2"},        {"PC", "2100"}, {"ID", "0840"},
    };
    Strings refused;  // commands refused, by their beginning
    std::string respond(const std::string& command) {
        for (const std::string& prefix : refused)
            if (command.rfind(prefix, 0) == 0) return "?;";
        const auto found = values.find(command);
        if (found != values.end()) return command + found->second + ";";
        // A setting: the radio takes it without a word.
        for (auto& [key, value] : values) {
            if (command.size() == key.size() + value.size() && command.rfind(key, 0) == 0) {
                value = command.substr(key.size());
                return "";
            }
        }
        return "";
    }
};

struct SharedLine {
    SharedLine(int replyDelayMs, int baud) : radio(clock, replyDelayMs, baud) {
        radio.respond = [this](const std::string& c) { return state.respond(c); };
        radio.autoInformation = true;
        setConnectedOnBand(app, 6, 14'074'000, 2);
        app.clipFolder = "wave\\";
        app.comPort = TimedRadio::kRadioPort;
        app.relayPort = TimedRadio::kRelayPort;
        app.baudRate = baud;
        std::string error;
        server.start("127.0.0.1", 4532, error);
        app.rigServer = &server;
        rigClient = sockets.connect();
    }
    // The main loop for `ms`: the shared line's timer every 10 ms, the poll's every 50 ms,
    // and `each` (the clients' moves) before every step.
    void run(int ms, const std::function<void()>& each = {}) {
        for (int t = 0; t < ms; t += timer::kSharedLinePeriodMs) {
            if (each) each();
            clock.ms += timer::kSharedLinePeriodMs;
            handleWindowMessage(app, msg::kTimer, timer::kSharedLine);
            if (clock.ms % timer::kPollPeriodMs == 0) handleWindowMessage(app, msg::kTimer, timer::kPoll);
        }
    }
    void press(int code) {
        handleWindowMessage(app, msg::kKeyDown, code);
        handleWindowMessage(app, msg::kKeyUp, code);
    }
    int invalids() const { return static_cast<int>(std::count(clips.heard.begin(), clips.heard.end(), "invalid")); }

    RadioState state;
    FakeClock clock;
    TimedRadio radio;
    RecordingClipPlayer clips{clock};
    ScriptedWindow window;
    App app{radio, clips, window, clock};
    FakeNetSockets sockets;
    RigServer server{sockets};
    int rigClient = 0;
};

// A relay client that pairs answers by order: after a query it waits for its answer, after
// a set it goes on after a moment.
struct RelayScript {
    Strings commands;
    std::size_t next = 0;
    std::size_t answersExpected = 0;
    int64_t readyAtMs = 0;
    void step(SharedLine& line) {
        const std::string got = line.radio.relayReceived();
        const auto answers = static_cast<std::size_t>(std::count(got.begin(), got.end(), ';'));
        if (next >= commands.size() || answers < answersExpected || line.clock.ms < readyAtMs) return;
        const std::string& command = commands[next++];
        line.radio.relayClientSends(command);
        if (answerKindOf(command) == App::Answer::Query) {
            ++answersExpected;
        } else {
            readyAtMs = line.clock.ms + 100;
        }
    }
};

TEST(SharedLine, EveryAnswerReachesWhoAskedAtEverySpeed) {
    for (const int delay : {20, 150, 300}) {
        for (const int baud : {4800, 38400}) {
            SCOPED_TRACE("reply delay " + std::to_string(delay) + " ms, " + std::to_string(baud) + " bit/s");
            SharedLine line(delay, baud);
            RelayScript relay{{"AG0040;", "FA;", "VS0;", "AG0;", "EX010001;", "AG0030;", "MD0;", "AG0;"}};
            // The frequency is whichever the rig client had set by then.
            const std::string relayWants = "FA01407n000;AG0040;EX0100015;MD02;AG0030;";
            // A rig-server client reads and sets in turn, each after the last answer.
            const Strings rigRequests = {"l AF", "F 14075000", "l AF", "F 14074000", "l AF"};
            std::size_t rigNext = 0;
            std::string rigGot;
            int pressAt = 400;
            line.run(12000, [&] {
                relay.step(line);
                rigGot += line.sockets.clientReads(line.rigClient);
                const auto lines = static_cast<std::size_t>(std::count(rigGot.begin(), rigGot.end(), '\n'));
                if (rigNext < rigRequests.size() && lines == rigNext)
                    line.sockets.clientSends(line.rigClient, rigRequests[rigNext++] + "\n");
                // The operator switches the contour on and off meanwhile.
                if (line.clock.ms == pressAt && pressAt < 3000) {
                    line.press(key::F6);
                    pressAt += 700;
                }
            });
            std::string relayGot = line.radio.relayReceived();
            if (relayGot.size() > 9 && (relayGot[7] == '4' || relayGot[7] == '5')) relayGot[7] = 'n';
            EXPECT_EQ(relayGot, relayWants) << "nothing for a set, nothing shifted";
            ASSERT_EQ(rigNext, rigRequests.size());
            EXPECT_EQ(rigGot.find("RPRT -"), std::string::npos) << rigGot;
            EXPECT_EQ(std::count(rigGot.begin(), rigGot.end(), '\n'), 5) << rigGot;
            EXPECT_EQ(line.invalids(), 0);
            // Nothing is left behind: what is still in flight was sent in the last moments.
            for (const App::SentCommand& sent : line.app.commandsInFlight)
                EXPECT_LT(line.clock.ms - sent.sentAtMs, 2000) << sent.text << " never settled";
        }
    }
}

// Who hears or receives each refusal, which switch is taken back, how often "invalid".
TEST(SharedLine, RefusalsArePinnedOnTheCommandRefused) {
    struct Case {
        const char* name;
        Strings refused;
        int key;                   // 0: none
        int relayAfterKeyMs;       // -1: no relayed command
        const char* relayed;
        std::string relayGets;
        int invalids;
        int AppState::*flag;       // the switch the key turned on
        int flagAfter;
        void (*prepare)(App&) = nullptr;
    };
    // The noise reduction on, and its level chosen for the arrow keys.
    const auto nrLevelSelected = [](App& app) {
        app.noiseReductionOn = 1;
        app.noiseReductionLevel = 5;
        app.levelTarget = 3;
        app.entryMode = subMode::Level;
    };
    const Case cases[] = {
        {"a key's switch refused", {"CO000001"}, key::F6, -1, "", "", 1, &AppState::contourOn, 0},
        {"a relayed set refused right after a key", {"AG0099"}, key::F6, 0, "AG0099;", "?;", 0,
         &AppState::contourOn, 1},
        {"a relayed set refused 100 ms after a key", {"AG0099"}, key::F6, 100, "AG0099;", "?;", 0,
         &AppState::contourOn, 1},
        {"the key's refused while a relayed set is taken", {"CO000001"}, key::F6, 50, "AG0033;", "",
         1, &AppState::contourOn, 0},
        // In memory mode the radio refuses the frequency F1 sends after the preamp.
        {"memory mode: the resent frequency refused", {"FA0"}, key::F1, -1, "", "", 1,
         &AppState::preampSetting, 1},
        {"both commands of one press refused", {"FA0", "PA0"}, key::F1, -1, "", "", 1,
         &AppState::preampSetting, 0},
        {"a level refused leaves its switch on", {"RL006"}, key::Up, -1, "", "", 1,
         &AppState::noiseReductionOn, 1, nrLevelSelected},
    };
    for (const Case& c : cases) {
        for (const int delay : {20, 300}) {
            SCOPED_TRACE(std::string(c.name) + ", reply delay " + std::to_string(delay));
            SharedLine line(delay, 4800);
            line.state.values["CO00"] = "0000";
            line.state.refused = c.refused;
            if (c.prepare) c.prepare(line.app);
            line.run(200);
            line.press(c.key);
            const int64_t pressedAt = line.clock.ms;
            line.run(2000, [&] {
                if (c.relayAfterKeyMs >= 0 && line.clock.ms == pressedAt + c.relayAfterKeyMs)
                    line.radio.relayClientSends(c.relayed);
            });
            EXPECT_EQ(line.radio.relayReceived(), c.relayGets);
            EXPECT_EQ(line.invalids(), c.invalids);
            EXPECT_EQ(line.app.*c.flag, c.flagAfter);
        }
    }
}

}  // namespace
}  // namespace quorvel::test
