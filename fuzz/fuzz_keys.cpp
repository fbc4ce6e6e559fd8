// Arbitrary key sequences, with timer ticks between them, against a healthy radio.
#include <cstdint>

#include "FuzzSupport.h"
#include "keys/WindowHandler.h"

using namespace quorvel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::enterScratchFolder();
    test::TestApp t;
    fuzz::bringUp(t);
    for (size_t i = 0; i < size && t.app.running; ++i) {
        const int code = data[i];
        handleWindowMessage(t.app, msg::kKeyDown, code);
        handleWindowMessage(t.app, msg::kKeyUp, code);
        handleWindowMessage(t.app, msg::kTimer, 1);
        handleWindowMessage(t.app, msg::kTimer, 1);
    }
    return 0;
}
