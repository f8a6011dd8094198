// The Windows virtual-key numbers the engine and the game use, named once. The event pump maps the
// desktop's keys onto them; input, widgets, screens and cheats compare key states against them.
// Compile-time values only: nothing to own, any thread may read them.
#pragma once

namespace QEL {
namespace PLATFORM {

// Mouse buttons, in the key table beside the keys.
constexpr int VK_LBUTTON = 1;
constexpr int VK_RBUTTON = 2;
constexpr int VK_MBUTTON = 4;

constexpr int VK_BACK = 8;
constexpr int VK_TAB = 9;
constexpr int VK_RETURN = 13;
constexpr int VK_SHIFT = 16;
constexpr int VK_CONTROL = 17;
constexpr int VK_MENU = 18;  // Alt
constexpr int VK_PAUSE = 19;
constexpr int VK_CAPITAL = 20;  // Caps Lock
constexpr int VK_ESCAPE = 27;
constexpr int VK_SPACE = 32;
constexpr int VK_PRIOR = 33;  // Page Up
constexpr int VK_NEXT = 34;   // Page Down
constexpr int VK_END = 35;
constexpr int VK_HOME = 36;
constexpr int VK_LEFT = 37;
constexpr int VK_UP = 38;
constexpr int VK_RIGHT = 39;
constexpr int VK_DOWN = 40;
constexpr int VK_SNAPSHOT = 44;  // Print Screen
constexpr int VK_INSERT = 45;
constexpr int VK_DELETE = 46;

// Digits '0'..'9' and letters 'A'..'Z' carry their upper-case character code.
constexpr int VK_0 = 0x30;
constexpr int VK_9 = 0x39;
constexpr int VK_A = 0x41;
constexpr int VK_Z = 0x5A;
constexpr int fVkDigit(int digit) { return VK_0 + digit; }
constexpr int fVkLetter(char upper) { return VK_A + (upper - 'A'); }

constexpr int VK_LWIN = 0x5B;
constexpr int VK_RWIN = 0x5C;
constexpr int VK_APPS = 0x5D;  // context menu

constexpr int VK_NUMPAD0 = 0x60;
constexpr int fVkNumpad(int digit) { return VK_NUMPAD0 + digit; }
constexpr int VK_MULTIPLY = 0x6A;
constexpr int VK_ADD = 0x6B;
constexpr int VK_SUBTRACT = 0x6D;
constexpr int VK_DECIMAL = 0x6E;
constexpr int VK_DIVIDE = 0x6F;
constexpr int VK_F1 = 0x70;
constexpr int VK_F12 = 0x7B;
constexpr int fVkFunction(int n) { return VK_F1 + (n - 1); }
constexpr int VK_NUMLOCK = 0x90;
constexpr int VK_SCROLL = 0x91;  // Scroll Lock

// Punctuation keys, with the character each gives on the US layout.
constexpr int VK_OEM_1 = 0xBA;       // ;
constexpr int VK_OEM_PLUS = 0xBB;    // =
constexpr int VK_OEM_COMMA = 0xBC;   // ,
constexpr int VK_OEM_MINUS = 0xBD;   // -
constexpr int VK_OEM_PERIOD = 0xBE;  // .
constexpr int VK_OEM_2 = 0xBF;       // /
constexpr int VK_OEM_3 = 0xC0;       // `
constexpr int VK_OEM_4 = 0xDB;       // [
constexpr int VK_OEM_5 = 0xDC;       // backslash
constexpr int VK_OEM_6 = 0xDD;       // ]
constexpr int VK_OEM_7 = 0xDE;       // '

}  // namespace PLATFORM
}  // namespace QEL
