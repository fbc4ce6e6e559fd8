// Memory channels: 10 banks of 10 slots; store, recall and stepping.
#pragma once

#include "app/App.h"

namespace quorvel {

void storeChannel(App& app);
void recallChannel(App& app);
void stepChannel(App& app);

}  // namespace quorvel
