// Repeater shift and CTCSS/DCS tone squelch.
#pragma once

#include "core/App.h"

namespace quorvel {

void toggleRepeater(App& app);
void sendToneSquelch(App& app);
void buildRepeaterOffsetField(App& app);

}  // namespace quorvel
