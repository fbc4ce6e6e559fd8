// Clip names become paths under the clip folder of the state record.
#include "speech/Speech.h"

#include <string>
#include <vector>

namespace quorvel {

void playClip(App& app, std::string_view name) {
    // An empty name plays nothing rather than handing the bare clip folder path to the player.
    if (name.empty()) return;
    app.clips.playClip(app.clipFolder + name);
}

void playClipAsync(App& app, std::string_view name) {
    if (name.empty()) return;
    app.clips.playClipAsync(app.clipFolder + name);
}

// Empty names are dropped before the list is handed over; the remaining clips keep their order.
void sayWithoutWaiting(App& app, std::initializer_list<std::string_view> names) {
    std::vector<std::string> paths;
    for (std::string_view name : names)
        if (!name.empty()) paths.push_back(app.clipFolder + std::string(name));
    app.clips.playClipsAsync(paths);
}

void playDigits(App& app, std::string_view text) {
    // Each character becomes a one-character clip name: "14.0" asks for the clips "1", "4", "."
    // and "0".
    for (char c : text) playClip(app, std::string_view(&c, 1));
}

}  // namespace quorvel
