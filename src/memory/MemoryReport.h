// The memory list "memory.txt", written after every save of the memory file.
#pragma once

#include "core/App.h"

namespace quorvel {

void writeMemoryReport(App& app);

}  // namespace quorvel
