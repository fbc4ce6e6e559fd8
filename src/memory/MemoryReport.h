// The memory list "memory.txt", written after every save of the memory file.
#pragma once

#include "core/App.h"

namespace quorvel {

// The list's file name in the working directory.
inline constexpr const char* kMemoryReportFile = "memory.txt";

void writeMemoryReport(App& app);

}  // namespace quorvel
