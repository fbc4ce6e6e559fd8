// Spoken read-outs: frequency, mode, width, power, band, ALC and keyer speed.
#pragma once

#include "core/App.h"

namespace quorvel {

void announceMode(App& app);
void announceFrequencyString(App& app);
void announceWidth(App& app);
void announcePower(App& app);
void announceBand(App& app);
void announceAlc(App& app);
void announceKeyerSpeed(App& app);
void sendKeyerSpeed(App& app);

}  // namespace quorvel
