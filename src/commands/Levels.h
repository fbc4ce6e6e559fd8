// Commands for microphone gain, RF gain, power and filter width.
#pragma once

#include "core/App.h"

namespace quorvel {

void sendMicGain(App& app);
void sendRfGain(App& app);
void sendPower(App& app);
void sendWidth(App& app);

}  // namespace quorvel
