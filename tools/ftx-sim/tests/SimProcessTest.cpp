// The real ftx-sim executable over its pseudo-terminal: the link, replies on the line,
// the command log and the control FIFO.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

class SimProcess : public ::testing::Test {
protected:
    void SetUp() override { start({}); }

    void start(std::vector<std::string> extra) {
        char pattern[] = "/tmp/ftx-sim-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        link_ = dir_ / "COM3";
        log_ = dir_ / "sim.log";
        fifo_ = dir_ / "control";
        std::vector<std::string> args = {FTX_SIM_BINARY, "--link",    link_, "--log",
                                         log_,           "--control", fifo_};
        args.insert(args.end(), extra.begin(), extra.end());
        pid_ = fork();
        ASSERT_GE(pid_, 0);
        if (pid_ == 0) {
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            int devnull = open("/dev/null", O_WRONLY);
            dup2(devnull, STDOUT_FILENO);
            execv(argv[0], argv.data());
            _exit(127);
        }
        // The FIFO is made after the link, so its presence means the simulator is serving.
        for (int i = 0; i < 500 && !fs::exists(fifo_); ++i) std::this_thread::sleep_for(10ms);
        ASSERT_TRUE(fs::is_symlink(link_));
        openLine();
    }

    void openLine() {
        fd_ = open(link_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        ASSERT_GE(fd_, 0);
    }

    void TearDown() override {
        if (fd_ >= 0) close(fd_);
        stop();
        fs::remove_all(dir_);
    }

    int stop() {
        if (pid_ <= 0) return -1;
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return status;
    }

    void send(const std::string& bytes) {
        ASSERT_EQ(write(fd_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }

    // Reads until `replies` answers (";") have arrived, or gives up after a while.
    std::string collect(std::size_t replies, std::chrono::milliseconds limit = 2000ms) {
        std::string text;
        const auto end = std::chrono::steady_clock::now() + limit;
        while (static_cast<std::size_t>(std::count(text.begin(), text.end(), ';')) < replies &&
               std::chrono::steady_clock::now() < end) {
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, 20) > 0) {
                char buffer[256];
                const ssize_t n = read(fd_, buffer, sizeof buffer);
                if (n > 0) text.append(buffer, static_cast<std::size_t>(n));
            }
        }
        return text;
    }

    std::string ask(const std::string& bytes, std::size_t replies = 1) {
        send(bytes);
        return collect(replies);
    }

    void control(const std::string& line) {
        std::ofstream(fifo_) << line << "\n";
        std::this_thread::sleep_for(50ms);  // let the simulator take it in
    }

    std::vector<std::string> logLines() {
        std::ifstream in(log_);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    fs::path dir_, link_, log_, fifo_;
    pid_t pid_ = -1;
    int fd_ = -1;
};

TEST_F(SimProcess, AnswersEveryQueryFormOnTheLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"ID;", "ID0840;"},     {"FA;", "FA\\d{9};"},
        {"FB;", "FB\\d{9};"},   {"SM0;", "SM0\\d{3};"},
        {"RM6;", "RM6\\d{3};"}, {"RM4;", "RM4\\d{3};"},
        {"PC;", "PC2\\d{3};"},  {"AG0;", "AG0\\d{3};"},
        {"AG1;", "AG1\\d{3};"}, {"GT0;", "GT0\\d;"},
        {"ML0;", "ML0\\d{3};"}, {"ML1;", "ML1\\d{3};"},
        {"PR0;", "PR0\\d;"},    {"VX;", "VX\\d;"},
        {"BI;", "BI\\d;"},      {"KS;", "KS\\d{3};"},
        {"MG;", "MG\\d{3};"},   {"PL;", "PL\\d{3};"},
        {"SQ0;", "SQ0\\d{3};"}, {"EX030704;", "EX030704\\d+;"},
        {"AI;", "AI\\d;"},      {"AC;", "AC\\d{3};"},
        {"FT;", "FT\\d;"},      {"IF;", "IF\\d{12}[+-]\\d{6}[0-9A-H]\\d{5};"},
        {"NA0;", "NA0\\d;"},    {"PS;", "PS1;"},
        {"SH0;", "SH0\\d{3};"}, {"ST;", "ST\\d;"},
        {"VS;", "VS\\d;"},
    };
    for (const auto& [query, form] : cases) {
        const std::string answer = ask(query);
        EXPECT_TRUE(std::regex_match(answer, std::regex(form))) << query << " gave " << answer;
    }
}

TEST_F(SimProcess, HandlesJoinedAndSplitWritesInOrderAndRefusesJunk) {
    EXPECT_EQ(ask("FA007074000;AG0077;FA;AG0;ID;", 3), "FA007074000;AG0077;ID0840;");
    send("F");
    send("B1455");
    EXPECT_EQ(ask("00000;FB;"), "FB145500000;");
    EXPECT_EQ(ask("XYZZY;"), "?;");
    EXPECT_EQ(ask("FA12;ID;", 2), "?;ID0840;");
    // Switched off it stays silent until switched on again.
    send("PS0;ID;");
    EXPECT_EQ(collect(1, 300ms), "");
    EXPECT_EQ(ask("PS1;ID;"), "ID0840;");
}

TEST_F(SimProcess, LogsEveryCommandAsReceived) {
    ask("ID;FA;", 2);
    ask("BOGUS;");
    send("FA014");
    send("250000;BS003;VS0;");
    ask("FA;");
    EXPECT_EQ(logLines(), (std::vector<std::string>{"ID;", "FA;", "BOGUS;", "FA014250000;",
                                                    "BS003;", "VS0;", "FA;"}));
}

TEST_F(SimProcess, ControlFifoChangesReadingsAndBehaviour) {
    control("smeter 140");
    control("swr 57");
    control("alc 45");
    control("freq 14074000");
    EXPECT_EQ(ask("SM0;RM6;RM4;FA;", 4), "SM0140;RM6057;RM4045;FA014074000;");

    control("unknown on");
    EXPECT_EQ(ask("ID;"), "?;");
    control("unknown off");

    control("silent on");
    EXPECT_EQ(collect(1, 0ms), "");
    send("ID;");
    EXPECT_EQ(collect(1, 300ms), "");
    control("silent off");

    control("garbage on");
    const std::string noisy = ask("ID;");
    EXPECT_NE(noisy, "ID0840;");
    EXPECT_NE(noisy.find("ID0840;"), std::string::npos);
    control("garbage off");

    control("split-replies on");
    send("ID;");
    // The first part arrives alone, the rest after a pause.
    std::string first;
    for (int i = 0; i < 100 && first.empty(); ++i) {
        std::this_thread::sleep_for(5ms);
        char buffer[64];
        const ssize_t n = read(fd_, buffer, sizeof buffer);
        if (n > 0) first.assign(buffer, static_cast<std::size_t>(n));
    }
    EXPECT_EQ(first, "ID0");
    EXPECT_EQ(first + collect(1), "ID0840;");
}

TEST_F(SimProcess, BurstArrivesWholeAfterTheRepliesBeforeIt) {
    send("FA007074000;ID;");
    control("burst 1000");
    std::string text;
    const auto end = std::chrono::steady_clock::now() + 2s;
    while (text.size() < 1007 && std::chrono::steady_clock::now() < end) {
        pollfd p{fd_, POLLIN, 0};
        if (poll(&p, 1, 20) > 0) {
            char buffer[512];
            const ssize_t n = read(fd_, buffer, sizeof buffer);
            if (n > 0) text.append(buffer, static_cast<std::size_t>(n));
        }
    }
    ASSERT_EQ(text.size(), 1007u);
    EXPECT_EQ(text.substr(0, 7), "ID0840;");
    EXPECT_EQ(text.substr(7, 12), "FA007074000;");
    // The line answers normally afterwards.
    EXPECT_EQ(ask("ID;"), "ID0840;");
}

TEST_F(SimProcess, SurvivesClientReopenAndRemovesLinkOnStop) {
    // A client that takes the line for exclusive use must find it free again after it
    // closed it.
    ASSERT_EQ(ioctl(fd_, TIOCEXCL), 0);
    EXPECT_EQ(ask("ID;"), "ID0840;");
    close(fd_);
    fd_ = -1;
    std::this_thread::sleep_for(50ms);
    openLine();
    int exclusive = -1;
    ASSERT_EQ(ioctl(fd_, TIOCGEXCL, &exclusive), 0);
    EXPECT_EQ(exclusive, 0);
    EXPECT_EQ(ask("ID;"), "ID0840;");
    // A reply the client left behind unread is gone when the line is opened again.
    send("FA014074000;ID;");
    close(fd_);
    std::this_thread::sleep_for(50ms);
    openLine();
    EXPECT_EQ(ask("FA;"), "FA014074000;");
    const int status = stop();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_FALSE(fs::exists(fs::symlink_status(link_)));
    EXPECT_FALSE(fs::exists(fifo_));  // made by the simulator, so removed by it
}

TEST_F(SimProcess, UnpluggedLineHangsUpAndComesBackWithItsState) {
    EXPECT_EQ(ask("FA021074000;FA;"), "FA021074000;");
    control("unplug on");
    EXPECT_FALSE(fs::exists(fs::symlink_status(link_)));
    // The client's open device has hung up: nothing more can be read from it.
    char byte;
    pollfd p{fd_, POLLIN, 0};
    ASSERT_EQ(poll(&p, 1, 1000), 1);
    EXPECT_TRUE(p.revents & POLLHUP);
    EXPECT_LE(read(fd_, &byte, 1), 0);
    close(fd_);
    fd_ = -1;

    control("unplug off");
    ASSERT_TRUE(fs::is_symlink(link_));
    openLine();
    EXPECT_EQ(ask("FA;"), "FA021074000;");
}

TEST_F(SimProcess, OptionsSetIdPowerRangeAndReplyDelay) {
    close(fd_);
    fd_ = -1;
    stop();
    fs::remove_all(dir_);
    start({"--id", "0670", "--head", "10", "--reply-delay", "150"});
    const auto begin = std::chrono::steady_clock::now();
    EXPECT_EQ(ask("ID;"), "ID0670;");
    EXPECT_GE(std::chrono::steady_clock::now() - begin, 140ms);
    EXPECT_EQ(ask("PC;"), "PC1010;");
}

}  // namespace

namespace {

// By default the radio answers after about 20 ms, its bytes paced at the line's speed: a
// burst of 1000 bytes takes about a quarter of a second at 38400 baud. Pacing off, it
// comes at once.
TEST_F(SimProcess, RepliesComeAfterADelayAndAtTheLinesSpeed) {
    auto begin = std::chrono::steady_clock::now();
    EXPECT_EQ(ask("ID;"), "ID0840;");
    EXPECT_GE(std::chrono::steady_clock::now() - begin, 18ms);

    const auto burstTime = [this]() {
        control("burst 1000");
        const auto start = std::chrono::steady_clock::now();
        std::string text;
        while (text.size() < 1000 && std::chrono::steady_clock::now() < start + 3s) {
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, 5) > 0) {
                char buffer[512];
                const ssize_t n = read(fd_, buffer, sizeof buffer);
                if (n > 0) text.append(buffer, static_cast<std::size_t>(n));
            }
        }
        EXPECT_EQ(text.size(), 1000u);
        return std::chrono::steady_clock::now() - start;
    };
    // 1000 bytes of ten bits at 38400 baud: 260 ms. The control line's own pause of 50 ms
    // is part of the measured time, so the bound is what is left of the line time.
    EXPECT_GE(burstTime(), 200ms);

    close(fd_);
    fd_ = -1;
    stop();
    fs::remove_all(dir_);
    start({"--line-speed", "0", "--reply-delay", "0"});
    EXPECT_LT(burstTime(), 200ms);
}

// Under auto information the radio reports a frequency changed on it by hand, unasked.
TEST_F(SimProcess, AutoInformationSendsUnsolicitedLines) {
    send("AI1;");
    control("freq 7050000");
    EXPECT_EQ(collect(1), "FA007050000;");
    send("MD03;");
    EXPECT_EQ(collect(1), "MD03;");
    send("AI0;");
    control("freq 7060000");
    EXPECT_EQ(collect(1, 300ms), "");
}

}  // namespace

namespace {

// The refusals log holds exactly the commands answered "?;".
TEST_F(SimProcess, RefusalsLogListsTheRefusedCommands) {
    close(fd_);
    fd_ = -1;
    stop();
    fs::remove_all(dir_);
    const fs::path refusals =
        fs::temp_directory_path() / ("ftx-sim-refusals-" + std::to_string(getpid()));
    start({"--refusals-log", refusals.string()});
    EXPECT_EQ(ask("CO00001;CO000001;BS015;ID;", 3), "?;?;ID0840;");
    std::ifstream in(refusals);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"CO00001", "BS015"}));
    fs::remove(refusals);
}

}  // namespace

namespace {

// With a CAT rate set, the radio understands only a line set to that speed; at any other
// speed it answers nothing, and a ";" sent first at the right speed clears what the wrong
// speed left half-received.
TEST_F(SimProcess, CatRateAnswersOnlyAtThatSpeed) {
    close(fd_);
    fd_ = -1;
    stop();
    fs::remove_all(dir_);
    start({"--cat-rate", "4800"});
    const auto setSpeed = [&](speed_t code) {
        termios tio{};
        ASSERT_EQ(tcgetattr(fd_, &tio), 0);
        cfmakeraw(&tio);
        cfsetispeed(&tio, code);
        cfsetospeed(&tio, code);
        ASSERT_EQ(tcsetattr(fd_, TCSANOW, &tio), 0);
    };
    for (speed_t wrong : {B38400, B9600, B115200}) {
        setSpeed(wrong);
        send("ID;");
        EXPECT_EQ(collect(1, 300ms), "") << wrong;
    }
    setSpeed(B4800);
    EXPECT_EQ(ask(";ID;", 2), "?;ID0840;");
}

}  // namespace
