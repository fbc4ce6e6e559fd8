// The operating mode and everything that depends on it.
#pragma once

#include "core/App.h"

namespace quorvel {

void applyMode(App& app);

}  // namespace quorvel
