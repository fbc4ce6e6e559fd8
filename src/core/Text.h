// Text and number primitives that every command, reply, clip name and file line is built
// with. Their edge behaviour is part of the program's contract: a number turned into text
// has a leading blank, a substring past the end is clipped, text variables hold at most
// 254 characters (the radio reply buffer 255).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quorvel {

// A text variable that never holds more than Max characters: assigning or appending
// longer text keeps the first Max characters.
template <std::size_t Max>
class BoundedText {
public:
    static constexpr std::size_t capacity = Max;

    BoundedText() = default;
    BoundedText(const char* s) { assign(std::string_view(s)); }
    BoundedText(std::string_view s) { assign(s); }
    BoundedText(const std::string& s) { assign(s); }
    template <std::size_t M>
    BoundedText(const BoundedText<M>& other) {
        assign(other.str());
    }

    BoundedText& operator=(std::string_view s) {
        assign(s);
        return *this;
    }
    BoundedText& operator=(const std::string& s) {
        assign(s);
        return *this;
    }
    BoundedText& operator=(const char* s) {
        assign(std::string_view(s));
        return *this;
    }
    template <std::size_t M>
    BoundedText& operator=(const BoundedText<M>& other) {
        assign(other.str());
        return *this;
    }

    BoundedText& operator+=(std::string_view s) {
        if (text_.size() < Max) text_.append(s.substr(0, Max - text_.size()));
        return *this;
    }
    BoundedText& operator+=(char c) { return *this += std::string_view(&c, 1); }

    const std::string& str() const { return text_; }
    operator const std::string&() const { return text_; }
    operator std::string_view() const { return text_; }
    const char* c_str() const { return text_.c_str(); }
    std::size_t size() const { return text_.size(); }
    bool empty() const { return text_.empty(); }
    char operator[](std::size_t i) const { return text_[i]; }
    void clear() { text_.clear(); }

    friend bool operator==(const BoundedText& a, std::string_view b) { return a.text_ == b; }
    friend bool operator==(const BoundedText& a, const char* b) { return a.text_ == b; }
    template <std::size_t M>
    friend bool operator==(const BoundedText& a, const BoundedText<M>& b) {
        return a.str() == b.str();
    }
    friend std::string operator+(const BoundedText& a, std::string_view b) {
        return a.text_ + std::string(b);
    }
    friend std::string operator+(std::string_view a, const BoundedText& b) {
        return std::string(a) + b.text_;
    }
    friend std::string operator+(const char* a, const BoundedText& b) {
        return std::string(a) + b.text_;
    }
    template <std::size_t M>
    friend std::string operator+(const BoundedText& a, const BoundedText<M>& b) {
        return a.str() + b.str();
    }

private:
    void assign(std::string_view s) { text_.assign(s.substr(0, Max)); }
    std::string text_;
};

using Text = BoundedText<254>;       // every text field of the state record
using ReplyText = BoundedText<255>;  // the radio reply buffer and the debug line

// Substring operations with 1-based positions, clipped instead of failing.
std::string left(std::string_view s, int n);
std::string mid(std::string_view s, int start, int n = -1);
std::string right(std::string_view s, int n);
int instr(std::string_view s, std::string_view sub, int start = 1);
inline int len(std::string_view s) {
    return static_cast<int>(s.size());
}
std::string chr(int code);
std::string spaces(int n);

template <typename... Parts>
std::string concat(const Parts&... parts) {
    std::string out;
    ((out += std::string_view(parts)), ...);
    return out;
}

// Leading blanks and tabs skipped, optional "-", digits, optional "." and fraction;
// stops at the first other character; no digits give 0.
double val(std::string_view s);

// " %d" for whole values, " %.2f" otherwise: always a leading blank.
std::string str(double x);

// A real value stored in a whole-number field: nearest, halves to the even neighbour.
int32_t toWhole(double x);
// The whole part of a real value, the fraction dropped towards zero.
int32_t wholePart(double x);

// A whole number as exactly `width` decimal digits with leading zeros (the last `width`
// digits of a longer number), as CAT parameters are written.
std::string digits(long long value, int width);

// Every character a decimal digit, and at least one.
bool allDigits(std::string_view text);
// Exactly `width` characters, every one a decimal digit (a fixed-width field of a reply
// or a record).
bool isDigits(std::string_view text, std::size_t width);
// The text from its first character that is not "0"; empty when every one is.
std::string withoutLeadingZeros(std::string_view text);

// The pseudo-random generator of the program: a linear congruential generator seeded on
// first use from the millisecond tick count.
double random(double lo, double hi);
double random(double lo);
void seedRandom(uint32_t seed);

}  // namespace quorvel
