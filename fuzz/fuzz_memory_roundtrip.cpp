// Any memory file, loaded and saved, is a fixed point: loading what was saved and saving
// again writes the same bytes. A difference means something the program wrote did not
// read back as it was written.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "FuzzSupport.h"
#include "memory/MemoryFile.h"

using namespace quorvel;

namespace {

std::string readAll(const char* name) {
    std::ifstream in(name, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

std::string loadAndSave() {
    test::TestApp t;
    loadMemoryFile(t.app);
    saveMemoryFile(t.app);
    return readAll("savmem.dat");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::enterScratchFolder();
    syncSavesToDisk(false);
    std::remove("savmem.dat.bad");
    {
        std::ofstream out("savmem.dat", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const std::string first = loadAndSave();
    const std::string second = loadAndSave();
    if (first != second) std::abort();
    return 0;
}
