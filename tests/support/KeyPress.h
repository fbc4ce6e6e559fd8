// Helpers for driving the key handling of a TestApp: a connected radio on a known band
// and frequency, key presses through the window handler, and what one step sent and said.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "core/Text.h"
#include "core/Window.h"
#include "keys/WindowHandler.h"
#include "support/BandFixtures.h"
#include "support/TestApp.h"

namespace quorvel::test {

// A TestApp whose radio has answered: 20 m, 14.074 MHz, USB, the other bands on their
// start records, so that a band or mode change finds a frequency.
struct ConnectedApp : TestApp {
    ConnectedApp() {
        setConnectedOnBand(app, 6, 14'074'000, 2);
        app.pollTick = 5;
        clips.onClip = [this](const std::string& name) {
            if (name == "delay") return;
            logCommands();
            events.push_back(name);
        };
    }
    ConnectedApp(const ConnectedApp&) = delete;
    ConnectedApp& operator=(const ConnectedApp&) = delete;

    // Puts the program on a band, frequency and mode, with the band's record to match.
    void setBand(int band, int hz, int mode) {
        app.bandIndex = band;
        app.frequencyHz = hz;
        app.modeIndex = mode;
        setRecord(band, hz, mode);
    }
    void setRecord(int band, int hz, int mode) {
        const std::string nine = digits(hz, 9);
        app.bandTable[static_cast<std::size_t>(band)] =
            "0" + std::to_string(mode) + "A" + nine + "B" + nine + "9990";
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
        logCommands();
        eventMark = events.size();
    }
    std::vector<std::string> sent() const { return radio.commandsSince(commandMark); }
    std::vector<std::string> heard() const { return clips.heardSince(clipMark); }
    // Clips and commands of the step in the order they happened; commands end with ";".
    std::vector<std::string> timeline() {
        logCommands();
        return std::vector<std::string>(events.begin() + static_cast<long>(eventMark),
                                        events.end());
    }

    std::size_t commandMark = 0;
    std::size_t clipMark = 0;

private:
    void logCommands() {
        for (const std::string& command : radio.commandsSince(commandsLogged))
            events.push_back(command);
        commandsLogged = radio.commandCount();
    }
    std::vector<std::string> events;
    std::size_t eventMark = 0;
    std::size_t commandsLogged = 0;
};

using Strings = std::vector<std::string>;

// True when `all` begins (ends) with `part`: for steps whose tail (head) belongs to an
// operation called along the way.
inline bool startsWith(const Strings& all, const Strings& part) {
    return all.size() >= part.size() && std::equal(part.begin(), part.end(), all.begin());
}
inline bool endsWith(const Strings& all, const Strings& part) {
    return all.size() >= part.size() && std::equal(part.rbegin(), part.rend(), all.rbegin());
}
inline bool contains(const Strings& all, const std::string& item) {
    return std::find(all.begin(), all.end(), item) != all.end();
}

}  // namespace quorvel::test
