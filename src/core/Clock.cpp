// Date and time texts for the debug log header.
#include "core/Clock.h"

#include <cstdio>

namespace quorvel {

// Reads the picture left to right, trying "yyyy" before the two-letter fields and copying any
// other character unchanged; with day 5 and month 3, "dd.MM" gives "05.03".
std::string dateText(const LocalDateTime& when, std::string_view picture) {
    char buffer[32];
    // With no picture the month comes first, unlike the default picture named in the header.
    if (picture.empty()) {
        std::snprintf(buffer, sizeof buffer, "%02d-%02d-%04d", when.month, when.day, when.year);
        return buffer;
    }
    std::string out;
    for (std::size_t i = 0; i < picture.size();) {
        // Matching is case-sensitive, so "YYYY" or "mm" pass through as literal text.
        if (picture.substr(i, 4) == "yyyy") {
            std::snprintf(buffer, sizeof buffer, "%04d", when.year);
            out += buffer;
            i += 4;
        } else if (picture.substr(i, 2) == "dd") {
            std::snprintf(buffer, sizeof buffer, "%02d", when.day);
            out += buffer;
            i += 2;
        } else if (picture.substr(i, 2) == "MM") {
            std::snprintf(buffer, sizeof buffer, "%02d", when.month);
            out += buffer;
            i += 2;
        } else {
            out += picture[i++];
        }
    }
    return out;
}

std::string timeText(const LocalDateTime& when) {
    char buffer[32];
    // Each field is padded to two digits.
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", when.hour, when.minute, when.second);
    return buffer;
}

}  // namespace quorvel
