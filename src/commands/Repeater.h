// Repeater shift and CTCSS/DCS tone squelch.
#pragma once

#include "app/App.h"

namespace quorvel {

void toggleRepeater(App& app);
void sendToneSquelch(App& app);
void buildRepeaterOffsetField(App& app);

}  // namespace quorvel
