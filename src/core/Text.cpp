// Text and number primitives: see Text.h for the rules they keep.
#include "core/Text.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>

namespace quorvel {

// A negative count takes nothing; a count past the end takes the whole text.
std::string left(std::string_view s, int n) {
    if (n < 0) n = 0;
    return std::string(s.substr(0, static_cast<std::size_t>(n)));
}

// Positions are 1-based: a start below 1 counts as 1, a start past the end gives empty text, and a
// negative or too-long count takes the rest, so mid("FA007", 2, 10) gives "A007".
std::string mid(std::string_view s, int start, int n) {
    if (start < 1) start = 1;
    if (static_cast<std::size_t>(start) > s.size()) return {};
    std::string_view rest = s.substr(static_cast<std::size_t>(start - 1));
    if (n < 0 || static_cast<std::size_t>(n) > rest.size()) return std::string(rest);
    return std::string(rest.substr(0, static_cast<std::size_t>(n)));
}

// A count at or past the length returns the whole text; a negative count returns nothing.
std::string right(std::string_view s, int n) {
    if (n < 0) n = 0;
    if (static_cast<std::size_t>(n) >= s.size()) return std::string(s);
    return std::string(s.substr(s.size() - static_cast<std::size_t>(n)));
}

// Returns the 1-based position of the match, or 0 when there is none, when either text is empty or
// when the start is past the end; instr("abcabc", "c", 4) gives 6.
int instr(std::string_view s, std::string_view sub, int start) {
    if (start < 1) start = 1;
    if (s.empty() || sub.empty() || static_cast<std::size_t>(start) > s.size()) return 0;
    std::size_t at = s.find(sub, static_cast<std::size_t>(start - 1));
    return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

// Only the low eight bits count: chr(321) is chr(65), "A".
std::string chr(int code) {
    return std::string(1, static_cast<char>(code & 0xFF));
}

std::string spaces(int n) {
    return std::string(n < 0 ? 0 : static_cast<std::size_t>(n), ' ');
}

// There is no "+" sign and no exponent, and the first other character ends the number: " -7.25x"
// gives -7.25.
double val(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    bool negative = false;
    if (i < s.size() && s[i] == '-') {
        negative = true;
        ++i;
    }
    double value = 0.0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        value = value * 10.0 + (s[i] - '0');
        ++i;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        double scale = 0.1;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            value += (s[i] - '0') * scale;
            scale /= 10.0;
            ++i;
        }
    }
    return negative ? -value : value;
}

// Whole values below 1e15 print without a fraction, so 7 gives " 7"; any other value, NaN and
// infinities included, takes two decimals, so 2.5 gives " 2.50".
std::string str(double x) {
    char buffer[64];
    if (std::isfinite(x) && x == std::trunc(x) && std::fabs(x) < 1e15) {
        std::snprintf(buffer, sizeof buffer, " %lld", static_cast<long long>(x));
    } else {
        std::snprintf(buffer, sizeof buffer, " %.*f", 2, x);
    }
    return buffer;
}

namespace {
// NaN becomes 0, and values outside the 32-bit range are held at its ends instead of overflowing.
int32_t clampToInt32(double x) {
    if (!(x == x)) return 0;  // NaN
    if (x >= 2147483647.0) return INT32_MAX;
    if (x <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(x);
}
}  // namespace

int32_t toWhole(double x) {
    // std::nearbyint follows the current rounding mode; in the default mode halves go to the even
    // neighbour, so 2.5 gives 2 and 3.5 gives 4.
    return clampToInt32(std::nearbyint(x));
}

int32_t wholePart(double x) {
    return clampToInt32(std::trunc(x));
}

bool allDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool isDigits(std::string_view text, std::size_t width) {
    return text.size() == width && allDigits(text);
}

// "0070" gives "70".
std::string withoutLeadingZeros(std::string_view text) {
    const std::size_t first = text.find_first_not_of('0');
    return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

// The sign is dropped, and the magnitude is negated in unsigned arithmetic so that LLONG_MIN does
// not overflow; digits(-5, 3) gives "005", digits(12345, 3) gives "345", and a width of 0 gives
// empty text.
std::string digits(long long value, int width) {
    bool negative = value < 0;
    unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(value)
                                            : static_cast<unsigned long long>(value);
    std::string text = std::to_string(magnitude);
    if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), '0');
    if (static_cast<int>(text.size()) > width) text = text.substr(text.size() - width);
    return text;
}

namespace {
// Stays empty until seedRandom or the first call to random sets it.
std::optional<uint32_t> randomState;
}

void seedRandom(uint32_t seed) {
    randomState = seed;
}

// Each call advances the generator once and takes 15 bits of its state as a fraction in [0, 1);
// when hi is not above lo the result is lo times that fraction, so random(6) lies in [0, 6).
double random(double lo, double hi) {
    if (!randomState) {
        auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::steady_clock::now().time_since_epoch())
                      .count();
        randomState = static_cast<uint32_t>(ms / 2);
    }
    *randomState = *randomState * 214013u + 2531011u;
    double fraction = static_cast<double>((*randomState >> 16) & 0x7FFF) / 32768.0;
    return hi > lo ? lo + (hi - lo) * fraction : lo * fraction;
}

double random(double lo) {
    return random(lo, lo);
}

}  // namespace quorvel
