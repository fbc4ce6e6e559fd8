// Local date and time for the debug log header, a monotonic clock, and sleeping.
#pragma once

#include <cstdint>

namespace quorvel {

struct LocalDateTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual LocalDateTime now() = 0;
    // Milliseconds on a monotonic clock.
    virtual int64_t monotonicMs() = 0;
    virtual void sleepMs(int ms) = 0;
};

}  // namespace quorvel

#include <string>
#include <string_view>

namespace quorvel {

// The date by a picture of "dd", "MM" and "yyyy" fields ("dd-MM-yyyy"); with an empty
// picture "%02d-%02d-%04d" filled with month, day and year.
std::string dateText(const LocalDateTime& when, std::string_view picture = {});
// "%02d:%02d:%02d": hours, minutes, seconds.
std::string timeText(const LocalDateTime& when);

}  // namespace quorvel
