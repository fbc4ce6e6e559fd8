// The frequency: replies from the radio, the display text, and the VFO commands.
#pragma once

#include <string>

#include "core/App.h"

namespace quorvel {

// FrequencyReply.cpp: the radio's frequency replies.
void handleFrequencyReply(App& app);

// Tuning.cpp: the VFO commands.
void sendFrequency(App& app);
void stepFrequencyKhz(App& app);
void splitOff(App& app);
// Puts the radio in the split state the current band's record was left in: with a split
// record it transmits on VFO B, which gets the record's VFO B frequency, and "split" is
// spoken; otherwise it transmits on VFO A.
void restoreBandSplit(App& app);
// Another program (relay or network client) made VFO B (1) or VFO A (0) the one worked on,
// or switched split on or off: the program works as the radio now does. A split it did
// not start leaves no VFO A frequency of its own to return to.
void followSelectedVfo(App& app, int vfoB);
void followSplit(App& app, int on);
// A VFO letter followed by nine digits, as kept for split: "A014074000".
bool isVfoText(const std::string& text);

// The highest frequency the radio takes, in Hz.
constexpr int kHighestHz = 470'000'000;
// Holds `frequencyHz` at the radio's highest frequency: a step that would go past it
// stops there and "max" is spoken. True when the frequency was held.
bool holdAtHighestFrequency(App& app);

}  // namespace quorvel
