// Counting termination signals for the main window.
#include "platform/CloseSignals.h"

#include <atomic>
#include <csignal>

namespace quorvel {
namespace {

// Running total of signals delivered; only the handler adds to it, so it never goes down.
std::atomic<int> gArrived{0};
static_assert(std::atomic<int>::is_always_lock_free, "used from a signal handler");
// How much of that total has already been reported; touched only outside the handler, so a plain
// int is enough.
int gTaken = 0;

extern "C" void onCloseSignal(int) {
    gArrived.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

void installCloseSignals(std::initializer_list<int> signals) {
    struct sigaction action {};
    action.sa_handler = onCloseSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    for (int sig : signals) sigaction(sig, &action, nullptr);
}

int takeCloseSignals() {
    const int arrived = gArrived.load(std::memory_order_relaxed);
    // With 5 arrived and 3 taken before, the call returns 2 and the next one 0 unless more arrive.
    const int count = arrived - gTaken;
    gTaken = arrived;
    return count;
}

}  // namespace quorvel
