// The SDL2 main window.
#include "platform/SdlWindow.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdlib>

#include "platform/CloseSignals.h"
#include "platform/FontLookup.h"
#include "platform/SdlKeyMap.h"
#include "platform/TickSchedule.h"

namespace quorvel {

namespace {
int ignoreXError(Display*, XErrorEvent*) {
    return 0;
}
}  // namespace

namespace {

constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS;
constexpr int kFarAway = 1 << 20;

SDL_Color colour(Uint32 argb) {
    return SDL_Color{static_cast<Uint8>(argb >> 16), static_cast<Uint8>(argb >> 8),
                     static_cast<Uint8>(argb), 255};
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::create() {
    std::unique_ptr<SdlWindow> window(new SdlWindow());
    if (!window->init()) return nullptr;
    return window;
}

bool SdlWindow::init() {
    // The close box must reach the program as a message; SDL would otherwise also turn
    // the last window's close into a quit of its own.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // The window is a small, mostly still picture drawn in software. Left to itself, SDL
    // would route it through an OpenGL texture, which without a graphics card means a
    // software GL renderer: tens of megabytes more and several per cent of a core for
    // every changed row. The plain window surface is shown directly instead.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Xlib's own error handler ends the process on any protocol error, and SDL passes the
    // errors it does not expect on to the handler it found at start. The ones that come
    // are harmless (a wake-up sent to the window just destroyed, reported when the display
    // is closed), but the program must still switch the radio off, close its port and end
    // with its own exit code; so the handler SDL finds is one that ignores them.
    XSetErrorHandler(ignoreXError);
    if (SDL_InitSubSystem(kSubsystems) != 0) return false;
    videoStarted_ = true;
    // When no display answers, SDL falls back to a driver that shows nothing and gets no
    // keys; the program would then run unseen and unreachable. Such a driver is only
    // taken when it was asked for by name (the tests do).
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* requested = std::getenv("SDL_VIDEODRIVER");
    if (driver == nullptr) return false;
    const bool invisible = SDL_strcasecmp(driver, "offscreen") == 0 ||
                           SDL_strcasecmp(driver, "dummy") == 0 ||
                           SDL_strcasecmp(driver, "evdev") == 0;
    if (invisible && (requested == nullptr || SDL_strcasecmp(requested, driver) != 0)) return false;
    if (TTF_Init() != 0) return false;
    ttfStarted_ = true;
    window_ = SDL_CreateWindow(kTitle, kLeft, kTop, kWidth, kHeight, SDL_WINDOW_HIDDEN);
    if (window_ == nullptr) return false;
    canvas_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (canvas_ == nullptr) return false;
    SDL_FillRect(canvas_, nullptr, kBackground);
    tickEvent_ = SDL_RegisterEvents(1);
    if (tickEvent_ == static_cast<Uint32>(-1)) return false;
    // The program reads keys only; mouse movement and text input would just wake the loop.
    SDL_StopTextInput();
    for (Uint32 type : {SDL_MOUSEMOTION, SDL_TEXTINPUT, SDL_TEXTEDITING})
        SDL_EventState(type, SDL_IGNORE);
    // Points are taken at the screen's resolution. Beyond the usual range the fixed
    // 950 x 500 pixel layout would overlap itself, so odd reports fall back to 96.
    float ddpi = 0, hdpi = 0, vdpi = 0;
    if (SDL_GetDisplayDPI(0, &ddpi, &hdpi, &vdpi) == 0 && vdpi >= 72.0f && vdpi <= 120.0f)
        dpi_ = vdpi;
    return true;
}

SdlWindow::~SdlWindow() {
    for (auto& [id, slot] : timers_) {
        slot->active = false;
        if (slot->sdlId != 0) SDL_RemoveTimer(slot->sdlId);
    }
    for (auto& [key, f] : fonts_) TTF_CloseFont(f);
    if (defaultFont_ != nullptr) TTF_CloseFont(defaultFont_);
    if (canvas_ != nullptr) SDL_FreeSurface(canvas_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    if (ttfStarted_) TTF_Quit();
    // Quitting the timer subsystem waits for the timer thread, so no callback outlives
    // the slots it points to.
    if (videoStarted_) SDL_QuitSubSystem(kSubsystems);
}

void SdlWindow::open() {
    if (window_ == nullptr) return;
    SDL_ShowWindow(window_);
    // The position and size are those of the outer frame; with a window manager that
    // draws a frame the client area moves in and shrinks by the frame.
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) == 0 &&
        (top > 0 || left > 0)) {
        SDL_SetWindowPosition(window_, kLeft + left, kTop + top);
        SDL_SetWindowSize(window_, kWidth - left - right, kHeight - top - bottom);
    }
    SDL_RaiseWindow(window_);
    present(nullptr);
    // SDL turns interrupt and terminate into a quit event; a hang-up (the terminal the
    // program was started from closing) must not end it without its shutdown either.
    installCloseSignals({SIGHUP});
}

void SdlWindow::close() {
    if (window_ == nullptr) return;
    SDL_DestroyWindow(window_);
    window_ = nullptr;
}

void SdlWindow::setFont(const std::string& face, int points, int weight) {
    face_ = face;
    points_ = std::clamp(points, 1, 500);
    weight_ = weight;
    fontSelected_ = true;
}

void SdlWindow::moveText(int x, int y) {
    // Far off the window nothing is seen; the clamp keeps the position arithmetic safe.
    x_ = std::clamp(x, -kFarAway, kFarAway);
    y_ = std::clamp(y, -kFarAway, kFarAway);
}

TTF_Font* SdlWindow::defaultFont() {
    if (!defaultFontTried_) {
        defaultFontTried_ = true;  // a failure is remembered too
        const FontFile file = findDefaultFontFile();
        if (!file.path.empty()) {
            const unsigned dpi = static_cast<unsigned>(dpi_ + 0.5f);
            defaultFont_ =
                TTF_OpenFontIndexDPI(file.path.c_str(), kDefaultPoints, file.index, dpi, dpi);
        }
    }
    return defaultFont_;
}

TTF_Font* SdlWindow::font() {
    if (!fontSelected_) return defaultFont();
    std::string key = face_;
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const bool bold = weight_ >= 600;
    const auto id = std::make_tuple(key, points_, bold);
    if (auto found = fonts_.find(id); found != fonts_.end()) return found->second;

    TTF_Font* opened = nullptr;
    const FontFile file = findFontFile(face_, weight_);
    if (!file.path.empty()) {
        const unsigned dpi = static_cast<unsigned>(dpi_ + 0.5f);
        opened = TTF_OpenFontIndexDPI(file.path.c_str(), points_, file.index, dpi, dpi);
        if (opened != nullptr && bold && !file.bold) TTF_SetFontStyle(opened, TTF_STYLE_BOLD);
    }
    fonts_[id] = opened;  // a failure is remembered too: no retry on every row
    return opened;
}

void SdlWindow::printText(std::string_view text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
    if (text.empty() || canvas_ == nullptr) return;
    // Text from the radio may carry any byte; control characters are drawn as blanks.
    std::string shown(text);
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 32 || c == 127) c = ' ';

    TTF_Font* f = font();
    if (f == nullptr) return;
    for (const DrawnText& earlier : drawn_) {
        if (earlier.area.x == x_ && earlier.area.y == y_ && earlier.font == f &&
            earlier.text == shown) {
            x_ = std::min(x_ + earlier.area.w, kFarAway);  // already there, untouched
            return;
        }
    }
    SDL_Surface* rendered =
        TTF_RenderText_Shaded(f, shown.c_str(), colour(kForeground), colour(kBackground));
    if (rendered == nullptr) return;
    SDL_Rect area{x_, y_, rendered->w, rendered->h};
    SDL_BlitSurface(rendered, nullptr, canvas_, &area);
    SDL_Rect drawn{x_, y_, rendered->w, rendered->h};
    x_ = std::min(x_ + rendered->w, kFarAway);
    SDL_FreeSurface(rendered);
    rememberDrawn(drawn, f, std::move(shown));
    present(&drawn);
}

void SdlWindow::rememberDrawn(const SDL_Rect& area, TTF_Font* f, std::string text) {
    // Text partly painted over is no longer what its entry says; entries never overlap,
    // so the window's area bounds how many there can be (the limit guards odd layouts).
    std::erase_if(drawn_, [&](const DrawnText& earlier) {
        return SDL_HasIntersection(&earlier.area, &area) == SDL_TRUE;
    });
    constexpr std::size_t kMostRemembered = 512;
    if (drawn_.size() >= kMostRemembered) drawn_.clear();
    drawn_.push_back(DrawnText{area, f, std::move(text)});
}

void SdlWindow::present(const SDL_Rect* area) {
    if (window_ == nullptr || canvas_ == nullptr) return;
    SDL_Surface* screen = SDL_GetWindowSurface(window_);
    if (screen == nullptr) return;
    SDL_Rect whole{0, 0, kWidth, kHeight};
    SDL_Rect clip = area != nullptr ? *area : whole;
    if (!SDL_IntersectRect(&clip, &whole, &clip)) return;
    SDL_Rect target = clip;
    SDL_BlitSurface(canvas_, &clip, screen, &target);
    SDL_UpdateWindowSurfaceRects(window_, &clip, 1);
}

Uint32 SdlWindow::onTimer(Uint32 /*interval*/, void* param) {
    auto* slot = static_cast<TimerSlot*>(param);
    // One tick waits in the queue at most: a tick that falls due while one is still
    // queued is merged into it.
    if (slot->active && !slot->queued.exchange(true)) {
        SDL_Event event{};
        event.type = slot->owner->tickEvent_;
        event.user.code = slot->timerId;
        event.user.data1 = slot;
        if (SDL_PushEvent(&event) != 1) slot->queued = false;
    }
    // SDL counts the next interval from when it got round to this call, which on a busy
    // machine is a millisecond or more late each time; ten ticks a second would drift
    // several per cent slow. The wait returned keeps the ticks on their own rhythm.
    Uint64 due = slot->due.load();
    const Uint32 wait = nextTickWait(due, slot->period, SDL_GetTicks64());
    slot->due.store(due);
    return wait;
}

void SdlWindow::startTimer(int periodMs, int timerId) {
    auto& slot = timers_[timerId];
    if (!slot) {
        slot = std::make_unique<TimerSlot>();
        slot->owner = this;
        slot->timerId = timerId;
    }
    if (slot->sdlId != 0) SDL_RemoveTimer(slot->sdlId);
    slot->active = true;
    slot->period = static_cast<Uint32>(std::max(periodMs, 1));
    slot->due = SDL_GetTicks64() + slot->period;
    slot->sdlId = SDL_AddTimer(slot->period.load(), onTimer, slot.get());
}

void SdlWindow::stopTimer(int timerId) {
    auto found = timers_.find(timerId);
    if (found == timers_.end()) return;
    TimerSlot& slot = *found->second;
    slot.active = false;  // a tick already queued is dropped when it comes out
    if (slot.sdlId != 0) SDL_RemoveTimer(slot.sdlId);
    slot.sdlId = 0;
}

void SdlWindow::deliver(const SDL_Event& event, const Handler& handler) {
    if (event.type == tickEvent_) {
        auto* slot = static_cast<TimerSlot*>(event.user.data1);
        slot->queued = false;
        if (slot->active) handler(msg::kTimer, slot->timerId);
        return;
    }
    switch (event.type) {
        case SDL_QUIT:  // a termination signal: end the program as the close box does
            handler(msg::kClose, 0);
            return;
        case SDL_WINDOWEVENT:
            if (window_ == nullptr || event.window.windowID != SDL_GetWindowID(window_)) return;
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                handler(msg::kClose, 0);
            } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                       event.window.event == SDL_WINDOWEVENT_SHOWN ||
                       event.window.event == SDL_WINDOWEVENT_RESTORED ||
                       event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                present(nullptr);
            }
            return;
        case SDL_KEYDOWN: {
            const SDL_Keysym& key = event.key.keysym;
            if (key.sym == SDLK_F4 && (key.mod & KMOD_ALT) != 0) {
                if (event.key.repeat == 0) handler(msg::kClose, 0);
                return;
            }
            if (isSystemKey(key)) return;
            const int code = virtualKeyFor(key);
            if (code <= 0 || code > 255) return;
            keyDown_[code] = true;
            handler(msg::kKeyDown, code);
            return;
        }
        case SDL_KEYUP: {
            // Only keys whose key-down went out get their key-up: the program pairs
            // them, and an unpaired key-up (say, of F10) would be meaningless to it.
            const int code = virtualKeyFor(event.key.keysym);
            if (code <= 0 || code > 255 || !keyDown_[code]) return;
            keyDown_[code] = false;
            handler(msg::kKeyUp, code);
            return;
        }
        default:
            return;
    }
}

void SdlWindow::waitMessages(const Handler& handler) {
    SDL_Event event;
    if (SDL_WaitEvent(&event) != 1) return;
    for (int n = takeCloseSignals(); n > 0; --n) handler(msg::kClose, 0);
    // Only what is queued now is delivered: messages that arrive while the handler runs
    // (ticks during a clip) wait for the next call, so the caller's loop gets control back.
    SDL_PumpEvents();
    int queued = SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
    deliver(event, handler);
    while (queued-- > 0 && SDL_PollEvent(&event) == 1) deliver(event, handler);
}

}  // namespace quorvel
