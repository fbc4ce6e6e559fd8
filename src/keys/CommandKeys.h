// Actions of the single-key commands: transmit and tune, function keys, read-outs,
// split, zero-in, mode keys, level selector and the frequency keys.
#pragma once

#include "core/App.h"

namespace quorvel {

void toggleTransmit(App& app);
void toggleTune(App& app);
void stepPreamp(App& app);
void toggleNotch(App& app);
void toggleContour(App& app);
void toggleMonitor(App& app);
void stepTuner(App& app);
void selectLevel(App& app);
void toggleDigitalFm(App& app);
void stepMode(App& app);
void toggleFmWidth(App& app);
void selectWidth(App& app);
void readPower(App& app);
void zeroIn(App& app);
void toggleSplit(App& app);
void readFrequency(App& app);
void readOptions(App& app);
// The last rule: the key's own frequency change, then "FA" and nine digits.
void frequencyKeys(App& app);

}  // namespace quorvel
