// Clip names become paths under the clip folder of the state record.
#include "speech/Speech.h"

namespace quorvel {

void playClip(App& app, std::string_view name) {
    if (name.empty()) return;
    app.clips.playClip(app.clipFolder + name);
}

void playClipAsync(App& app, std::string_view name) {
    if (name.empty()) return;
    app.clips.playClipAsync(app.clipFolder + name);
}

void playDigits(App& app, std::string_view text) {
    for (char c : text) playClip(app, std::string_view(&c, 1));
}

}  // namespace quorvel
