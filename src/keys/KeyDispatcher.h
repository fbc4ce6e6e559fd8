// The key dispatcher: the ordered chain of rules that turns one key press into one
// command.
#pragma once

#include "core/App.h"

namespace quorvel {

// Key codes the dispatcher knows (Windows virtual-key codes).
namespace key {
constexpr int Enter = 13, Shift = 16, Ctrl = 17, Space = 32, PageUp = 33, PageDown = 34;
constexpr int Left = 37, Up = 38, Right = 39, Down = 40, Insert = 45, LeftWindows = 91;
constexpr int Digit0 = 48, Digit9 = 57;
constexpr int NumPad0 = 96, NumPad9 = 105, NumPadPlus = 107, NumPadMinus = 109, NumPadPoint = 110;
constexpr int F1 = 112, F2 = 113, F3 = 114, F4 = 115, F5 = 116, F6 = 117, F7 = 118, F8 = 119;
constexpr int F9 = 120, F10 = 121, F11 = 122, F12 = 123;
constexpr int Plus = 187, Minus = 189, FullStop = 190;
constexpr int letter(char c) { return c; }  // 'A'..'Z'
}  // namespace key

// A key-down message (msgParam holds the code): the guard, normalisation, log and chain.
void handleKeyDown(App& app);

}  // namespace quorvel
