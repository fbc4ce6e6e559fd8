// The main window as the program sees it: text at pixel positions, a timer, and a queue
// of messages (close, timer tick, key down, key up) delivered by waitMessages.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace quorvel {

namespace msg {
constexpr int kClose = 32770;
constexpr int kTimer = 275;
constexpr int kKeyDown = 256;
constexpr int kKeyUp = 257;
}  // namespace msg

// The program's timers, by their id in a timer message.
namespace timer {
// The poll cycle's tick, and the one the radio search's wait keeps the messages coming by.
constexpr int kPoll = 1, kPollPeriodMs = 50;
// The shared radio line between poll ticks: answers to whoever asked, the relay's and
// rig-server clients' next commands out as soon as the radio has settled the last.
constexpr int kSharedLine = 2, kSharedLinePeriodMs = 10;
}  // namespace timer

class Window {
public:
    using Handler = std::function<void(int msgId, int msgParam)>;

    virtual ~Window() = default;
    // Opens the window (title, position and size are fixed by the front end).
    virtual void open() = 0;
    virtual void close() = 0;
    virtual void setFont(const std::string& face, int points, int weight) = 0;
    virtual void moveText(int x, int y) = 0;
    // Draws the text at the current position and leaves the position after it; a CR LF
    // at the end is not drawn.
    virtual void printText(std::string_view text) = 0;
    virtual void startTimer(int periodMs, int timerId) = 0;
    virtual void stopTimer(int timerId) = 0;
    // Waits until at least one message is queued, then hands every queued message to the
    // handler in arrival order.
    virtual void waitMessages(const Handler& handler) = 0;
};

}  // namespace quorvel
