// What the program writes, it reads back: random key sessions of a whole run (band
// changes, repeater shift on and off, tone codes finished or left half typed, split, mode
// changes, channel stores and recalls), then a quit, a new start and a quit with no key.
// The band records, the channels and the current band after the new start are those of
// the quit, and the second quit writes the memory file byte for byte as the first.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <sstream>

#include "app/Startup.h"
#include "keys/KeyDispatcher.h"
#include "support/StandardRadio.h"

namespace quorvel::test {
namespace {

// Two configurations: the usual shift directions, and down given by characters other
// than "-", which the configuration also allows.
const char* kConfigs[] = {
    "COM3\r\nSpeed=38400\r\nSWR 0\r\nTUN 1\r\nPWROFF 0\r\nRPT10:-100\r\nRPT11-500\r\n"
    "RPT12-600\r\nRPT13:+5000\r\nRELAY 0\r\nDEBUG 0\r\n",
    "COM3\r\nSpeed=38400\r\nSWR 0\r\nTUN 1\r\nPWROFF 0\r\nRPT10:D100\r\nRPT11+500\r\n"
    "RPT12*600\r\nRPT13:D5000\r\nRELAY 0\r\nDEBUG 0\r\n",
};

struct Saved {
    std::vector<std::string> bands;
    std::vector<std::string> channels;
    int bandIndex = 0;
    std::string file;
};

Saved savedState(const App& app, const TempWorkingDir& dir) {
    Saved s;
    for (int band = 1; band <= 14; ++band)
        s.bands.push_back(app.bandTable[static_cast<std::size_t>(band)].str());
    for (const Text& channel : app.channelTable) s.channels.push_back(channel.str());
    s.bandIndex = app.bandIndex;
    s.file = dir.read("savmem.dat");
    return s;
}

// A random key session: what an operator of FM repeaters and HF bands does in a run.
class Session {
public:
    explicit Session(unsigned seed) : rng_(seed) {}

    void build(ScriptedWindow& window) {
        window_ = &window;
        window.postTicks(3);
        const int steps = pick(4, 24);
        for (int i = 0; i < steps; ++i) {
            oneStep();
            window.postTicks(pick(0, 3));
        }
        // Half the runs end with Q (the radio's next frequency reply ends the loop), the
        // others with the window's close box.
        if (pick(0, 1)) {
            key('Q', "Q");
            window.postTicks(6);
        }
    }
    const std::string& keys() const { return keys_; }

private:
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    void key(int code, const char* name) {
        window_->postKey(code);
        keys_ += name;
        keys_ += ' ';
    }
    void digit(int d) {
        const char name[2] = {static_cast<char>('0' + d), 0};
        key('0' + d, name);
    }
    void oneStep() {
        switch (pick(0, 13)) {
            case 0:  // band by number or letter
            case 1: {
                key('B', "B");
                // The repeater bands (10 m, 6 m, 2 m, 70 cm) half the time.
                const int choice = pick(0, 19);
                if (choice <= 9)
                    digit(choice);
                else if (choice <= 12)
                    key('T', "T");  // 2 m
                else if (choice <= 15)
                    key('S', "S");  // 70 cm
                else if (choice <= 17)
                    key('X', "X");  // 6 m
                else if (choice == 18)
                    digit(0);  // 10 m
                else
                    key('U', "U");  // general coverage
                break;
            }
            case 2:  // band step
                key('B', "B");
                key(pick(0, 1) ? key::Up : key::Down, "Up/Down");
                break;
            case 3:
            case 4:
                key('V', "V");  // split, or the repeater shift on the FM bands
                break;
            case 5: {  // tone code, finished or left half typed
                key('I', "I");
                const int n = pick(0, 3);
                for (int i = 0; i < n; ++i) digit(pick(0, 9));
                if (pick(0, 1)) key(key::Enter, "Enter");
                break;
            }
            case 6:
                key('M', "M");
                break;
            case 7:
                key('D', "D");
                break;
            case 8:
            case 9: {  // store or recall a channel
                const bool store = pick(0, 1) == 1;
                key(store ? 'C' : 'G', store ? "C" : "G");
                if (pick(0, 1)) {
                    key('B', "B");
                    digit(pick(0, 2));
                }
                digit(pick(0, 3));
                break;
            }
            case 10:
                key('U', "U");  // step to the next channel
                break;
            case 11: {  // tuning
                static const std::pair<int, const char*> tuning[] = {
                    {key::Plus, "+"},        {key::Minus, "-"},     {key::PageUp, "PgUp"},
                    {key::PageDown, "PgDn"}, {key::Right, "Right"}, {key::Left, "Left"},
                    {key::Up, "Up"},         {key::Down, "Down"}};
                const auto& t = tuning[pick(0, 7)];
                key(t.first, t.second);
                break;
            }
            case 12: {  // a typed frequency
                static const char* typed[] = {"145.6125", "14.074", "438.5", "29.62",
                                              "50.2",     "7.1",    "433",   "9.67"};
                key('E', "E");
                for (const char* c = typed[pick(0, 7)]; *c; ++c) {
                    if (*c == '.')
                        key(key::FullStop, ".");
                    else
                        digit(*c - '0');
                }
                key(key::Enter, "Enter");
                break;
            }
            default:
                key(key::F1, "F1");  // preamp
                break;
        }
    }

    std::mt19937 rng_;
    ScriptedWindow* window_ = nullptr;
    std::string keys_;
};

struct ProgramRun {
    TestApp t;
    ProgramRun() {
        t.app.comPort = 0;
        t.radio = ScriptedRadio();
        answerLikeRadio(t.radio);
    }
};

std::string differences(const Saved& before, const Saved& after) {
    std::ostringstream out;
    if (before.bandIndex != after.bandIndex)
        out << "band " << before.bandIndex << " -> " << after.bandIndex << "\n";
    for (std::size_t i = 0; i < before.bands.size(); ++i) {
        if (before.bands[i] != after.bands[i])
            out << "band " << i + 1 << ": " << before.bands[i] << " -> " << after.bands[i] << "\n";
    }
    for (std::size_t i = 0; i < before.channels.size(); ++i) {
        if (before.channels[i] != after.channels[i])
            out << "channel " << i << ": " << before.channels[i] << " -> " << after.channels[i]
                << "\n";
    }
    if (before.file != after.file) out << "the memory files differ\n";
    return out.str();
}

TEST(RestartRoundTrip, RandomSessionsComeBackAfterARestart) {
    int sessions = 2000;
    if (const char* n = std::getenv("QUORVEL_ROUNDTRIP_SESSIONS"))
        sessions = std::max(1, std::atoi(n));
    // Where and what is written is unchanged, but the disk is not waited for: saves skip
    // the sync, and the working folders go to memory where the system offers a place.
    syncSavesToDisk(false);
    const char* previousTmp = std::getenv("TMPDIR");
    const std::string keptTmp = previousTmp ? previousTmp : "";
    std::error_code ec;
    if (std::filesystem::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0)
        ::setenv("TMPDIR", "/dev/shm", 1);
    int failures = 0;
    // How often the sessions reached the states this is about.
    int shiftLeftInSimplexBand = 0, repeaterBands = 0, storedChannels = 0;
    for (int seed = 1; seed <= sessions && failures < 3; ++seed) {
        TempWorkingDir dir;
        dir.write("quorvel.cfg", kConfigs[seed % 2]);

        ProgramRun first;
        Session session(static_cast<unsigned>(seed));
        session.build(first.t.window);
        ASSERT_EQ(runQuorvel(first.t.app), 0);
        const Saved atQuit = savedState(first.t.app, dir);

        ProgramRun second;  // started again, and quit with no key pressed
        ASSERT_EQ(runQuorvel(second.t.app), 0);
        const Saved again = savedState(second.t.app, dir);

        for (const std::string& band : atQuit.bands) {
            if (band[0] == '0' && (band[13] == '-' || band[13] == '+')) ++shiftLeftInSimplexBand;
            if (band[0] == '5') ++repeaterBands;
        }
        for (const std::string& channel : atQuit.channels) storedChannels += channel != "9" ? 1 : 0;

        const std::string diff = differences(atQuit, again);
        if (!diff.empty()) {
            ++failures;
            ADD_FAILURE() << "seed " << seed << ", keys " << session.keys() << "\n" << diff;
        }
    }
    EXPECT_GT(shiftLeftInSimplexBand, sessions / 50);
    EXPECT_GT(repeaterBands, sessions / 50);
    EXPECT_GT(storedChannels, sessions / 5);
    std::printf(
        "%d sessions: %d simplex bands with a shift left behind, %d repeater bands, %d channels\n",
        sessions, shiftLeftInSimplexBand, repeaterBands, storedChannels);
    syncSavesToDisk(true);
    if (previousTmp)
        ::setenv("TMPDIR", keptTmp.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
}

// Lines of older files start the program as their recall reads them: the 2 m line with
// the shift left behind after the repeater went off, and a repeater line cut after "B"
// (tone and preamp right after it) on general coverage.
TEST(RestartRoundTrip, OlderBandLinesStartAsTheyWereLeft) {
    struct Case {
        const char* header;
        int band;
        const char* line;
        std::vector<std::string> expected;  // in this order among the set-up's commands
    };
    const Case cases[] = {
        {"QUORVEL v3.5a 3.5a <0",
         12,
         "05A145612500B-000006009990",
         {"BS015;", "FA145612500;", "MD0B;", "OS00;"}},
        {"QUORVEL v1.0a 3.0a >0",
         14,
         "57A009670000B"
         "0121",
         {"BS011;", "FA009670000;", "MD04;", "OS02;", "CN00012;", "CT02;"}},
        {"QUORVEL v3.5b 3.6a <0",
         12,
         "55A145500000BD00000600"
         "0120",
         {"BS015;", "FA145500000;", "MD0B;", "EX0103180012;", "OS02;", "CN00012;", "CT02;"}},
    };
    for (const auto& c : cases) {
        TempWorkingDir dir;
        dir.write("quorvel.cfg", kConfigs[0]);
        std::string file = std::string(c.header) + "\r\n";
        for (int band = 1; band <= 14; ++band)
            file += (band == c.band ? c.line : "01A007100000B0071000009990") + std::string("\r\n");
        for (int i = 0; i < 100; ++i) file += "9\r\n";
        dir.write("savmem.dat", file);

        ProgramRun run;
        ASSERT_EQ(runQuorvel(run.t.app), 0);
        const std::vector<std::string> sent = run.t.radio.commands();
        std::size_t at = 0;
        for (const std::string& command : c.expected) {
            while (at < sent.size() && sent[at] != command) ++at;
            EXPECT_LT(at, sent.size()) << c.line << ": " << command << " missing or out of order";
        }
        EXPECT_EQ(run.t.app.bandIndex, c.band) << c.line;
        EXPECT_EQ(run.t.app.bandTable[static_cast<std::size_t>(c.band)].size(), 26u) << c.line;
    }
}

}  // namespace
}  // namespace quorvel::test
