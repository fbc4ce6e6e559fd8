// ConfigCheck.cpp: "quorvel --check" reads "quorvel.cfg" exactly as a run does and tells,
// line by line, what each line gives; where the label's width has probably shifted the
// value (the program reads by character position), it says so and where the value starts.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "core/App.h"

namespace quorvel {

// One line of the file as read.
struct ConfigLineCheck {
    int line = 0;         // 1 to 11
    std::string text;     // the line as it stands in the file
    std::string reading;  // what the program takes from it ("speed 8400")
    std::string warning;  // empty when the line reads as it was probably meant
    int valueStarts = 0;  // the character the program reads the value from
};

struct ConfigCheck {
    bool found = false;        // the file could be opened
    bool olderLayout = false;  // line 3 starts with "pow": a file of an older layout
    std::vector<ConfigLineCheck> lines;
    bool allAsMeant() const;
};

// Reads `fileName` as the start-up does (the state record gets the values) and checks it.
ConfigCheck checkConfiguration(App& app, const std::string& fileName = "quorvel.cfg");

// One plain line for a checked line: "line 2, `Baud 38400`: speed 8400, not a serial
// speed; the value starts at character 7".
std::string describeConfigLine(const ConfigLineCheck& line);

// "quorvel --check": prints every line as read and speaks each that has a warning, then
// tries the ports the file names (the radio's, and the relay's when it has one). Exit code
// 0 when every line reads as meant and every port opens, 1 otherwise.
int runConfigCheck(App& app, std::FILE* out);

}  // namespace quorvel
