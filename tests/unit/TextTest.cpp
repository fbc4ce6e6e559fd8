// The text and number primitives, whose edge behaviour commands and replies rely on.
#include <gtest/gtest.h>

#include "core/Text.h"

namespace quorvel {
namespace {

// mid counts from 1. Out-of-range starts and counts are clamped instead of failing, and left,
// right and spaces return empty text for negative lengths.
TEST(Substrings, ClipInsteadOfFailing) {
    EXPECT_EQ(mid("FA001000000", 3, 9), "001000000");
    EXPECT_EQ(mid("FA", 3, 9), "");
    EXPECT_EQ(mid("FA014", 0, 2), "FA");    // start below 1 counts as 1
    EXPECT_EQ(mid("FA014", 3, -1), "014");  // negative count: to the end
    EXPECT_EQ(mid("FA014", 3, 50), "014");  // past the end: to the end
    EXPECT_EQ(mid("FA014", 3), "014");
    EXPECT_EQ(right("5", 2), "5");
    EXPECT_EQ(right("COM12", 2), "12");
    EXPECT_EQ(right("abc", -1), "");
    EXPECT_EQ(left("", 3), "");
    EXPECT_EQ(left("abc", -2), "");
    EXPECT_EQ(left("abc", 9), "abc");
    EXPECT_EQ(spaces(3), "   ");
    EXPECT_EQ(spaces(-3), "");
    EXPECT_EQ(chr(65), "A");
    // Codes above 127 become the single byte of that value.
    EXPECT_EQ(chr(187), std::string(1, static_cast<char>(187)));
}

// instr gives the one-based position of sub at or after start, or 0 when it is absent. Start 0
// acts as 1, and an empty sub or empty text gives 0.
TEST(Instr, PositionsAreOneBased) {
    struct Case {
        const char* s;
        const char* sub;
        int start;
        int expected;
    };
    const Case cases[] = {
        {"ID0840;", "ID", 1, 1}, {"xxID0840;", "ID", 1, 3}, {"ID0840;", "ID", 0, 1},
        {"ID0840;", "ID", 2, 0}, {"ID0840;", "", 1, 0},     {"", "ID", 1, 0},
        {"ID0840;", ";", 8, 0},  {"ID0840;", ";", 7, 7},    {"RM6120;RM6080;", "RM6", 2, 8},
    };
    // Starting at 2 skips the "RM6" at position 1 and finds the second one at 8.
    for (const Case& c : cases)
        EXPECT_EQ(instr(c.s, c.sub, c.start), c.expected) << c.s << " " << c.sub;
}

// val skips leading blanks and tabs and reads an optional minus, digits and a point. It stops at
// anything else and gives 0 when no number starts the text.
TEST(Val, ReadsLeadingNumber) {
    EXPECT_DOUBLE_EQ(val(" 12.5x"), 12.5);
    EXPECT_DOUBLE_EQ(val("abc"), 0.0);
    EXPECT_DOUBLE_EQ(val("-07"), -7.0);
    EXPECT_DOUBLE_EQ(val("\t 38400"), 38400.0);
    EXPECT_DOUBLE_EQ(val("+5"), 0.0);   // no "+" sign
    EXPECT_DOUBLE_EQ(val("1e3"), 1.0);  // no exponent
    EXPECT_DOUBLE_EQ(val(""), 0.0);
    EXPECT_DOUBLE_EQ(val("014250000"), 14250000.0);
}

// A blank comes first for negative values too, and doubles get two decimals.
TEST(Str, AlwaysHasLeadingBlank) {
    EXPECT_EQ(str(100), " 100");
    EXPECT_EQ(str(7), " 7");
    EXPECT_EQ(str(-3), " -3");
    EXPECT_EQ(str(2.5), " 2.50");
    EXPECT_EQ(str(0), " 0");
}

// toWhole rounds halves to even (2.5 to 2, 3.5 to 4, -2.5 to -2) and caps at INT32_MAX; wholePart
// drops the fraction toward zero.
TEST(WholeNumbers, RoundHalvesToEvenOrDropFraction) {
    EXPECT_EQ(toWhole(2.5), 2);
    EXPECT_EQ(toWhole(3.5), 4);
    EXPECT_EQ(toWhole(-2.5), -2);
    EXPECT_EQ(toWhole(2.6), 3);
    EXPECT_EQ(wholePart(3.5), 3);
    EXPECT_EQ(wholePart(-3.5), -3);
    EXPECT_EQ(toWhole(1e12), INT32_MAX);
}

// digits pads with leading zeros to the given width.
TEST(Digits, ZeroPaddedToWidth) {
    EXPECT_EQ(digits(14074000, 9), "014074000");
    EXPECT_EQ(digits(1296100000, 9), "296100000");  // only the last 9 digits
    EXPECT_EQ(digits(5, 3), "005");
}

// allDigits is true only for non-empty text made entirely of decimal digits. isDigits also needs
// the exact width, so "12" and "1234" fail at width 3. A byte above 127 is never a digit.
TEST(Digits, DigitFieldsAcceptOnlyDecimalDigits) {
    struct Case {
        const char* text;
        bool all;
        bool threeWide;
    };
    const Case cases[] = {
        {"123", true, true},
        {"007", true, true},
        {"", false, false},
        {"12", true, false},
        {"1234", true, false},
        {"12a", false, false},
        {" 12", false, false},
        {"-12", false, false},
        {"1.2", false, false},
        {"\xb9"
         "23",
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(allDigits(c.text), c.all);
        EXPECT_EQ(isDigits(c.text, 3), c.threeWide);
    }
    EXPECT_FALSE(isDigits("", 0));  // an empty field is never a number
}

// Text keeps at most 254 characters and ReplyText 255, and longer input is cut. Appending ";;" to
// 253 characters keeps only the first ";".
TEST(BoundedText, KeepsAtMostItsCapacity) {
    Text t = std::string(300, 'x');
    EXPECT_EQ(t.size(), 254u);
    t = std::string(253, 'a');
    t += ";;";
    EXPECT_EQ(t.size(), 254u);
    EXPECT_EQ(t.str().back(), ';');
    ReplyText r = std::string(300, 'y');
    EXPECT_EQ(r.size(), 255u);
    Text small = "FA";
    EXPECT_TRUE(small == "FA");
    EXPECT_EQ(small + ";", "FA;");
}

// random(a, b) stays within [a, b) and random(n) within [0, n) across 1000 draws.
TEST(Random, StaysInRange) {
    seedRandom(42);
    for (int i = 0; i < 1000; ++i) {
        double v = random(5, 10);
        EXPECT_GE(v, 5);
        EXPECT_LT(v, 10);
        double w = random(3);
        EXPECT_GE(w, 0);
        EXPECT_LT(w, 3);
    }
}

}  // namespace
}  // namespace quorvel
