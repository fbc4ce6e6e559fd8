// Band memory: band numbering, the band records, band select and recall.
#pragma once

#include "core/App.h"

namespace quorvel {

int classifyBand(App& app);
void classifyBandMhz(App& app);
void saveBandState(App& app);
void storeModeInBand(App& app);
void sendBandSelect(App& app);
void recallBand(App& app);
// The current band's record follows a frequency the program has just sent to VFO A
// (catCommand right after sendCat), as the radio's next reply would make it: a mode
// change made before that reply arrives then restores the frequency the operator chose,
// not the one before it. Every sender of a VFO frequency calls it; other commands are
// left alone.
void followSentFrequency(App& app);

}  // namespace quorvel
