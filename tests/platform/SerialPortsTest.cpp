// The serial layer over a real pseudo-terminal pair: bytes both ways, waiting-byte
// counts, the line format, and port numbers outside the table.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <thread>

#include "platform/PosixSerialPorts.h"

namespace quorvel {
namespace {

// A pseudo-terminal whose device is linked as COMn in a temporary folder; the test plays
// the radio on the master side.
struct PtyPort : ::testing::Test {
    std::filesystem::path folder;
    int master = -1, slave = -1;

    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("quorvel-serial-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        char name[256];
        ASSERT_EQ(::openpty(&master, &slave, name, nullptr, nullptr), 0);
        termios raw{};
        ::tcgetattr(master, &raw);
        ::cfmakeraw(&raw);
        ::tcsetattr(master, TCSANOW, &raw);
        std::filesystem::create_symlink(name, folder / "COM5");
        std::filesystem::create_symlink(name, folder / "COM12");
    }
    void TearDown() override {
        if (master >= 0) ::close(master);
        if (slave >= 0) ::close(slave);
        std::filesystem::remove_all(folder);
    }
    // Waits until the port has at least `count` bytes waiting.
    int waitFor(PosixSerialPorts& ports, int port, int count) {
        for (int i = 0; i < 200; ++i) {
            int pending = ports.countPending(port);
            if (pending >= count) return pending;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return ports.countPending(port);
    }
};

TEST_F(PtyPort, BytesTravelBothWays) {
    PosixSerialPorts ports(folder.string());
    ASSERT_EQ(ports.openPort(5, 38400), 1);
    ports.setReadTimeouts(5, -1);
    ports.setPortFormat(5, 8, 0, 2);

    EXPECT_EQ(ports.writePort(5, "FA;", 3), 3);
    char got[16] = {};
    ASSERT_EQ(::read(master, got, sizeof got), 3);
    EXPECT_EQ(std::string(got, 3), "FA;");

    const std::string reply = "FA014074000;";
    ASSERT_EQ(::write(master, reply.data(), reply.size()), static_cast<ssize_t>(reply.size()));
    EXPECT_EQ(waitFor(ports, 5, 12), 12);
    char buffer[8];
    EXPECT_EQ(ports.readPort(5, buffer, 8), 8);  // at most what was asked
    EXPECT_EQ(ports.countPending(5), 4);
    EXPECT_EQ(ports.readPort(5, buffer, 8), 4);
    EXPECT_EQ(ports.readPort(5, buffer, 8), 0);  // nothing waiting: returns at once
}

TEST_F(PtyPort, LineIsRawEightDataBitsNoParityTwoStopBits) {
    PosixSerialPorts ports(folder.string());
    ASSERT_EQ(ports.openPort(12, 9600), 1);
    ports.setReadTimeouts(12, -1);
    ports.setPortFormat(12, 8, 0, 2);
    termios tio{};
    ASSERT_EQ(::tcgetattr(ports.descriptor(12), &tio), 0);
    EXPECT_EQ(tio.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_FALSE(tio.c_cflag & PARENB);
    EXPECT_TRUE(tio.c_cflag & CSTOPB);
    EXPECT_EQ(::cfgetospeed(&tio), static_cast<speed_t>(B9600));
    EXPECT_FALSE(tio.c_lflag & ICANON);
    EXPECT_FALSE(tio.c_lflag & ECHO);
    EXPECT_EQ(tio.c_cc[VMIN], 0);
    EXPECT_EQ(tio.c_cc[VTIME], 0);

    ports.setPortFormat(12, 8, 0, 1);
    ::tcgetattr(ports.descriptor(12), &tio);
    EXPECT_FALSE(tio.c_cflag & CSTOPB);
}

TEST_F(PtyPort, NumbersOutsideTheTableAndMissingDevicesDoNothing) {
    PosixSerialPorts ports(folder.string());
    for (int n : {0, 257, 300, -1}) {
        EXPECT_EQ(ports.openPort(n, 38400), 0) << n;
        EXPECT_EQ(ports.writePort(n, "ID;", 3), 0);
        EXPECT_EQ(ports.countPending(n), 0);
        char b[4];
        EXPECT_EQ(ports.readPort(n, b, 4), 0);
        ports.closePort(n);
    }
    EXPECT_EQ(ports.openPort(7, 38400), 0);  // no COM7 in the folder
    EXPECT_EQ(ports.writePort(7, "ID;", 3), 0);
    EXPECT_EQ(ports.openPort(5, 12345), 0);  // a speed the line cannot run at
}

TEST_F(PtyPort, AFailedOpenSaysWhy) {
    // Entries that cannot be a radio's port, each as an operator may leave one.
    std::filesystem::create_symlink(folder / "nothing-here", folder / "COM7");
    {
        std::FILE* f = std::fopen((folder / "COM8").c_str(), "w");
        std::fclose(f);
    }
    std::filesystem::create_directory(folder / "COM9");
    struct Case {
        int port;
        int speed;
        PortProblem problem;
    };
    // clang-format off
    const Case cases[] = {
        {5, 38400, PortProblem::None},
        {6, 38400, PortProblem::Missing},           // no entry at all
        {7, 38400, PortProblem::Dangling},          // a link to nothing
        {8, 38400, PortProblem::NotSerial},         // a plain file
        {9, 38400, PortProblem::NotSerial},         // a folder
        {5, 12345, PortProblem::SpeedUnavailable},  // no such line speed
    };
    // clang-format on
    PosixSerialPorts ports(folder.string());
    for (const Case& c : cases) {
        ports.openPort(c.port, c.speed);
        const PortStatus status = ports.openStatus(c.port);
        EXPECT_EQ(status.problem, c.problem) << c.port << " at " << c.speed;
        EXPECT_EQ(status.detail.empty(), c.problem == PortProblem::None) << c.port;
        ports.closePort(c.port);
    }
    EXPECT_EQ(ports.openStatus(7).device, (folder / "nothing-here").string());
    // The device a link leads to is named, not the link.
    ports.openPort(5, 38400);
    EXPECT_EQ(ports.openStatus(5).device.rfind("/dev/pts/", 0), 0u) << ports.openStatus(5).device;
}

TEST_F(PtyPort, ClosedPortStopsSendingAndReading) {
    PosixSerialPorts ports(folder.string());
    ASSERT_EQ(ports.openPort(5, 38400), 1);
    ports.closePort(5);
    EXPECT_EQ(ports.writePort(5, "ID;", 3), 0);
    ASSERT_EQ(::write(master, "ID0840;", 7), 7);
    EXPECT_EQ(ports.countPending(5), 0);
}

TEST_F(PtyPort, WriteToAFullDeviceGivesUpInsteadOfHanging) {
    PosixSerialPorts ports(folder.string());
    ASSERT_EQ(ports.openPort(5, 38400), 1);
    ports.setReadTimeouts(5, -1);
    const std::string block(4096, 'x');
    // Nobody reads the master side: the pseudo-terminal's buffer fills up, and a write
    // then returns with what it could hand over.
    bool cutShort = false;
    for (int i = 0; i < 256 && !cutShort; ++i)
        cutShort = ports.writePort(5, block.data(), static_cast<int>(block.size())) < 4096;
    EXPECT_TRUE(cutShort);
}

TEST_F(PtyPort, VanishedDeviceIsOpenedAgainWithTheSameSettingsWhenItComesBack) {
    PosixSerialPorts ports(folder.string());
    ASSERT_EQ(ports.openPort(5, 19200), 1);
    ports.setReadTimeouts(5, -1);
    ports.setPortFormat(5, 8, 0, 2);

    // The radio goes away: its end of the line closes and the link disappears.
    ::close(master);
    ::close(slave);
    master = slave = -1;
    std::filesystem::remove(folder / "COM5");
    EXPECT_EQ(ports.countPending(5), 0);
    EXPECT_TRUE(ports.isLost(5));
    EXPECT_EQ(ports.writePort(5, "FA;", 3), 0);

    // It comes back as a new device under the same name.
    char name[256];
    ASSERT_EQ(::openpty(&master, &slave, name, nullptr, nullptr), 0);
    termios raw{};
    ::tcgetattr(master, &raw);
    ::cfmakeraw(&raw);
    ::tcsetattr(master, TCSANOW, &raw);
    std::filesystem::create_symlink(name, folder / "COM5");
    for (int i = 0; i < 100 && ports.isLost(5); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ports.countPending(5);
    }
    ASSERT_FALSE(ports.isLost(5));
    EXPECT_EQ(ports.writePort(5, "FA;", 3), 3);
    char got[8] = {};
    ASSERT_EQ(::read(master, got, sizeof got), 3);
    EXPECT_EQ(std::string(got, 3), "FA;");

    termios tio{};
    ASSERT_EQ(::tcgetattr(ports.descriptor(5), &tio), 0);
    EXPECT_EQ(::cfgetospeed(&tio), static_cast<speed_t>(B19200));
    EXPECT_TRUE(tio.c_cflag & CSTOPB);
    EXPECT_EQ(tio.c_cc[VTIME], 0);
}

TEST_F(PtyPort, PortClosedByTheProgramIsNotReopened) {
    PosixSerialPorts ports(folder.string());
    ASSERT_EQ(ports.openPort(5, 38400), 1);
    ports.closePort(5);
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    EXPECT_EQ(ports.writePort(5, "ID;", 3), 0);
    EXPECT_FALSE(ports.isLost(5));
}

}  // namespace
}  // namespace quorvel
