// The real clock.
#include "platform/SystemClock.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <thread>

namespace quorvel {

LocalDateTime SystemClock::now() {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec};
}

int64_t SystemClock::monotonicMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void SystemClock::sleepMs(int ms) {
    if (ms <= 0) return;
    if (waitWork_ == nullptr || waitWork_->empty()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        return;
    }
    // The end is fixed at the start: the work's own time comes out of the wait, so the
    // program's pauses (and with them its speech) keep their length.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    const auto slice = std::chrono::milliseconds(WaitWork::kIntervalMs);
    for (;;) {
        waitWork_->run();
        const auto now = std::chrono::steady_clock::now();
        if (now >= end) return;
        std::this_thread::sleep_until(std::min(end, now + slice));
        if (std::chrono::steady_clock::now() >= end) return;
    }
}

}  // namespace quorvel
