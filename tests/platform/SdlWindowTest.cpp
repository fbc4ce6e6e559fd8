// The SDL main window on SDL's dummy video driver: key codes, the message queue, the
// timer and text drawn into the retained canvas.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/FontLookup.h"
#include "platform/Platform.h"
#include "platform/SdlKeyMap.h"
#include "platform/SdlWindow.h"
#include "platform/TerminalWindow.h"
#include "platform/TickSchedule.h"

namespace quorvel {
namespace {

using Message = std::pair<int, int>;

SDL_Keysym keysym(SDL_Keycode sym, SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN,
                  Uint16 mod = KMOD_NONE) {
    SDL_Keysym key{};
    key.sym = sym;
    key.scancode = scancode;
    key.mod = mod;
    return key;
}

TEST(SdlKeyMap, KeysGetTheirVirtualKeyCodes) {
    struct Case {
        const char* what;
        SDL_Keysym key;
        int code;
    } cases[] = {
        {"a", keysym(SDLK_a, SDL_SCANCODE_A), 65},
        {"z with shift", keysym(SDLK_z, SDL_SCANCODE_Z, KMOD_LSHIFT), 90},
        {"0", keysym(SDLK_0, SDL_SCANCODE_0), 48},
        {"9", keysym(SDLK_9, SDL_SCANCODE_9), 57},
        {"F1", keysym(SDLK_F1, SDL_SCANCODE_F1), 112},
        {"F3", keysym(SDLK_F3, SDL_SCANCODE_F3), 114},
        {"F12", keysym(SDLK_F12, SDL_SCANCODE_F12), 123},
        {"Enter", keysym(SDLK_RETURN, SDL_SCANCODE_RETURN), 13},
        {"keypad Enter", keysym(SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER), 13},
        {"left Shift", keysym(SDLK_LSHIFT, SDL_SCANCODE_LSHIFT), 16},
        {"right Shift", keysym(SDLK_RSHIFT, SDL_SCANCODE_RSHIFT), 16},
        {"right Ctrl", keysym(SDLK_RCTRL, SDL_SCANCODE_RCTRL), 17},
        {"Space", keysym(SDLK_SPACE, SDL_SCANCODE_SPACE), 32},
        {"Page Up", keysym(SDLK_PAGEUP, SDL_SCANCODE_PAGEUP), 33},
        {"Page Down", keysym(SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN), 34},
        {"Left", keysym(SDLK_LEFT, SDL_SCANCODE_LEFT), 37},
        {"Down", keysym(SDLK_DOWN, SDL_SCANCODE_DOWN), 40},
        {"Insert", keysym(SDLK_INSERT, SDL_SCANCODE_INSERT), 45},
        {"left GUI", keysym(SDLK_LGUI, SDL_SCANCODE_LGUI), 91},
        {"keypad 5, Num Lock on", keysym(SDLK_KP_5, SDL_SCANCODE_KP_5, KMOD_NUM), 101},
        {"keypad 0, Num Lock on", keysym(SDLK_KP_0, SDL_SCANCODE_KP_0, KMOD_NUM), 96},
        {"keypad 9, Num Lock on", keysym(SDLK_KP_9, SDL_SCANCODE_KP_9, KMOD_NUM), 105},
        {"keypad 8, Num Lock off", keysym(SDLK_KP_8, SDL_SCANCODE_KP_8), 38},
        {"keypad point, Num Lock on", keysym(SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, KMOD_NUM),
         110},
        {"keypad plus", keysym(SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS), 107},
        {"keypad minus", keysym(SDLK_KP_MINUS, SDL_SCANCODE_KP_MINUS), 109},
        {"=", keysym(SDLK_EQUALS, SDL_SCANCODE_EQUALS), 187},
        {"+ on its own key", keysym(SDLK_PLUS, SDL_SCANCODE_EQUALS), 187},
        {"-", keysym(SDLK_MINUS, SDL_SCANCODE_MINUS), 189},
        {".", keysym(SDLK_PERIOD, SDL_SCANCODE_PERIOD), 190},
        {"a key without a code", keysym(SDLK_AUDIOPLAY, SDL_SCANCODE_AUDIOPLAY), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(virtualKeyFor(c.key), c.code);
    }
}

TEST(SdlKeyMap, F10AltAndAltCombinationsAreSystemKeys) {
    EXPECT_TRUE(isSystemKey(keysym(SDLK_F10, SDL_SCANCODE_F10)));
    EXPECT_TRUE(isSystemKey(keysym(SDLK_LALT, SDL_SCANCODE_LALT)));
    EXPECT_TRUE(isSystemKey(keysym(SDLK_x, SDL_SCANCODE_X, KMOD_LALT)));
    EXPECT_TRUE(isSystemKey(keysym(SDLK_F4, SDL_SCANCODE_F4, KMOD_RALT)));
    EXPECT_FALSE(isSystemKey(keysym(SDLK_x, SDL_SCANCODE_X, KMOD_LCTRL | KMOD_NUM)));
    EXPECT_FALSE(isSystemKey(keysym(SDLK_F9, SDL_SCANCODE_F9)));
}

TEST(TickSchedule, EachTickIsDueOnePeriodAfterThePreviousWasDue) {
    struct Case {
        const char* what;
        uint64_t now;
        uint32_t wait;
        uint64_t nextDue;
    };
    const Case cases[] = {
        {"on time", 1000, 50, 1050},
        {"served late: the lateness is taken off the wait", 1003, 47, 1050},
        {"served a little early", 999, 51, 1050},
        {"nearly a period late: the next follows at once", 1049, 1, 1050},
        {"a period late: no burst, the rhythm starts again", 1050, 50, 1100},
        {"far behind", 1260, 50, 1310},
    };
    for (const Case& c : cases) {
        uint64_t due = 1000;
        EXPECT_EQ(nextTickWait(due, 50, c.now), c.wait) << c.what;
        EXPECT_EQ(due, c.nextDue) << c.what;
    }
}

TEST(TickSchedule, LatenessDoesNotAddUp) {
    // The timer thread counts each wait from when it served the tick, and here serves
    // every tick 3 ms late: a thousand 50 ms ticks still take 50 s, not 53.
    uint64_t due = 50;
    uint64_t served = due + 3;
    for (int tick = 1; tick < 1000; ++tick) served += nextTickWait(due, 50, served) + 3;
    EXPECT_EQ(served, 1000u * 50 + 3);
}

class SdlWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        window = SdlWindow::create();
        ASSERT_NE(window, nullptr) << SDL_GetError();
        window->open();
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    static void pushKey(Uint32 type, SDL_Keycode sym, SDL_Scancode scancode, Uint16 mod = KMOD_NONE,
                        Uint8 repeat = 0) {
        SDL_Event event{};
        event.type = type;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.repeat = repeat;
        event.key.keysym = keysym(sym, scancode, mod);
        SDL_PushEvent(&event);
    }

    std::vector<Message> collect() {
        std::vector<Message> got;
        window->waitMessages([&](int id, int param) { got.emplace_back(id, param); });
        return got;
    }

    // Pixels of the canvas in a rectangle that differ from the background.
    int inked(int x, int y, int w, int h) const {
        const SDL_Surface* canvas = window->canvas();
        int count = 0;
        for (int row = y; row < y + h && row < canvas->h; ++row) {
            const auto* line = reinterpret_cast<const Uint32*>(
                static_cast<const Uint8*>(canvas->pixels) + row * canvas->pitch);
            for (int col = x; col < x + w && col < canvas->w; ++col)
                if (line[col] != SdlWindow::kBackground) ++count;
        }
        return count;
    }

    std::unique_ptr<SdlWindow> window;
};

TEST_F(SdlWindowTest, KeysArriveInOrderAndSystemKeysNeverAsKeyDown) {
    pushKey(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A);
    pushKey(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A, KMOD_NONE, 1);  // held: repeats arrive
    pushKey(SDL_KEYUP, SDLK_a, SDL_SCANCODE_A);
    pushKey(SDL_KEYDOWN, SDLK_F10, SDL_SCANCODE_F10);
    pushKey(SDL_KEYUP, SDLK_F10, SDL_SCANCODE_F10);
    pushKey(SDL_KEYDOWN, SDLK_LALT, SDL_SCANCODE_LALT, KMOD_LALT);
    pushKey(SDL_KEYDOWN, SDLK_x, SDL_SCANCODE_X, KMOD_LALT);
    pushKey(SDL_KEYUP, SDLK_x, SDL_SCANCODE_X, KMOD_LALT);
    pushKey(SDL_KEYUP, SDLK_LALT, SDL_SCANCODE_LALT);
    pushKey(SDL_KEYDOWN, SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS);
    pushKey(SDL_KEYDOWN, SDLK_F4, SDL_SCANCODE_F4, KMOD_LALT);
    pushKey(SDL_KEYUP, SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, KMOD_LALT);
    const std::vector<Message> expected = {{msg::kKeyDown, 65}, {msg::kKeyDown, 65},
                                           {msg::kKeyUp, 65},   {msg::kKeyDown, 107},
                                           {msg::kClose, 0},    {msg::kKeyUp, 107}};
    EXPECT_EQ(collect(), expected);
}

TEST_F(SdlWindowTest, TheWindowsCloseRequestIsTheCloseMessage) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_CLOSE;
    event.window.windowID = window->windowId();
    SDL_PushEvent(&event);
    EXPECT_EQ(collect(), (std::vector<Message>{{msg::kClose, 0}}));
}

TEST_F(SdlWindowTest, AHangUpIsTheCloseMessage) {
    raise(SIGHUP);
    pushKey(SDL_KEYDOWN, SDLK_e, SDL_SCANCODE_E);
    EXPECT_EQ(collect(), (std::vector<Message>{{msg::kClose, 0}, {msg::kKeyDown, 69}}));
}

TEST_F(SdlWindowTest, TicksThatFallDueWhileOneIsQueuedAreMerged) {
    window->startTimer(20, 1);
    SDL_Delay(250);  // the program is busy: a dozen ticks fall due
    EXPECT_EQ(collect(), (std::vector<Message>{{msg::kTimer, 1}}));
    EXPECT_EQ(collect(), (std::vector<Message>{{msg::kTimer, 1}}));  // and they go on

    SDL_Delay(60);
    window->stopTimer(1);  // the tick still queued is not delivered after the stop
    pushKey(SDL_KEYDOWN, SDLK_b, SDL_SCANCODE_B);
    EXPECT_EQ(collect(), (std::vector<Message>{{msg::kKeyDown, 66}}));
}

TEST_F(SdlWindowTest, OnlyMessagesQueuedBeforeTheCallAreDelivered) {
    // A handler that keeps the program busy while more messages arrive must not keep
    // waitMessages from returning.
    pushKey(SDL_KEYDOWN, SDLK_c, SDL_SCANCODE_C);
    std::vector<Message> got;
    window->waitMessages([&](int id, int param) {
        got.emplace_back(id, param);
        if (got.size() < 50) pushKey(SDL_KEYDOWN, SDLK_d, SDL_SCANCODE_D);
    });
    EXPECT_EQ(got, (std::vector<Message>{{msg::kKeyDown, 67}}));
    EXPECT_EQ(collect(), (std::vector<Message>{{msg::kKeyDown, 68}}));
}

TEST_F(SdlWindowTest, TextIsDrawnOnAnOpaqueBackgroundAndBlanksEraseIt) {
    window->setFont("Ariel", 20, 20);
    window->moveText(100, 100);
    window->printText("XXXX\r\n");
    const int width = window->textX() - 100;
    ASSERT_GT(width, 20);
    EXPECT_GT(inked(100, 100, width, 30), 50);

    window->moveText(100, 100);
    window->printText("XX");
    window->printText("XX");  // the position moved on after the first part
    EXPECT_EQ(window->textX() - 100, width);

    window->moveText(100, 100);
    window->printText("            ");
    EXPECT_GE(window->textX() - 100, width);
    EXPECT_EQ(inked(100, 100, width, 30), 0);
}

// The rows are redrawn on every radio reply, nearly always unchanged. Text already on the
// canvas at the same place, in the same face and untouched since, is not drawn again: the
// screen is left alone (a scribble on it stays) and the position still moves on.
TEST_F(SdlWindowTest, UnchangedTextIsNotDrawnAgain) {
    window->setFont("Ariel", 20, 400);
    window->moveText(100, 100);
    window->printText("14.074000");
    const int end = window->textX();
    SDL_Surface* screen = SDL_GetWindowSurface(SDL_GetWindowFromID(window->windowId()));
    ASSERT_NE(screen, nullptr);
    const Uint32 scribble = SDL_MapRGB(screen->format, 0, 255, 0);
    SDL_FillRect(screen, nullptr, scribble);
    const auto screenAt = [&](int x, int y) {
        return static_cast<const Uint32*>(screen->pixels)[y * screen->pitch / 4 + x];
    };

    window->moveText(100, 100);
    window->printText("14.074000");
    EXPECT_EQ(window->textX(), end);
    EXPECT_EQ(screenAt(101, 101), scribble);

    window->setFont("Ariel", 20, 700);  // the same text in another weight is drawn
    window->moveText(100, 100);
    window->printText("14.074000");
    EXPECT_NE(screenAt(101, 101), scribble);
}

// Text partly painted over by a later row is drawn again when it is printed again.
TEST_F(SdlWindowTest, TextPaintedOverIsDrawnAgain) {
    window->setFont("Ariel", 20, 400);
    window->moveText(100, 100);
    window->printText("XXXX");
    const int width = window->textX() - 100;
    const SDL_Surface* canvas = window->canvas();
    const auto row = [&](int y) {
        const auto* line = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(canvas->pixels) + y * canvas->pitch);
        return std::vector<Uint32>(line + 100, line + 100 + width);
    };
    std::vector<std::vector<Uint32>> before;
    for (int y = 100; y < 120; ++y) before.push_back(row(y));

    window->moveText(100 + width / 2, 105);
    window->printText("ooo");
    window->moveText(100, 100);
    window->printText("XXXX");
    for (int y = 100; y < 120; ++y) EXPECT_EQ(row(y), before[y - 100]) << "row " << y;
}

TEST_F(SdlWindowTest, FontSizeAndWeightFollowSetFont) {
    window->setFont("ARIEL", 50, 700);
    window->moveText(0, 200);
    window->printText("14.074000");
    const int bold = window->textX();
    window->setFont("Ariel", 20, 20);
    window->moveText(0, 300);
    window->printText("14.074000");
    const int normal = window->textX();
    EXPECT_GT(bold, 2 * normal);
    // Glyphs of a 50 point face reach well below the first 30 pixels of the row.
    EXPECT_GT(inked(0, 230, bold, 30), 0);
    EXPECT_EQ(inked(0, 330, normal, 30), 0);
}

// The set-up writes the banner and the two key help rows before it selects any font; they
// are drawn in the window's own small font, fit the 950-pixel width and do not run into
// each other. Text after a font is selected is drawn in that font.
TEST_F(SdlWindowTest, TextBeforeAnyFontIsSelectedIsSmallAndFitsTheWindow) {
    struct Row {
        int x, y;
        const char* text;
    } rows[] = {
        {280, 10, "*** Quorvel V 3.6a ***  A speaking front panel for the FTX transceiver\r\n"},
        {140, 380,
         "b=Band  f=Freq  e=Entry m=Mode  w=Filter width p=Power a=af gain r=RF gain q=Quit  "
         "s=SMeter/swr"},
        {140, 405,
         "F1=Preamp F2=Attenuator F3=Noise Blanker F4=Noise Reduction F5=Notch F6=Speech "
         "Proc."},
    };
    std::vector<int> ends;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        window->moveText(row.x, row.y);
        window->printText(row.text);
        ends.push_back(window->textX());
        EXPECT_LE(window->textX(), SdlWindow::kWidth - 10);
        EXPECT_GT(inked(row.x, row.y, window->textX() - row.x, 20), 500);
        // Nothing below the row's first 20 pixels: the next row, 25 pixels down, is clear.
        EXPECT_EQ(inked(0, row.y + 20, SdlWindow::kWidth, 40), 0);
    }
    EXPECT_EQ(inked(SdlWindow::kWidth - 10, 0, 10, SdlWindow::kHeight), 0);

    window->setFont("Ariel", 20, 20);
    window->moveText(140, 200);
    window->printText(rows[2].text);
    EXPECT_GT(window->textX(), ends[2] + 200);
}

TEST_F(SdlWindowTest, AnyBytesFromTheRadioAreDrawnSafely) {
    const std::string odd("A\0\x01\x7f\xff\xe9;", 7);
    window->moveText(940, 490);  // at the very edge
    window->printText(odd);
    window->moveText(-50, -50);
    window->printText(odd);
    window->printText("");
    EXPECT_GT(window->textX(), -50);
    window->moveText(INT_MAX, INT_MIN);
    window->printText(odd);
    window->printText(odd);
}

// The face the program asks for, however spelt, is Liberation Sans, which has the widths the
// layout was made for; bold comes from the face's own bold file. A face the system does not
// have still gives a font, and the window's own font is a regular sans face.
TEST(FontLookup, TheProgramsFaceIsLiberationSans) {
    struct Case {
        std::string face;
        int weight;
        const char* family;
        const char* style;
    } cases[] = {
        {"Ariel", 20, "Liberation Sans", "Regular"},  {"ARIEL", 700, "Liberation Sans", "Bold"},
        {"Arial", 400, "Liberation Sans", "Regular"}, {"arial", 700, "Liberation Sans", "Bold"},
        {"DejaVu Sans", 400, "DejaVu Sans", "Book"},
    };
    ASSERT_EQ(TTF_Init(), 0);
    const auto check = [](const FontFile& file, const char* family, const char* style) {
        ASSERT_FALSE(file.path.empty());
        TTF_Font* font = TTF_OpenFontIndex(file.path.c_str(), 10, file.index);
        ASSERT_NE(font, nullptr) << file.path;
        EXPECT_STREQ(TTF_FontFaceFamilyName(font), family) << file.path;
        EXPECT_STREQ(TTF_FontFaceStyleName(font), style) << file.path;
        EXPECT_EQ(file.bold, std::string(style) == "Bold");
        TTF_CloseFont(font);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.face + " " + std::to_string(c.weight));
        check(findFontFile(c.face, c.weight), c.family, c.style);
    }
    SCOPED_TRACE("the window's own font");
    check(findDefaultFontFile(), "Liberation Sans", "Regular");
    EXPECT_FALSE(findFontFile("No Such Face At All", 400).path.empty());
    TTF_Quit();
}

}  // namespace
}  // namespace quorvel

namespace quorvel {
namespace {

// Standard input and output put on another file for the object's lifetime.
class StandardStreamsOn {
public:
    explicit StandardStreamsOn(int fd) : in_(dup(STDIN_FILENO)), out_(dup(STDOUT_FILENO)) {
        fflush(stdout);
        dup2(fd, STDIN_FILENO);
        dup2(fd, STDOUT_FILENO);
    }
    ~StandardStreamsOn() {
        fflush(stdout);
        dup2(in_, STDIN_FILENO);
        dup2(out_, STDOUT_FILENO);
        close(in_);
        close(out_);
    }

private:
    int in_, out_;
};

TEST(MainWindowChoice, WithoutAUsableDisplayTheTerminalFrontEndIsUsedOnATerminalOnly) {
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("WAYLAND_DISPLAY");
    const std::string saved = std::getenv("DISPLAY") != nullptr ? std::getenv("DISPLAY") : "";
    int master = -1, slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    const int nothing = open("/dev/null", O_RDWR);
    ASSERT_GE(nothing, 0);
    for (const char* display : {"", ":987"}) {  // none, and one that does not answer
        SCOPED_TRACE(display);
        setenv("DISPLAY", display, 1);
        {
            StandardStreamsOn terminal(slave);
            auto window = createMainWindow();
            EXPECT_NE(dynamic_cast<TerminalWindow*>(window.get()), nullptr);
        }
        {
            // A service without a console: no key could ever arrive.
            StandardStreamsOn noTerminal(nothing);
            EXPECT_EQ(createMainWindow(), nullptr);
        }
    }
    close(nothing);
    close(slave);
    close(master);
    setenv("DISPLAY", saved.c_str(), 1);
    if (saved.empty()) unsetenv("DISPLAY");
}

}  // namespace
}  // namespace quorvel
