// Arbitrary bytes from the radio: as the reply of a poll tick and as the answer to a query.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "keys/PollCycle.h"
#include "link/CatLink.h"

using namespace quorvel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::enterScratchFolder();
    test::TestApp t;
    fuzz::bringUp(t);
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // The first byte chooses the state the reply meets: receiving, tuning, transmitting,
    // adjusting the microphone gain.
    const uint8_t state = size ? data[0] : 0;
    t.app.tuneActive = state & 1;
    t.app.txState = (state & 2) ? 11 : (state & 1);
    t.app.micGainAdjust = (state & 4) ? 1 : 0;
    t.app.swrReport = (state >> 3) & 3;
    t.app.pollTick = state >> 3;
    t.app.awaitingReply = 1;
    t.radio.queueInput(3, bytes);
    runPollCycle(t.app);
    t.radio.queueInput(3, bytes);
    readCatReply(t.app);
    return 0;
}
