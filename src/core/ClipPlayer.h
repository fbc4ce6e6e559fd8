// Plays speech clips. A clip is named by its file path as the program builds it: the clip
// folder followed by the clip name ("wave\" + "3", "wave\" + "help.wav"). Nothing else in
// the program makes sound.
#pragma once

#include <string>
#include <vector>

namespace quorvel {

// The clip folder of a voice pack in the working folder, as the clip paths are built.
constexpr const char* kOwnClipFolder = "wave\\";

class ClipPlayer {
public:
    virtual ~ClipPlayer() = default;
    // Plays the clip to its end and only then returns. A missing file is silent and
    // returns at once.
    virtual void playClip(const std::string& path) = 0;
    // Starts the clip and returns at once; the next clip played cuts it short.
    virtual void playClipAsync(const std::string& path) = 0;
    // Starts the clips one after another and returns at once; the next clip played (or
    // sequence started) cuts short what is left of them.
    virtual void playClipsAsync(const std::vector<std::string>& paths) = 0;
    // True when the clip exists (used by the wait for the radio, which needs a fixed
    // pause when the voice pack has no "delay" clip).
    virtual bool hasClip(const std::string& path) = 0;
};

}  // namespace quorvel
