// Helpers for driving the key handling of a TestApp: a connected radio on a known band
// and frequency, key presses through the window handler, and what one step sent and said.
#pragma once

#include <string>
#include <vector>

#include "app/Window.h"
#include "keys/WindowHandler.h"
#include "support/TestApp.h"

namespace quorvel::test {

// A TestApp whose radio has answered: 20 m, 14.074 MHz, USB.
struct ConnectedApp : TestApp {
    ConnectedApp() {
        app.radioConnected = 1;
        app.frequencyHz = 14'074'000;
        app.bandIndex = 6;
        app.modeIndex = 2;
        app.pollTick = 5;
        app.running = 1;
    }

    // One key press: key-down and key-up through the window handler.
    void press(int code) {
        handleWindowMessage(app, msg::kKeyDown, code);
        handleWindowMessage(app, msg::kKeyUp, code);
    }
    void press(char letter) { press(static_cast<int>(letter)); }

    // Marks the start of a step; sent() and heard() then give what the step did.
    void mark() {
        commandMark = radio.commandCount();
        clipMark = clips.heard.size();
    }
    std::vector<std::string> sent() const { return radio.commandsSince(commandMark); }
    std::vector<std::string> heard() const { return clips.heardSince(clipMark); }

    std::size_t commandMark = 0;
    std::size_t clipMark = 0;
};

using Strings = std::vector<std::string>;

}  // namespace quorvel::test
