// Function switches: preamp, attenuator, noise blanker, noise reduction, speech
// processor, break-in and VOX.
#pragma once

#include <string>

#include "core/App.h"

namespace quorvel {

// Sends `preampSetting`; `previous` is the setting the radio had, kept in case it refuses.
void sendPreamp(App& app, int previous);
void toggleAttenuator(App& app);
void toggleNoiseBlanker(App& app);
void toggleNoiseReduction(App& app);
void toggleSpeechProcessor(App& app);
void toggleBreakIn(App& app);
void toggleVox(App& app);
void readProcessorLevel(App& app);

}  // namespace quorvel

namespace quorvel {

// A switch command the radio refused: the flag goes back to what it was before the
// command, so that neither the status row nor a later toggle claims the change. True
// when the command was one of the switches.
bool takeBackRefusedSwitch(App& app, const std::string& command);

}  // namespace quorvel
