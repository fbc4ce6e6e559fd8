// Shared set-up of the fuzz targets.
#include "FuzzSupport.h"

#include <unistd.h>

#include <filesystem>

#include "app/Setup.h"
#include "keys/WindowHandler.h"

namespace quorvel::fuzz {

// The static flag means only the first call in a process creates and enters the folder, and later
// calls return at once. The process id in the folder's name keeps fuzzing processes that run side
// by side apart.
void enterScratchFolder() {
    static bool done = false;
    if (done) return;
    done = true;
    std::filesystem::path base =
        std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    auto folder = base / ("quorvel-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
}

// After start-up the app is marked running and given four timer ticks before the fuzz input
// arrives.
void bringUp(test::TestApp& t) {
    test::answerLikeRadio(t.radio);
    t.app.scratchText = "fuzz";
    initialiseApp(t.app);
    setUpRadio(t.app);
    t.app.running = 1;
    for (int i = 0; i < 4; ++i) handleWindowMessage(t.app, msg::kTimer, 1);
}

}  // namespace quorvel::fuzz
