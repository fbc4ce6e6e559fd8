// Arbitrary chunks from a second program on the relay port.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "keys/LinkReactions.h"
#include "link/CatLink.h"

using namespace quorvel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::enterScratchFolder();
    test::TestApp t;
    fuzz::bringUp(t);
    t.app.relayPort = 4;
    t.radio.plugIn(4);
    // Each chunk: a length byte, then that many bytes; the relay is serviced after each.
    size_t at = 0;
    while (at < size) {
        size_t length = data[at++] % 64;
        if (length > size - at) length = size - at;
        t.radio.queueInput(4, std::string(reinterpret_cast<const char*>(data + at), length));
        at += length;
        serviceRelayPort(t.app);
    }
    serviceRelayPort(t.app);
    return 0;
}
