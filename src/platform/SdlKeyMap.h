// SDL keys to the virtual-key codes the key dispatcher understands.
#pragma once

#include <SDL.h>

namespace quorvel {

// The virtual-key code of a key (letters as their upper-case code, keypad digits 96-105
// when Num Lock is on and the navigation codes when it is off, ...); 0 for a key without
// one. Modifiers other than Num Lock do not change the code.
int virtualKeyFor(const SDL_Keysym& key);

// Keys that the window system keeps for itself: F10, the Alt keys, and any key pressed
// while Alt is held. They never reach the program as key-down.
bool isSystemKey(const SDL_Keysym& key);

}  // namespace quorvel
