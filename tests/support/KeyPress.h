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
        clips.onClip = [this](const std::string& name) {
            if (name == "delay") return;
            logCommands();
            events.push_back(name);
        };
    }
    ConnectedApp(const ConnectedApp&) = delete;
    ConnectedApp& operator=(const ConnectedApp&) = delete;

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
        logCommands();
        eventMark = events.size();
    }
    std::vector<std::string> sent() const { return radio.commandsSince(commandMark); }
    std::vector<std::string> heard() const { return clips.heardSince(clipMark); }
    // Clips and commands of the step in the order they happened; commands end with ";".
    std::vector<std::string> timeline() {
        logCommands();
        return std::vector<std::string>(events.begin() + static_cast<long>(eventMark), events.end());
    }

    std::size_t commandMark = 0;
    std::size_t clipMark = 0;

private:
    void logCommands() {
        for (const std::string& command : radio.commandsSince(commandsLogged)) events.push_back(command);
        commandsLogged = radio.commandCount();
    }
    std::vector<std::string> events;
    std::size_t eventMark = 0;
    std::size_t commandsLogged = 0;
};

using Strings = std::vector<std::string>;

}  // namespace quorvel::test
