// A whole program under test: the state record with scripted radio, recording clip
// player, scripted window and fake clock, in a temporary working directory.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/App.h"
#include "support/Doubles.h"
#include "support/ScriptedRadio.h"

namespace quorvel::test {

// Makes a fresh temporary folder the working directory for the object's lifetime.
class TempWorkingDir {
public:
    TempWorkingDir();
    ~TempWorkingDir();
    const std::filesystem::path& path() const { return path_; }
    void write(const std::string& name, const std::string& contents) const;
    std::string read(const std::string& name) const;
    bool exists(const std::string& name) const;

private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};

struct TestApp {
    TestApp();
    // Sets the fields the configuration and start-up would set for a connected radio on
    // port 3 (clip folder, version texts, serial settings), without running set-up.
    void configureBasics();

    FakeClock clock;
    ScriptedRadio radio;
    RecordingClipPlayer clips{clock};
    ScriptedWindow window;
    App app{radio, clips, window, clock};
};

}  // namespace quorvel::test
