// Meter announcements: the S-meter in S-units and dB over S9, the SWR as a ratio.
#pragma once

#include "core/App.h"

namespace quorvel {

void reportSMeter(App& app);
void reportSwr(App& app);

}  // namespace quorvel
