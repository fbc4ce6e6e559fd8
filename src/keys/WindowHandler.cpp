// Every message of the main window arrives here.
#include "keys/WindowHandler.h"

#include "keys/KeyDispatcher.h"
#include "keys/PollCycle.h"

namespace quorvel {

int handleWindowMessage(App& app, int msgId, int msgParam) {
    app.msgId = msgId;
    app.msgParam = msgParam;
    if (msgId == msg::kClose) app.running = 0;
    if (msgId == msg::kTimer) {
        runPollCycle(app);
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
