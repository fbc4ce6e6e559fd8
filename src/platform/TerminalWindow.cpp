// The ncurses front end of the main window.
#include "platform/TerminalWindow.h"

#include <curses.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>

#include "platform/CloseSignals.h"
#include "platform/SdlWindow.h"

namespace quorvel {
namespace {

constexpr int kGridWidth = 256;          // retained columns; wider terminals show more of a row
constexpr int kFarAway = 1 << 20;        // positions are clamped well off the grid, never overflow
constexpr int kUnreadInputRetryMs = 50;  // how often input nothing could read is tried again

}  // namespace

int virtualKeyForCurses(int key) {
    if (key >= 'a' && key <= 'z') return key - 'a' + 'A';
    if (key >= 'A' && key <= 'Z') return key;
    if (key >= '0' && key <= '9') return key;
    if (key >= KEY_F(1) && key <= KEY_F(12)) {
        const int n = key - KEY_F(0);
        return n == 10 ? 0 : 111 + n;  // F10 belongs to the window system
    }
    switch (key) {
        case '\n':
        case '\r':
        case KEY_ENTER:
            return 13;
        case ' ':
            return 32;
        case '\t':
            return 9;
        case KEY_BACKSPACE:
        case 127:
        case 8:
            return 8;
        case 27:
            return 27;
        case KEY_PPAGE:
            return 33;
        case KEY_NPAGE:
            return 34;
        case KEY_END:
            return 35;
        case KEY_HOME:
            return 36;
        case KEY_LEFT:
            return 37;
        case KEY_UP:
            return 38;
        case KEY_RIGHT:
            return 39;
        case KEY_DOWN:
            return 40;
        case KEY_IC:
            return 45;
        // The keypad's corner and centre keys as the terminal names them (Num Lock off).
        case KEY_A1:
            return 36;
        case KEY_A3:
            return 33;
        case KEY_B2:
            return 12;
        case KEY_C1:
            return 35;
        case KEY_C3:
            return 34;
        case KEY_DC:
            return 46;
        case '+':
        case '=':
            return 187;
        case '-':
            return 189;
        case '.':
            return 190;
        case ',':
            return 188;
        case ';':
            return 186;
        case '/':
            return 191;
        case '`':
            return 192;
        case '[':
            return 219;
        case '\\':
            return 220;
        case ']':
            return 221;
        case '\'':
            return 222;
        default:
            break;
    }
    // A control letter is what the Ctrl key gives the program (its letter follows only
    // after Ctrl is let go).
    if (key >= 1 && key <= 26) return 17;
    return 0;
}

int virtualKeyForKeypadFinal(int final) {
    if (final >= 'p' && final <= 'y') return 96 + (final - 'p');
    switch (final) {
        case 'k':
            return 107;
        case 'm':
            return 109;
        case 'n':
            return 110;
        case 'M':
            return 13;
        case 'j':
            return 106;
        case 'o':
            return 111;
        default:
            return 0;
    }
}

int TerminalWindow::columnFor(int x) {
    return std::clamp(x, 0, kFarAway) * kColumns / SdlWindow::kWidth;
}

int TerminalWindow::rowFor(int y) {
    return std::clamp(y, 0, kFarAway) / 25;
}

TerminalWindow::TerminalWindow() : grid_(kRows, std::string(kGridWidth, ' ')) {}

TerminalWindow::~TerminalWindow() {
    close();
}

void TerminalWindow::open() {
    installCloseSignals({SIGHUP, SIGTERM, SIGINT});
    opened_ = true;
    if (screen_ != nullptr) return;
    if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) screen_ = newterm(nullptr, stdout, stdin);
    if (screen_ == nullptr) return;  // no terminal: text is kept but not shown
    raw();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    nodelay(stdscr, TRUE);
    set_escdelay(25);
    curs_set(0);
    repaint();
}

void TerminalWindow::close() {
    opened_ = false;
    if (screen_ == nullptr) return;
    endwin();
    delscreen(screen_);
    screen_ = nullptr;
}

void TerminalWindow::moveText(int x, int y) {
    column_ = columnFor(x);
    row_ = rowFor(y);
}

void TerminalWindow::printText(std::string_view text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
    const int start = column_;
    column_ = static_cast<int>(std::min<std::size_t>(kFarAway, column_ + text.size()));
    if (row_ < 0 || row_ >= kRows - 1 || start >= kGridWidth) return;
    std::string& line = grid_[row_];
    const int count = std::min<int>(static_cast<int>(text.size()), kGridWidth - start);
    for (int i = 0; i < count; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        line[start + i] = (c < 32 || c >= 127) ? ' ' : static_cast<char>(c);
    }
    if (screen_ == nullptr || row_ >= LINES - 1 || start >= COLS) return;
    mvaddnstr(row_, start, line.c_str() + start, std::min(count, COLS - start));
    refresh();
}

std::string TerminalWindow::rowText(int row) const {
    if (row < 0 || row >= kRows) return {};
    return grid_[row];
}

void TerminalWindow::repaint() {
    if (screen_ == nullptr) return;
    erase();
    const int rows = std::min(LINES - 1, kRows - 1);
    const int width = std::min(COLS, kGridWidth);
    for (int r = 0; r < rows; ++r) mvaddnstr(r, 0, grid_[r].c_str(), width);
    attron(A_REVERSE);
    mvaddnstr(LINES - 1, 0, SdlWindow::kTitle, COLS);
    attroff(A_REVERSE);
    refresh();
}

void TerminalWindow::startTimer(int periodMs, int timerId) {
    Timer& timer = timers_[timerId];
    timer.period = std::chrono::milliseconds(std::max(periodMs, 1));
    timer.due = std::chrono::steady_clock::now() + timer.period;
    timer.active = true;
}

void TerminalWindow::stopTimer(int timerId) {
    auto found = timers_.find(timerId);
    if (found != timers_.end()) found->second.active = false;
}

void TerminalWindow::readKeys() {
    if (screen_ == nullptr || inputClosed_) return;
    for (int key = getch(); key != ERR; key = getch()) {
        if (key == KEY_RESIZE) {
            repaint();
            continue;
        }
        int code = 0;
        if (key == 27) {
            // Escape followed at once by another key is that key pressed with Alt: a
            // system key, never a key-down. Alt+F4 closes, as it does in the window.
            // Escape, "O" and a final character is a keypad key in the terminal's
            // application keypad mode.
            const int next = getch();
            if (next == 'O') {
                const int final = getch();
                code = final == ERR ? 0 : virtualKeyForKeypadFinal(final);
                if (code == 0) continue;
            } else if (next != ERR) {
                if (next == KEY_F(4)) queueClose();
                continue;
            }
        }
        if (code == 0) code = virtualKeyForCurses(key);
        if (code == 0) continue;
        queue_.emplace_back(msg::kKeyDown, code);
        queue_.emplace_back(msg::kKeyUp, code);
    }
}

void TerminalWindow::queueClose() {
    // A hang-up arrives both as a signal and as the end of input: the program is told once.
    if (closeQueued_) return;
    closeQueued_ = true;
    queue_.emplace_back(msg::kClose, 0);
}

void TerminalWindow::collect() {
    // Hang-up and termination signals end the program the way the close box does.
    if (takeCloseSignals() > 0) queueClose();
    const TimePoint now = std::chrono::steady_clock::now();
    for (auto& [id, timer] : timers_) {
        if (!timer.active || now < timer.due) continue;
        if (!timer.queued) {
            timer.queued = true;
            queue_.emplace_back(msg::kTimer, id);
        }
        // Missed ticks are not caught up.
        timer.due += timer.period;
        if (timer.due <= now) timer.due = now + timer.period;
    }
    readKeys();
}

int TerminalWindow::waitTimeoutMs() const {
    int timeout = -1;
    const TimePoint now = std::chrono::steady_clock::now();
    for (const auto& [id, timer] : timers_) {
        if (!timer.active || timer.queued) continue;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(timer.due - now);
        const int ms = static_cast<int>(std::max<long long>(0, left.count() + 1));
        timeout = timeout < 0 ? ms : std::min(timeout, ms);
    }
    return timeout;
}

void TerminalWindow::waitMessages(const Handler& handler) {
    collect();
    // Input that is ready but that no read takes (a terminal this process may no longer
    // read from, such as one left to a background process group) is not watched again in
    // this wait, so that it cannot make the loop spin; keys are still read at each tick.
    bool inputUnread = false;
    while (queue_.empty()) {
        pollfd input{STDIN_FILENO, POLLIN, 0};
        const bool watchInput = opened_ && !inputClosed_ && !inputUnread;
        int timeout = waitTimeoutMs();
        if (inputUnread && (timeout < 0 || timeout > kUnreadInputRetryMs))
            timeout = kUnreadInputRetryMs;
        const int ready = poll(&input, watchInput ? 1 : 0, timeout);
        int waiting = 0;
        if (ready > 0 && watchInput) {
            const bool hungUp = (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
            const bool endOfInput = (input.revents & POLLIN) != 0 &&
                                    ioctl(STDIN_FILENO, FIONREAD, &waiting) == 0 && waiting == 0;
            if (hungUp || endOfInput) {
                // The terminal went away (or input ended): the program closes, once.
                inputClosed_ = true;
                queueClose();
            } else if (screen_ == nullptr) {
                // Without a terminal there are no keys to read; input is let through.
                char discard[256];
                if (read(STDIN_FILENO, discard, sizeof discard) <= 0) inputClosed_ = true;
            }
        }
        collect();
        int left = 0;
        if (waiting > 0 && queue_.empty() && ioctl(STDIN_FILENO, FIONREAD, &left) == 0 &&
            left >= waiting)
            inputUnread = true;
    }
    std::deque<std::pair<int, int>> batch;
    batch.swap(queue_);
    for (const auto& [id, param] : batch) {
        if (id == msg::kTimer) {
            auto found = timers_.find(param);
            if (found == timers_.end()) continue;
            found->second.queued = false;
            if (!found->second.active) continue;
        }
        handler(id, param);
    }
}

}  // namespace quorvel
