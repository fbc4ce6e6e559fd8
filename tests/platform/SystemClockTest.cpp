// The real clock's sleep with a work to do while waiting: the work runs all through the
// sleep, never inside itself, and the sleep keeps its length.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "core/WaitWork.h"
#include "platform/SystemClock.h"

namespace quorvel {
namespace {

TEST(SystemClockSleep, RunsTheWaitWorkThroughoutAndKeepsItsLength) {
    WaitWork work;
    SystemClock clock(&work);
    int runs = 0, depth = 0, deepest = 0;
    work.set([&] {
        ++runs;
        deepest = std::max(deepest, ++depth);
        // Work that takes time of its own, and waits inside itself.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        clock.sleepMs(2);
        --depth;
    });
    const int64_t start = clock.monotonicMs();
    clock.sleepMs(200);
    const int64_t took = clock.monotonicMs() - start;
    // About every 5 ms; a sleep that ran it only at its start would count one.
    EXPECT_GE(runs, 200 / WaitWork::kIntervalMs / 4);
    EXPECT_EQ(deepest, 1);
    // The work's own time comes out of the sleep rather than adding to it.
    EXPECT_GE(took, 200);
    EXPECT_LE(took, 200 + 150);
}

TEST(SystemClockSleep, WithoutWorkIsAPlainSleep) {
    WaitWork work;
    SystemClock clock(&work);
    const int64_t start = clock.monotonicMs();
    clock.sleepMs(30);
    EXPECT_GE(clock.monotonicMs() - start, 30);
    clock.sleepMs(0);
    clock.sleepMs(-5);
}

}  // namespace
}  // namespace quorvel
