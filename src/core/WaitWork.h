// WaitWork.h: the work the program does while it waits. Speech is synchronous and the
// program sleeps while it waits for the radio; the clock and the clip player run this
// work every few milliseconds of such a wait, so that the programs sharing the radio are
// served meanwhile. The slot is filled at start-up by the layer that owns the work.
#pragma once

#include <functional>
#include <utility>

namespace quorvel {

class WaitWork {
public:
    // The longest stretch of a wait without the work: short enough that a client's read
    // is answered at once, long enough that an idle wait costs next to nothing.
    static constexpr int kIntervalMs = 5;

    void set(std::function<void()> work) { work_ = std::move(work); }
    bool empty() const { return !work_; }

    // Runs the work once, unless it is already running: a wait inside the work itself
    // (a clip it plays, a sleep) must not start it again.
    void run() {
        if (!work_ || running_) return;
        running_ = true;
        struct Done {
            bool& running;
            ~Done() { running = false; }
        } done{running_};
        work_();
    }
    bool running() const { return running_; }

private:
    std::function<void()> work_;
    bool running_ = false;
};

}  // namespace quorvel
