// Actions of the single-key commands: transmit and tune, function keys, read-outs,
// split, zero-in, mode keys, level selector and the frequency keys.
#pragma once

#include "core/App.h"

namespace quorvel {

// Transmit.cpp: transmit, tune carrier and the antenna tuner.
void toggleTransmit(App& app);
void toggleTune(App& app);
void stepTuner(App& app);

// FunctionKeys.cpp: the function switches and the level selector.
void stepPreamp(App& app);
void toggleNotch(App& app);
void toggleContour(App& app);
void toggleMonitor(App& app);
void selectLevel(App& app);

// ModeKeys.cpp: the mode keys and the filter width.
void toggleDigitalFm(App& app);
void stepMode(App& app);
void toggleFmWidth(App& app);
void selectWidth(App& app);

// ReadoutKeys.cpp: the read-outs.
void readPower(App& app);
void readFrequency(App& app);
void readOptions(App& app);

// FrequencyKeys.cpp: zero-in, split and the frequency keys. frequencyKeys is the last
// rule: the key's own frequency change, then "FA" and nine digits.
void zeroIn(App& app);
void toggleSplit(App& app);
void frequencyKeys(App& app);

}  // namespace quorvel
