// The operating mode and everything that depends on it.
#pragma once

#include "core/App.h"

namespace quorvel {

void applyMode(App& app);
// Another program has put the radio in modeIndex already (with its width; in its data
// variant when dataMode is 1): the window and the band record follow, nothing is sent.
void followModeOnRadio(App& app);

}  // namespace quorvel
