// Parses control lines and applies them to the radio and the line behaviour.
#include "Control.h"

#include <cstdio>
#include <sstream>

namespace ftxsim {
namespace {

// Only the exact words "on" and "off" count. Any other word leaves target unchanged and returns
// false.
bool parseSwitch(const std::string& word, bool& target) {
    if (word == "on")
        target = true;
    else if (word == "off")
        target = false;
    else
        return false;
    return true;
}

// Takes one to ten characters of 0 to 9 only, so no sign or blank, then checks the range. out is
// written before that check, so a false return may still have changed it.
bool parseNumber(const std::string& word, long min, long max, long& out) {
    if (word.empty() || word.size() > 10) return false;
    for (char c : word)
        if (c < '0' || c > '9') return false;
    out = std::stol(word);
    return out >= min && out <= max;
}

}  // namespace

// A line must be exactly a name and an argument; a missing or third word refuses it.
bool applyControlLine(const std::string& line, RadioModel& radio, Behaviour& behaviour) {
    std::istringstream in(line);
    std::string name, argument, extra;
    in >> name >> argument;
    if (name.empty() || argument.empty() || (in >> extra)) return false;

    long number = 0;
    if (name == "smeter" || name == "swr" || name == "alc") {
        if (!parseNumber(argument, 0, 255, number)) return false;
        // smeter sets the reading under SM0, swr under RM6 and alc under RM4, each from 0 to 255.
        radio.setReading(name == "smeter" ? "SM0"
                         : name == "swr"  ? "RM6"
                                          : "RM4",
                         static_cast<int>(number));
        return true;
    }
    if (name == "freq") {
        // Accepts frequencies from 30000 to 470000000 Hz.
        if (!parseNumber(argument, 30000, 470000000, number)) return false;
        radio.setFrequency(number);
        return true;
    }
    if (name == "silent") return parseSwitch(argument, behaviour.silent);
    if (name == "garbage") return parseSwitch(argument, behaviour.garbage);
    if (name == "split-replies") return parseSwitch(argument, behaviour.splitReplies);
    if (name == "unknown") return parseSwitch(argument, behaviour.unknown);
    if (name == "unplug") return parseSwitch(argument, behaviour.unplugged);
    if (name == "refuse") {
        // "refuse CO00": every command that begins so is refused; "refuse off" ends it.
        if (argument != "off" && (argument.size() < 2 || argument.size() > 16)) return false;
        // A prefix must be 2 to 16 characters, and "off" stores an empty one.
        behaviour.refused = argument == "off" ? "" : argument;
        return true;
    }
    if (name == "memory") {
        bool on = false;
        if (!parseSwitch(argument, on)) return false;
        radio.setMemoryMode(on);
        return true;
    }
    if (name == "burst") {
        // The burst size runs from 1 to kMaxBurst bytes.
        if (!parseNumber(argument, 1, static_cast<long>(kMaxBurst), number)) return false;
        behaviour.burstBytes = static_cast<std::size_t>(number);
        return true;
    }
    return false;
}

// Returns exactly size bytes made by repeating the FA answer for hz, nine zero-padded digits, each
// copy followed by two junk bytes. The final resize may cut the last answer short.
std::string burstText(std::size_t size, long hz) {
    char answer[32];
    std::snprintf(answer, sizeof answer, "FA%09ld;", hz);
    // Junk without ";" so that only whole answers end where an answer would.
    static const char kJunk[] = {'\x00', '#', '\xff', 'q', '\x1b', '\x7f'};
    std::string bytes;
    bytes.reserve(size);
    // Indices i and i+3 walk the six-byte table, so the junk pair changes from one round to the
    // next.
    for (std::size_t i = 0; bytes.size() < size; ++i) {
        bytes += answer;
        bytes += kJunk[i % sizeof kJunk];
        bytes += kJunk[(i + 3) % sizeof kJunk];
    }
    bytes.resize(size);
    return bytes;
}

}  // namespace ftxsim
