// The rhythm of a repeating timer: each tick falls due one period after the previous one
// was due, not one period after it was served, so lateness in serving does not add up.
#pragma once

#include <cstdint>

namespace quorvel {

// A tick served at `now` (milliseconds): moves `due` on to the next tick and returns the
// wait until it, always at least 1. A timer more than a period behind does not catch up
// with a burst of ticks; its rhythm starts again from now.
inline uint32_t nextTickWait(uint64_t& due, uint32_t period, uint64_t now) {
    due += period;
    if (due <= now) due = now + period;
    return static_cast<uint32_t>(due - now);
}

}  // namespace quorvel
