// The frequency: replies from the radio, the display text, and the VFO commands.
#pragma once

#include "core/App.h"

namespace quorvel {

void handleFrequencyReply(App& app);
void sendFrequency(App& app);
void stepFrequencyKhz(App& app);
void splitOff(App& app);

}  // namespace quorvel
