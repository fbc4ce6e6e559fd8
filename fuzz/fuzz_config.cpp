// Arbitrary contents of the configuration file.
#include <cstdint>
#include <fstream>
#include <string>

#include "FuzzSupport.h"
#include "app/Startup.h"

using namespace quorvel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::enterScratchFolder();
    {
        // The stream is scoped so the file is flushed and closed before readConfiguration opens it
        // in a fresh TestApp.
        std::ofstream out("quorvel.cfg", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    test::TestApp t;
    readConfiguration(t.app);
    return 0;
}
