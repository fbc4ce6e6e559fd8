// The main window's message handler: close, timer ticks, key down and key up.
#pragma once

#include "core/App.h"

namespace quorvel {

// Stores the message in msgId/msgParam and handles it; returns 0.
int handleWindowMessage(App& app, int msgId, int msgParam);

}  // namespace quorvel
