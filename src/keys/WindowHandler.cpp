// Every message of the main window arrives here.
#include "keys/WindowHandler.h"

#include "keys/KeyDispatcher.h"
#include "keys/PollCycle.h"
#include "memory/MemoryFile.h"
#include "rigserver/RigServer.h"

namespace quorvel {

namespace {

// How long a quit waits for the radio's frequency replies to end the program.
constexpr int64_t kQuitWaitMs = 2000;

// After Q the frequency replies end the program. A radio that has gone silent (cable
// pulled, switched off) sends none, so the program ends the normal way on its own once
// the wait is over: memory file saved, main loop ended.
void endQuitWithoutRadio(App& app) {
    if (app.quitRequested <= 0 || app.running == 0) return;
    if (app.clock.monotonicMs() - app.quitRequestedAtMs < kQuitWaitMs) return;
    saveMemoryFile(app);
    app.quitRequested = 0;
    app.running = 0;
}

}  // namespace

int handleWindowMessage(App& app, int msgId, int msgParam) {
    app.msgId = msgId;
    app.msgParam = msgParam;
    if (msgId == msg::kClose) app.running = 0;
    if (msgId == msg::kTimer && msgParam == timer::kSharedLine) {
        if (app.pollPaused == 1) return 0;
        serveRigSockets(app);  // held reads answered between the poll's ticks
        serviceSharedLine(app);
        return 0;
    }
    if (msgId == msg::kTimer) {
        pumpRigServer(app);
        runPollCycle(app);
        endQuitWithoutRadio(app);
        return 0;
    }
    if (msgId == msg::kKeyDown) {
        handleKeyDown(app);
        return 0;
    }
    if (msgId == msg::kKeyUp) app.keyHeld = 0;
    return 0;
}

}  // namespace quorvel
