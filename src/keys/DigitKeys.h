// The digit keys in every sub-mode.
#pragma once

#include "core/App.h"

namespace quorvel {

void handleDigitKey(App& app);

}  // namespace quorvel
