// The one-time set-up of program and radio that runs before the timer starts.
#pragma once

#include "core/App.h"

namespace quorvel {

void initialiseApp(App& app);
void setUpRadio(App& app);

}  // namespace quorvel
