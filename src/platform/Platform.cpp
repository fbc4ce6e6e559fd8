// Chooses the real window (graphical, or the terminal front end) and the clip player.
#include "platform/Platform.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/SdlClipPlayer.h"
#include "platform/SdlWindow.h"
#include "platform/TerminalWindow.h"

namespace quorvel {

namespace {

bool isSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

}  // namespace

std::unique_ptr<Window> createMainWindow() {
    if (isSet("DISPLAY") || isSet("WAYLAND_DISPLAY")) {
        if (auto window = SdlWindow::create()) return window;
    }
    // The terminal front end reads its keys from standard input and draws on standard
    // output; without a terminal on both (a service with no console) it would run deaf.
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return nullptr;
    return std::make_unique<TerminalWindow>();
}

std::unique_ptr<ClipPlayer> createClipPlayer(Clock& clock, std::string& problem,
                                             WaitWork* waitWork) {
    auto player = std::make_unique<SdlClipPlayer>(clock);
    player->setWaitWork(waitWork);
    problem = player->deviceProblem();
    return player;
}

std::string executableFolder() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return self.parent_path().string();
}

}  // namespace quorvel
