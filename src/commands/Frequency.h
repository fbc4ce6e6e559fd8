// The frequency: replies from the radio, the display text, and the VFO commands.
#pragma once

#include "app/App.h"

namespace quorvel {

void handleFrequencyReply(App& app);
void sendFrequency(App& app);
void stepFrequencyKhz(App& app);
void splitOff(App& app);

// The highest frequency the radio takes, in Hz.
constexpr int kHighestHz = 470'000'000;
// Holds `frequencyHz` at the radio's highest frequency: a step that would go past it
// stops there and "max" is spoken. True when the frequency was held.
bool holdAtHighestFrequency(App& app);

}  // namespace quorvel
