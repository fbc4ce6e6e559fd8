// The status row of indicator words in the main window.
#pragma once

#include "core/App.h"

namespace quorvel {

void drawStatus(App& app);

}  // namespace quorvel
