// The real clock: local time, a monotonic clock and sleeping.
#pragma once

#include "core/Clock.h"

namespace quorvel {

class SystemClock : public Clock {
public:
    LocalDateTime now() override;
    int64_t monotonicMs() override;
    void sleepMs(int ms) override;
};

}  // namespace quorvel
