// Spoken read-outs: frequency, mode, width, power, band, ALC and keyer speed.
#pragma once

#include "core/App.h"

namespace quorvel {

// FrequencyReadout.cpp: the frequency, digit by digit.
void announceFrequencyString(App& app);

// Readouts.cpp: the other read-outs.
void announceMode(App& app);
void announceWidth(App& app);
void announcePower(App& app);
void announceBand(App& app);
void announceAlc(App& app);
void announceKeyerSpeed(App& app);
void sendKeyerSpeed(App& app);

}  // namespace quorvel
