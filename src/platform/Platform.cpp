// Chooses the real window (graphical, or the terminal front end) and the clip player.
#include "platform/Platform.h"

#include <cstdlib>

#include "platform/SdlClipPlayer.h"
#include "platform/SdlWindow.h"
#include "platform/TerminalWindow.h"

namespace quorvel {

std::unique_ptr<Window> createMainWindow() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const bool graphical =
        (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
    if (graphical) {
        if (auto window = SdlWindow::create()) return window;
    }
    return std::make_unique<TerminalWindow>();
}

std::unique_ptr<ClipPlayer> createClipPlayer(Clock& clock) {
    return std::make_unique<SdlClipPlayer>(clock);
}

}  // namespace quorvel
