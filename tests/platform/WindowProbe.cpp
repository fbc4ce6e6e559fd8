// A stand-alone mode of the platform test binary for the end-to-end window tests: with
// QUORVEL_WINDOW_PROBE set to "sdl" or "terminal" it opens that main window, draws a row
// at every place the program draws one, runs the 50 ms timer and writes every message it
// receives to the file named by QUORVEL_PROBE_LOG, until the close message. It then exits
// before any test runs.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/SdlWindow.h"
#include "platform/TerminalWindow.h"

namespace quorvel {
namespace {

int runProbe(const std::string& kind, const char* logPath) {
    std::unique_ptr<Window> window;
    if (kind == "sdl") {
        window = SdlWindow::create();
        if (!window) {
            std::fprintf(stderr, "probe: no graphical display: %s\n", SDL_GetError());
            return 2;
        }
    } else {
        window = std::make_unique<TerminalWindow>();
    }
    std::FILE* log = std::fopen(logPath != nullptr ? logPath : "probe.log", "w");
    if (log == nullptr) return 3;

    window->open();
    const struct {
        int x, y;
        const char* text;
    } rows[] = {
        {280, 10, "*** Quorvel V 3.6a ***  banner row\r\n"},
        {50, 45, "LSB\r\n"},
        {750, 45, "S9+20dB\r\n"},
        {80, 150, "    \r\n"},
        {285, 150, " 14.074000             \r\n"},
        {40, 250, "preamp1\r\n"},
        {780, 250, "ctcss=012\r\n"},
        {140, 380, "b=Band  f=Freq  e=Entry m=Mode\r\n"},
        {140, 405, "F1=Preamp F2=Attenuator\r\n"},
    };
    for (const auto& row : rows) {
        window->moveText(row.x, row.y);
        window->printText(row.text);
    }
    std::fprintf(log, "ready\n");
    std::fflush(log);

    window->startTimer(50, 1);
    int ticks = 0;
    bool closed = false;
    while (!closed) {
        window->waitMessages([&](int id, int param) {
            if (id == msg::kTimer) {
                if (++ticks == 1) {
                    std::fprintf(log, "tick %d\n", param);
                    std::fflush(log);
                }
                return;
            }
            if (id == msg::kClose) {
                closed = true;
                std::fprintf(log, "close\n");
            } else if (id == msg::kKeyDown) {
                std::fprintf(log, "down %d\n", param);
            } else if (id == msg::kKeyUp) {
                std::fprintf(log, "up %d\n", param);
            }
            std::fflush(log);
        });
    }
    window->stopTimer(1);
    window->close();
    std::fprintf(log, "ticks %d\n", ticks);
    std::fclose(log);
    return 0;
}

struct ProbeMode {
    ProbeMode() {
        const char* kind = std::getenv("QUORVEL_WINDOW_PROBE");
        if (kind == nullptr || *kind == '\0') return;
        std::exit(runProbe(kind, std::getenv("QUORVEL_PROBE_LOG")));
    }
} probeMode;

}  // namespace
}  // namespace quorvel
