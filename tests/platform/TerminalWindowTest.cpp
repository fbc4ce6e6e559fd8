// The terminal front end: key codes, the character grid, the timer, the end of input, and
// a terminal it can no longer read from.
#include <curses.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <csignal>
#include <thread>
#include <utility>
#include <vector>

#include "platform/TerminalWindow.h"

namespace quorvel {
namespace {

TEST(TerminalKeys, CursesKeysGetTheirVirtualKeyCodes) {
    const std::pair<int, int> cases[] = {
        {'a', 65},       {'Z', 90},       {'q', 81},        {'0', 48},       {'9', 57},
        {KEY_F(1), 112}, {KEY_F(3), 114}, {KEY_F(12), 123}, {KEY_F(10), 0},  {'\r', 13},
        {'\n', 13},      {KEY_ENTER, 13}, {' ', 32},        {KEY_PPAGE, 33}, {KEY_NPAGE, 34},
        {KEY_LEFT, 37},  {KEY_UP, 38},    {KEY_RIGHT, 39},  {KEY_DOWN, 40},  {KEY_IC, 45},
        {'+', 187},      {'=', 187},      {'-', 189},       {'.', 190},      {3, 17},
        {KEY_MOUSE, 0},  {0x263A, 0},
    };
    for (const auto& [key, code] : cases) {
        SCOPED_TRACE(key);
        EXPECT_EQ(virtualKeyForCurses(key), code);
    }
}

TEST(TerminalKeys, ApplicationKeypadKeysGetTheKeypadCodes) {
    const std::pair<int, int> cases[] = {{'p', 96},  {'u', 101}, {'y', 105}, {'k', 107}, {'m', 109},
                                         {'n', 110}, {'M', 13},  {'A', 0},   {'z', 0}};
    for (const auto& [final, code] : cases) {
        SCOPED_TRACE(static_cast<char>(final));
        EXPECT_EQ(virtualKeyForKeypadFinal(final), code);
    }
}

TEST(TerminalGrid, EveryRowTheProgramDrawsFitsAnEightyByTwentyFourTerminal) {
    for (int y : {10, 45, 150, 250, 380, 405}) {
        SCOPED_TRACE(y);
        EXPECT_LT(TerminalWindow::rowFor(y), TerminalWindow::kRows - 1);  // the title row
    }
    // Distinct pixel rows stay distinct rows.
    EXPECT_NE(TerminalWindow::rowFor(380), TerminalWindow::rowFor(405));
    EXPECT_NE(TerminalWindow::rowFor(10), TerminalWindow::rowFor(45));
    EXPECT_EQ(TerminalWindow::columnFor(0), 0);
    EXPECT_EQ(TerminalWindow::columnFor(949), 79);
    // The status fields keep their order and do not collide with the words they show.
    const int fieldX[] = {40, 170, 240, 310, 360, 460, 550, 620, 690, 780};
    const int shownWidth[] = {7, 3, 2, 2, 5, 5, 3, 4, 3, 9};
    for (int i = 0; i + 1 < 10; ++i)
        EXPECT_LE(TerminalWindow::columnFor(fieldX[i]) + shownWidth[i],
                  TerminalWindow::columnFor(fieldX[i + 1]))
            << "field " << i;
}

TEST(TerminalGrid, TextLandsOnTheGridAndMovesThePositionOn) {
    TerminalWindow window;  // not opened: the grid is kept, nothing is shown
    window.moveText(285, 150);
    window.printText(" 14.074000");
    window.printText("  \r\n");
    window.moveText(285, 150);
    window.printText("  7");
    const std::string row = window.rowText(TerminalWindow::rowFor(150));
    const int col = TerminalWindow::columnFor(285);
    EXPECT_EQ(row.substr(col, 12), "  7.074000  ");
    window.moveText(940, 405);
    window.printText(std::string(400, '\x01'));  // past the edge, unprintable: no harm
    window.moveText(0, 5000);
    window.printText("off the grid");
    window.moveText(INT_MAX, INT_MIN);
    window.printText("far away");
    EXPECT_EQ(window.rowText(99), "");
}

TEST(TerminalTimer, TicksAreMergedAndStopWithTheTimer) {
    TerminalWindow window;
    window.startTimer(20, 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    std::vector<std::pair<int, int>> got;
    window.waitMessages([&](int id, int param) { got.emplace_back(id, param); });
    EXPECT_EQ(got, (std::vector<std::pair<int, int>>{{msg::kTimer, 1}}));
    got.clear();
    const auto start = std::chrono::steady_clock::now();
    window.waitMessages([&](int id, int param) { got.emplace_back(id, param); });
    EXPECT_EQ(got, (std::vector<std::pair<int, int>>{{msg::kTimer, 1}}));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
}

}  // namespace
}  // namespace quorvel

namespace quorvel {
namespace {

// Runs the body with stdin replaced by the read end of a pipe whose write end the body
// gets (and may close to end the input).
template <typename Body>
void withPipedInput(Body body) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const int savedStdin = dup(STDIN_FILENO);
    dup2(fds[0], STDIN_FILENO);
    close(fds[0]);
    body(fds[1]);
    dup2(savedStdin, STDIN_FILENO);
    close(savedStdin);
}

std::vector<std::pair<int, int>> nextMessages(TerminalWindow& window) {
    std::vector<std::pair<int, int>> got;
    window.waitMessages([&](int id, int param) { got.emplace_back(id, param); });
    return got;
}

TEST(TerminalClose, EndOfInputGivesOneCloseMessage) {
    withPipedInput([](int writeEnd) {
        TerminalWindow window;
        window.open();  // not a terminal: nothing is drawn, input is still watched
        window.startTimer(30, 1);
        close(writeEnd);
        EXPECT_EQ(nextMessages(window), (std::vector<std::pair<int, int>>{{msg::kClose, 0}}));
        // Afterwards only the timer goes on: the close is not repeated.
        EXPECT_EQ(nextMessages(window), (std::vector<std::pair<int, int>>{{msg::kTimer, 1}}));
        window.close();
    });
}

TEST(TerminalClose, HangUpSignalGivesTheCloseMessage) {
    withPipedInput([](int writeEnd) {
        TerminalWindow window;
        window.open();
        raise(SIGHUP);
        EXPECT_EQ(nextMessages(window), (std::vector<std::pair<int, int>>{{msg::kClose, 0}}));
        window.close();
        close(writeEnd);
    });
}

// CPU milliseconds a terminal front end spends over one second of ticks in a process that
// has a terminal with keys waiting on it but may not read from it: the process is in a
// background group of the terminal's session and ignores the stop-on-read signal, so every
// read of the terminal fails while the terminal keeps reporting input. -1 when the setting
// could not be made.
int cpuMsWithUnreadableTerminal(int* ticks) {
    int master = -1, slave = -1;
    if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) return -1;
    int report[2];
    if (pipe(report) != 0) return -1;
    const pid_t leader = fork();
    if (leader == 0) {
        // The session leader takes the terminal as its controlling terminal and runs the
        // front end in a group of its own, in the background.
        setsid();
        ioctl(slave, TIOCSCTTY, 0);
        const pid_t frontEnd = fork();
        if (frontEnd == 0) {
            setpgid(0, 0);
            signal(SIGTTIN, SIG_IGN);
            signal(SIGTTOU, SIG_IGN);
            dup2(slave, STDIN_FILENO);
            dup2(slave, STDOUT_FILENO);
            TerminalWindow window;
            window.open();
            window.startTimer(50, 1);
            usleep(300 * 1000);  // the keys are typed meanwhile
            rusage before{};
            getrusage(RUSAGE_SELF, &before);
            int count = 0;
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(1);
            while (std::chrono::steady_clock::now() < end)
                window.waitMessages([&](int id, int) { count += id == msg::kTimer; });
            rusage after{};
            getrusage(RUSAGE_SELF, &after);
            auto ms = [](const timeval& t) { return t.tv_sec * 1000 + t.tv_usec / 1000; };
            const int result[2] = {static_cast<int>(ms(after.ru_utime) + ms(after.ru_stime) -
                                                    ms(before.ru_utime) - ms(before.ru_stime)),
                                   count};
            if (write(report[1], result, sizeof result) != sizeof result) _exit(1);
            _exit(0);
        }
        waitpid(frontEnd, nullptr, 0);
        _exit(0);
    }
    close(slave);
    close(report[1]);
    usleep(100 * 1000);
    const char keys[] = "abc";
    const bool typed = write(master, keys, 3) == 3;
    int result[2] = {-1, 0};
    const ssize_t got = read(report[0], result, sizeof result);
    close(report[0]);
    waitpid(leader, nullptr, 0);
    close(master);
    if (!typed || got != static_cast<ssize_t>(sizeof result)) return -1;
    *ticks = result[1];
    return result[0];
}

TEST(TerminalInput, ATerminalThatCannotBeReadDoesNotMakeTheLoopSpin) {
    int ticks = 0;
    const int cpuMs = cpuMsWithUnreadableTerminal(&ticks);
    ASSERT_GE(cpuMs, 0) << "could not set up the terminal";
    EXPECT_GE(ticks, 10);  // the timer goes on: the program keeps polling the radio
    EXPECT_LT(cpuMs, 400) << ticks << " ticks";  // a spinning loop takes the whole second
}

}  // namespace
}  // namespace quorvel
