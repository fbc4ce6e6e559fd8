// Names of the key codes the program knows: the window delivers Windows virtual-key
// codes, whatever the platform.
#pragma once

namespace quorvel {

// Key codes the dispatcher and the debug log know (Windows virtual-key codes).
namespace key {
constexpr int Enter = 13, Shift = 16, Ctrl = 17, Space = 32, PageUp = 33, PageDown = 34;
constexpr int Left = 37, Up = 38, Right = 39, Down = 40, Insert = 45, LeftWindows = 91;
constexpr int Digit0 = 48, Digit9 = 57;
constexpr int NumPad0 = 96, NumPad9 = 105, NumPadPlus = 107, NumPadMinus = 109, NumPadPoint = 110;
constexpr int F1 = 112, F2 = 113, F3 = 114, F4 = 115, F5 = 116, F6 = 117, F7 = 118, F8 = 119;
constexpr int F9 = 120, F10 = 121, F11 = 122, F12 = 123;
constexpr int Plus = 187, Minus = 189, FullStop = 190;
constexpr int letter(char c) {
    return c;
}  // 'A'..'Z'
}  // namespace key

}  // namespace quorvel
