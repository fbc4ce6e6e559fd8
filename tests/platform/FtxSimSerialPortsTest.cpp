// The program's own serial layer against the simulated radio over a pseudo-terminal: the
// open sequence, a query and its reply, and closing and opening the port again.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/PlatformTestSupport.h"
#include "platform/PosixSerialPorts.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace quorvel {
namespace {

using platformtest::simulatorBinary;

// Each test gets its own temporary folder and its own simulator process, which links a
// pseudo-terminal there as COM3. Both are torn down after the test.
class FtxSimSerialPorts : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(simulatorBinary())) << simulatorBinary();
        // mkdtemp rewrites the XXXXXX in place, so the pattern has to be a writable array.
        char pattern[] = "/tmp/quorvel-sim-ports-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        const std::string binary = simulatorBinary(), link = dir_ / "COM3", log = dir_ / "sim.log",
                          times = dir_ / "sim.times";
        pid_ = fork();
        ASSERT_GE(pid_, 0);
        // In the child: if exec fails, _exit(127) ends it without running the parent's test code
        // or destructors.
        if (pid_ == 0) {
            execl(binary.c_str(), binary.c_str(), "--link", link.c_str(), "--log", log.c_str(),
                  "--times-log", times.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        // The simulator creates the link after it starts, so this waits up to 5 s (500 × 10 ms)
        // before giving up.
        for (int i = 0; i < 500 && !fs::is_symlink(link); ++i) std::this_thread::sleep_for(10ms);
        ASSERT_TRUE(fs::is_symlink(link));
    }

    void TearDown() override {
        if (pid_ > 0) {
            // The simulator is stopped and reaped before its folder is removed.
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        fs::remove_all(dir_);
    }

    // The program's open sequence: close, open, non-blocking reads, 8N2.
    void openRadio(PosixSerialPorts& ports) {
        // Closing first lets the same sequence serve a reopen after an earlier close.
        ports.closePort(3);
        ASSERT_EQ(ports.openPort(3, 38400), 1);
        ports.setReadTimeouts(3, -1);
        ports.setPortFormat(3, 8, 0, 2);
    }

    std::string query(PosixSerialPorts& ports, const std::string& command,
                      std::size_t replyLength) {
        EXPECT_EQ(ports.writePort(3, command.data(), static_cast<int>(command.size())),
                  static_cast<int>(command.size()));
        // Polls up to 2 s for the whole reply. A negative read result becomes an empty string
        // through std::max.
        for (int i = 0; i < 200 && ports.countPending(3) < static_cast<int>(replyLength); ++i)
            std::this_thread::sleep_for(10ms);
        char buffer[256];
        const int n = ports.readPort(3, buffer, 255);
        return std::string(buffer, static_cast<std::size_t>(std::max(n, 0)));
    }

    fs::path dir_;
    pid_t pid_ = -1;
};

TEST_F(FtxSimSerialPorts, QueriesAnswerAndThePortOpensAgain) {
    // Built on the temporary folder, where the simulator's link is named COM3.
    PosixSerialPorts ports(dir_.string());
    openRadio(ports);
    EXPECT_EQ(query(ports, "ID;", 7), "ID0840;");
    // A set and a query in one write: only the query produces a reply.
    EXPECT_EQ(query(ports, "FA007074000;FA;", 12), "FA007074000;");

    ports.closePort(3);
    // Closing leaves nothing pending on port 3.
    EXPECT_EQ(ports.countPending(3), 0);
    std::this_thread::sleep_for(50ms);
    openRadio(ports);
    EXPECT_EQ(query(ports, "FA;", 12), "FA007074000;");

    std::ifstream log(dir_ / "sim.log");
    std::string all, line;
    while (std::getline(log, line)) all += line + "\n";
    // The simulator logs one command per line in arrival order, across the close and the reopen.
    EXPECT_EQ(all, "ID;\nFA007074000;\nFA;\nFA;\n");
}

// The timed log (for measuring poll rates): each command after the wall-clock time it
// arrived, in seconds to the microsecond, in order.
TEST_F(FtxSimSerialPorts, TheTimedLogStampsEachCommandAsItArrives) {
    // Wall-clock seconds since the epoch as a double, the same kind of time that the timed log
    // records.
    const auto seconds = [] {
        return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    };
    PosixSerialPorts ports(dir_.string());
    openRadio(ports);
    const double before = seconds();
    EXPECT_EQ(query(ports, "ID;", 7), "ID0840;");
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(query(ports, "SM0;", 7).substr(0, 3), "SM0");
    const double after = seconds();

    std::ifstream timed(dir_ / "sim.times");
    double first = 0, second = 0;
    std::string firstCommand, secondCommand, rest;
    ASSERT_TRUE(timed >> first >> firstCommand >> second >> secondCommand);
    // Exactly two entries: nothing beyond the two commands was logged.
    EXPECT_FALSE(timed >> rest);
    EXPECT_EQ(firstCommand, "ID;");
    EXPECT_EQ(secondCommand, "SM0;");
    // A 1 ms margin on each side allows for the log's microsecond rounding.
    EXPECT_GE(first, before - 0.001);
    EXPECT_LE(second, after + 0.001);
    EXPECT_GE(second - first, 0.19);  // the pause between them is in the times
}

}  // namespace
}  // namespace quorvel
