// The main window on SDL2: fixed title, place and size; text drawn into a retained canvas;
// keys, the close request and timer ticks turned into the program's messages.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <array>
#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/Window.h"

namespace quorvel {

class SdlWindow : public Window {
public:
    static constexpr const char* kTitle = "*** Yaesu FTX Front Panel v3.6a ***";
    static constexpr int kLeft = 250, kTop = 100, kWidth = 950, kHeight = 500;

    // The window, created hidden until open(); null when no graphical display is usable.
    static std::unique_ptr<SdlWindow> create();
    ~SdlWindow() override;

    void open() override;
    void close() override;
    void setFont(const std::string& face, int points, int weight) override;
    void moveText(int x, int y) override;
    void printText(std::string_view text) override;
    void startTimer(int periodMs, int timerId) override;
    void stopTimer(int timerId) override;
    void waitMessages(const Handler& handler) override;

    // The window's own copy of its contents (what an expose redraws).
    const SDL_Surface* canvas() const { return canvas_; }
    int textX() const { return x_; }
    Uint32 windowId() const { return window_ != nullptr ? SDL_GetWindowID(window_) : 0; }
    static constexpr Uint32 kBackground = 0xFFF0F0F0;  // ARGB
    static constexpr Uint32 kForeground = 0xFF000000;
    // Size of the window's own font, in points at the screen's resolution.
    static constexpr int kDefaultPoints = 9;

private:
    struct TimerSlot {
        SdlWindow* owner = nullptr;
        int timerId = 0;
        SDL_TimerID sdlId = 0;
        std::atomic<bool> active{false};
        std::atomic<bool> queued{false};
        std::atomic<Uint32> period{1};
        std::atomic<Uint64> due{0};  // when the next tick should come, in SDL ticks (ms)
    };

    SdlWindow() = default;
    bool init();
    static Uint32 onTimer(Uint32 interval, void* param);
    void deliver(const SDL_Event& event, const Handler& handler);
    void present(const SDL_Rect* area);
    void rememberDrawn(const SDL_Rect& area, TTF_Font* f, std::string text);
    TTF_Font* font();
    TTF_Font* defaultFont();

    bool videoStarted_ = false, ttfStarted_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Surface* canvas_ = nullptr;
    Uint32 tickEvent_ = 0;
    std::map<int, std::unique_ptr<TimerSlot>> timers_;
    std::array<bool, 256> keyDown_{};  // key-downs delivered and not yet released

    // Text written before the program selects a font (the banner and the key help rows)
    // is drawn in the window's own font: a small sans face, chosen once.
    bool fontSelected_ = false;
    bool defaultFontTried_ = false;
    TTF_Font* defaultFont_ = nullptr;
    std::string face_;
    int points_ = kDefaultPoints, weight_ = 400;
    int x_ = 0, y_ = 0;
    float dpi_ = 96.0f;
    std::map<std::tuple<std::string, int, bool>, TTF_Font*> fonts_;
    // Text on the canvas that no later text has touched: the program redraws its rows on
    // every radio reply, mostly unchanged, and an unchanged row needs neither rendering
    // nor a screen update.
    struct DrawnText {
        SDL_Rect area;
        TTF_Font* font;
        std::string text;
    };
    std::vector<DrawnText> drawn_;
};

}  // namespace quorvel
