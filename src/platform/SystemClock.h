// The real clock: local time, a monotonic clock and sleeping.
#pragma once

#include "core/Clock.h"
#include "core/WaitWork.h"

namespace quorvel {

class SystemClock : public Clock {
public:
    // With a work to do while waiting, a sleep runs it every WaitWork::kIntervalMs and
    // still ends when it is due.
    explicit SystemClock(WaitWork* waitWork = nullptr) : waitWork_(waitWork) {}

    LocalDateTime now() override;
    int64_t monotonicMs() override;
    void sleepMs(int ms) override;

private:
    WaitWork* waitWork_;
};

}  // namespace quorvel
