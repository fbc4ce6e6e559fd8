// The control channel: text lines that change the simulated radio's readings and make it
// misbehave on purpose while it runs.
#pragma once

#include <string>

#include "RadioModel.h"

namespace ftxsim {

// Ways the simulated line can misbehave.
struct Behaviour {
    bool silent = false;        // answer nothing at all
    bool garbage = false;       // junk bytes between replies
    bool splitReplies = false;  // every reply written in two parts with a pause
    bool unknown = false;       // "?;" to everything
    bool unplugged = false;     // the line is gone, as if its adapter had been pulled out
};

// Applies one control line ("smeter 140", "silent on", ...). Returns false, leaving
// everything unchanged, when the line is not understood.
bool applyControlLine(const std::string& line, RadioModel& radio, Behaviour& behaviour);

}  // namespace ftxsim
