// The main window as a text terminal (ncurses), used when no graphical display can be
// opened: the same messages, the text rows placed on a character grid.
//
// Grid: column = x * 80 / 950 and row = y / 25, so the 950 x 500 pixel client area maps
// onto 80 columns and 20 rows and every row the program draws (y = 10, 45, 150, 250, 380,
// 405 give rows 0, 1, 6, 10, 15, 16) is visible in an 80 x 24 terminal. A character takes
// one column; text that runs past the right edge is cut there. The bottom row shows the
// window title.
#pragma once

#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Window.h"

struct screen;

namespace quorvel {

// The virtual-key code of a key as curses reports it; 0 when the key is not passed on
// (F10 and keys the program has no code for).
int virtualKeyForCurses(int key);

// The virtual-key code of a keypad key sent in application keypad mode as Escape, "O" and
// this final character ("p" to "y" the digits, "k" plus, "m" minus, "n" point, "M" Enter);
// 0 for any other final character.
int virtualKeyForKeypadFinal(int final);

class TerminalWindow : public Window {
public:
    static constexpr int kColumns = 80;
    static constexpr int kRows = 24;
    static int columnFor(int x);
    static int rowFor(int y);

    TerminalWindow();
    ~TerminalWindow() override;

    void open() override;
    void close() override;
    void setFont(const std::string&, int, int) override {}
    void moveText(int x, int y) override;
    void printText(std::string_view text) override;
    void startTimer(int periodMs, int timerId) override;
    void stopTimer(int timerId) override;
    void waitMessages(const Handler& handler) override;

    // The retained text of a grid row (what the screen is repainted from).
    std::string rowText(int row) const;

private:
    using TimePoint = std::chrono::steady_clock::time_point;
    struct Timer {
        std::chrono::milliseconds period{50};
        TimePoint due;
        bool active = false;
        bool queued = false;
    };

    void queueClose();

    void collect();
    void readKeys();
    void repaint();
    int waitTimeoutMs() const;

    struct screen* screen_ = nullptr;
    bool opened_ = false;
    bool inputClosed_ = false;
    bool closeQueued_ = false;
    int column_ = 0, row_ = 0;
    std::vector<std::string> grid_;
    std::map<int, Timer> timers_;
    std::deque<std::pair<int, int>> queue_;
};

}  // namespace quorvel
