// The digit keys in every sub-mode.
#pragma once

#include "app/App.h"

namespace quorvel {

void handleDigitKey(App& app);

}  // namespace quorvel
