#pragma once
// Key codes (the classic virtual-key numbers) and the shift state of input events.
#include <cstdint>

using TShiftState = unsigned;
constexpr TShiftState ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32,
                      ssDouble = 64;

enum TMouseButton { mbLeft, mbRight, mbMiddle };

constexpr uint16_t VK_BACK = 8, VK_TAB = 9, VK_RETURN = 13, VK_SHIFT = 16, VK_CONTROL = 17, VK_MENU = 18,
                   VK_PAUSE = 19, VK_CAPITAL = 20, VK_ESCAPE = 27, VK_SPACE = 32, VK_PRIOR = 33, VK_NEXT = 34,
                   VK_END = 35, VK_HOME = 36, VK_LEFT = 37, VK_UP = 38, VK_RIGHT = 39, VK_DOWN = 40,
                   VK_INSERT = 45, VK_DELETE = 46, VK_F1 = 112, VK_F2 = 113, VK_F3 = 114, VK_F4 = 115,
                   VK_F5 = 116, VK_F6 = 117, VK_F7 = 118, VK_F8 = 119, VK_F9 = 120, VK_F10 = 121,
                   VK_F11 = 122, VK_F12 = 123, VK_NUMPAD0 = 96, VK_MULTIPLY = 106, VK_ADD = 107,
                   VK_SUBTRACT = 109, VK_DECIMAL = 110, VK_DIVIDE = 111, VK_APPS = 93;
// The main keyboard's '+', '-' and '/' keys.
constexpr uint16_t VK_OEM_PLUS = 0xBB, VK_OEM_MINUS = 0xBD, VK_OEM_2 = 0xBF;
// Letters and digits use their upper-case ASCII code ('A' = 65, '0' = 48).

// Keys a control may ask the dialog to leave to it (WantedKeys).
constexpr unsigned dlgcWantArrows = 1, dlgcWantTab = 2, dlgcWantReturn = 4, dlgcWantEscape = 8,
                   dlgcWantChars = 16, dlgcWantAllKeys = dlgcWantReturn | dlgcWantEscape;

// A typed character as the key-press stage sees it (one UTF-16 unit; 0 drops it).
using TKeyChar = char16_t;

// Mouse cursors by number: 0 to 7 are the window layer's TCursor values
// (default, arrow, hand, I-beam, hourglass, size N-S, size W-E, no); the
// numbers below follow them; own cursors are registered from 100 on.
constexpr int kCursorCross = 8, kCursorSizeAll = 9, kCursorDrag = 10, kCursorNoDrop = 11,
              kCursorHSplit = 12, kCursorVSplit = 13, kCursorSizeNWSE = 14, kCursorSizeNESW = 15,
              kCursorHelp = 16, kCursorUpArrow = 17, kCursorFirstOwn = 100;
