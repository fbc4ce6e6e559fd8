// Function switches: preamp, attenuator, noise blanker, noise reduction, speech
// processor, break-in and VOX.
#pragma once

#include "core/App.h"

namespace quorvel {

void sendPreamp(App& app);
void toggleAttenuator(App& app);
void toggleNoiseBlanker(App& app);
void toggleNoiseReduction(App& app);
void toggleSpeechProcessor(App& app);
void toggleBreakIn(App& app);
void toggleVox(App& app);
void readProcessorLevel(App& app);

}  // namespace quorvel
