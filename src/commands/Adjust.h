// The Up and Down keys: change the value chosen by the key sub-mode.
#pragma once

#include "core/App.h"

namespace quorvel {

void adjustUp(App& app);
void adjustDown(App& app);

}  // namespace quorvel
