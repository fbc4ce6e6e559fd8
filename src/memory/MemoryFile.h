// The memory file "savmem.dat": header, 14 band records, 100 channel records.
#pragma once

#include "core/App.h"

namespace quorvel {

void loadMemoryFile(App& app);
void saveMemoryFile(App& app);

}  // namespace quorvel
