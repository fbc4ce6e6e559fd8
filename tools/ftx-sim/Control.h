// The control channel: text lines that change the simulated radio's readings and make it
// misbehave on purpose while it runs.
#pragma once

#include <cstddef>
#include <string>

#include "RadioModel.h"

namespace ftxsim {

// Ways the simulated line can misbehave.
struct Behaviour {
    bool silent = false;         // answer nothing at all
    bool garbage = false;        // junk bytes between replies
    bool splitReplies = false;   // every reply written in two parts with a pause
    bool unknown = false;        // "?;" to everything
    bool unplugged = false;      // the line is gone, as if its adapter had been pulled out
    std::size_t burstBytes = 0;  // a burst asked for and not yet sent: this many bytes at once
    std::string refused;         // commands beginning with this are answered "?;" ("" none)
};

// The largest burst the control line accepts.
constexpr std::size_t kMaxBurst = 65536;

// Exactly `size` bytes of the kind a confused line delivers at once: whole frequency
// answers for `hz` with junk bytes between them, the last answer possibly cut short.
std::string burstText(std::size_t size, long hz);

// Applies one control line ("smeter 140", "silent on", ...). Returns false, leaving
// everything unchanged, when the line is not understood.
bool applyControlLine(const std::string& line, RadioModel& radio, Behaviour& behaviour);

}  // namespace ftxsim
