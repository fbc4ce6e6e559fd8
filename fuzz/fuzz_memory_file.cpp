// Arbitrary contents of the memory file, loaded at start and saved again.
#include <cstdint>
#include <fstream>
#include <string>

#include "FuzzSupport.h"
#include "memory/MemoryFile.h"

using namespace quorvel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::enterScratchFolder();
    {
        std::ofstream out("savmem.dat", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    test::TestApp t;
    loadMemoryFile(t.app);
    saveMemoryFile(t.app);
    return 0;
}
