// Band memory: band numbering, the band records, band select and recall.
#pragma once

#include "app/App.h"

namespace quorvel {

int classifyBand(App& app);
void classifyBandMhz(App& app);
void saveBandState(App& app);
void storeModeInBand(App& app);
void sendBandSelect(App& app);
void recallBand(App& app);

}  // namespace quorvel
