// The table from SDL keys to virtual-key codes.
#include "platform/SdlKeyMap.h"

namespace quorvel {
namespace {

int keypadCode(SDL_Scancode sc, bool numLock) {
    // Keypad digits and point: the digit codes with Num Lock, the navigation keys they
    // carry without it.
    static constexpr int kWithoutNumLock[10] = {45, 35, 40, 34, 37, 12, 39, 36, 38, 33};
    // SDL places the keypad 0 scancode after keypad 9, not before keypad 1, so it is handled on
    // its own. With Num Lock on it gives 96, and with Num Lock off it gives the table's first
    // entry.
    if (sc == SDL_SCANCODE_KP_0) return numLock ? 96 : kWithoutNumLock[0];
    if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9) {
        // Keypad 1 to 9 are consecutive scancodes. For example, keypad 7 gives digit 7, which
        // returns 103 with Num Lock on or table entry 7 without it.
        const int digit = sc - SDL_SCANCODE_KP_1 + 1;
        return numLock ? 96 + digit : kWithoutNumLock[digit];
    }
    if (sc == SDL_SCANCODE_KP_PERIOD) return numLock ? 110 : 46;
    // Keys that Num Lock does not affect. Keypad Enter shares 13 with the main Return key, so the
    // two cannot be told apart.
    switch (sc) {
        case SDL_SCANCODE_KP_ENTER:
            return 13;
        case SDL_SCANCODE_KP_PLUS:
            return 107;
        case SDL_SCANCODE_KP_MINUS:
            return 109;
        case SDL_SCANCODE_KP_MULTIPLY:
            return 106;
        case SDL_SCANCODE_KP_DIVIDE:
            return 111;
        // Returns -1, not 0, so that the caller's test for a value of 0 or more separates keypad
        // hits from every other key.
        default:
            return -1;
    }
}

}  // namespace

int virtualKeyFor(const SDL_Keysym& key) {
    // Keypad keys are told apart by position: their key symbol does not follow Num Lock.
    const int keypad = keypadCode(key.scancode, (key.mod & KMOD_NUM) != 0);
    // A keypad key never reaches the symbol mapping below, so Num Lock alone decides its code.
    if (keypad >= 0) return keypad;

    const SDL_Keycode sym = key.sym;
    // Letters always give their upper-case code, whatever Shift or Caps Lock says. For example,
    // SDLK_c gives 'C' (67).
    if (sym >= SDLK_a && sym <= SDLK_z) return 'A' + (sym - SDLK_a);
    if (sym >= SDLK_0 && sym <= SDLK_9) return '0' + (sym - SDLK_0);
    // There are two ranges because SDL does not number F13 straight after F12. F5 gives 116, F12
    // gives 123 and F13 gives 124, so the codes run on without a gap.
    if (sym >= SDLK_F1 && sym <= SDLK_F12) return 112 + (sym - SDLK_F1);
    if (sym >= SDLK_F13 && sym <= SDLK_F24) return 124 + (sym - SDLK_F13);
    switch (sym) {
        case SDLK_BACKSPACE:
            return 8;
        case SDLK_TAB:
            return 9;
        case SDLK_RETURN:
            return 13;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return 16;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return 17;
        case SDLK_LALT:
        case SDLK_RALT:
            return 18;
        case SDLK_PAUSE:
            return 19;
        case SDLK_CAPSLOCK:
            return 20;
        case SDLK_ESCAPE:
            return 27;
        case SDLK_SPACE:
            return 32;
        case SDLK_PAGEUP:
            return 33;
        case SDLK_PAGEDOWN:
            return 34;
        case SDLK_END:
            return 35;
        case SDLK_HOME:
            return 36;
        case SDLK_LEFT:
            return 37;
        case SDLK_UP:
            return 38;
        case SDLK_RIGHT:
            return 39;
        case SDLK_DOWN:
            return 40;
        case SDLK_PRINTSCREEN:
            return 44;
        case SDLK_INSERT:
            return 45;
        case SDLK_DELETE:
            return 46;
        case SDLK_LGUI:
            return 91;
        case SDLK_RGUI:
            return 92;
        case SDLK_APPLICATION:
            return 93;
        case SDLK_NUMLOCKCLEAR:
            return 144;
        case SDLK_SCROLLLOCK:
            return 145;
        case SDLK_SEMICOLON:
            return 186;
        case SDLK_EQUALS:
        // Plus and equals share 187, so a layout that reports plus as its own symbol still lands
        // on the same code.
        case SDLK_PLUS:
            return 187;
        case SDLK_COMMA:
            return 188;
        case SDLK_MINUS:
            return 189;
        case SDLK_PERIOD:
            return 190;
        case SDLK_SLASH:
            return 191;
        case SDLK_BACKQUOTE:
            return 192;
        case SDLK_LEFTBRACKET:
            return 219;
        case SDLK_BACKSLASH:
            return 220;
        case SDLK_RIGHTBRACKET:
            return 221;
        case SDLK_QUOTE:
            return 222;
        default:
            // Any unmapped key gives 0, which the window's key handling drops.
            return 0;
    }
}

bool isSystemKey(const SDL_Keysym& key) {
    // A set Alt modifier alone is enough, so Alt with any key counts as a system key. Alt+F4 is
    // caught before this test is reached.
    return key.sym == SDLK_F10 || key.sym == SDLK_LALT || key.sym == SDLK_RALT ||
           (key.mod & KMOD_ALT) != 0;
}

}  // namespace quorvel
