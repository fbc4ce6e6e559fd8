// A connected program on band 6 with sane band records, and helpers to press the keys
// of the sub-modes in the order the dispatcher hands them on.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/Keys.h"
#include "keys/DigitKeys.h"
#include "keys/SubModes.h"
#include "support/BandFixtures.h"
#include "support/TestApp.h"

namespace quorvel::test {

class SubModesFixture : public ::testing::Test {
protected:
    SubModesFixture() { setConnectedOnBand(app, 6, 14074000, 2); }

    // Digits go to the digit handling; a full stop is the frequency-entry point.
    void type(const std::string& keys) {
        for (char c : keys) {
            if (c == '.') {
                app.keyCode = key::FullStop;
                frequencyEntryPoint(app);
            } else {
                app.keyCode = c;
                handleDigitKey(app);
            }
        }
    }

    std::vector<std::string> sent() const { return t.radio.commands(); }
    std::vector<std::string> sentSince(std::size_t i) const { return t.radio.commandsSince(i); }
    std::size_t sentCount() const { return t.radio.commandCount(); }
    const std::vector<std::string>& heard() const { return t.clips.heard; }

    // Commands sent that begin with `prefix`, in order.
    std::vector<std::string> sentWith(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& c : sent()) {
            if (c.rfind(prefix, 0) == 0) out.push_back(c);
        }
        return out;
    }
    // The clips heard from the first `name` on (empty when it was not heard), so that
    // clips other operations add in front do not matter.
    std::vector<std::string> heardFrom(const std::string& name) const {
        auto it = std::find(heard().begin(), heard().end(), name);
        return {it, heard().end()};
    }
    bool wasHeard(const std::string& name) const {
        return std::find(heard().begin(), heard().end(), name) != heard().end();
    }
    // Position of a command in the sent list, or -1.
    int indexOfSent(const std::string& command) const {
        auto all = sent();
        auto it = std::find(all.begin(), all.end(), command);
        return it == all.end() ? -1 : static_cast<int>(it - all.begin());
    }

    TestApp t;
    App& app = t.app;
};

using Clips = std::vector<std::string>;
using Commands = std::vector<std::string>;

}  // namespace quorvel::test
