// App bundles the shared state record with the platform services the operations use.
// It derives from AppState so that operations read as the system describes them:
// app.catCommand, app.modeIndex.
#pragma once

#include "app/AppState.h"
#include "app/Clock.h"
#include "app/Window.h"
#include "link/SerialPorts.h"
#include "speech/ClipPlayer.h"

namespace quorvel {

struct App : AppState {
    App(SerialPorts& ports, ClipPlayer& clips, Window& window, Clock& clock)
        : ports(ports), clips(clips), mainWindow(window), clock(clock) {}

    SerialPorts& ports;
    ClipPlayer& clips;
    Window& mainWindow;
    Clock& clock;

    // Set when the process is to end at once (the start-up failure paths, which run the
    // shutdown steps themselves); main returns exit code 0 when it sees it.
    bool processEnded = false;
    // Monotonic time of the quit key while connected; a radio that stops answering still
    // lets the program end.
    int64_t quitRequestedAtMs = 0;
    // Set when the relay buffer filled up without a ";": the bytes that follow belong to
    // the same overlong junk and are dropped up to the next ";" or until the relay port
    // falls quiet for a tick.
    bool relayDiscarding = false;
};

}  // namespace quorvel
