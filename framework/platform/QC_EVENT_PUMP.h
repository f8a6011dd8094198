// The desktop's message queue as plain engine records: keys with their Windows virtual-key numbers
// (Shift 16, Control 17, letters 0x41-0x5A, digits 0x30-0x39, ...), mouse buttons 1 / 2 / 4, mouse
// moves in window coordinates, focus changes and close requests. Also the key-to-text conversion
// over a 256-entry key-state table, and the injection of events into the same queue, through which
// tests and the play harness drive the real pump. Main thread only. Keys without a virtual-key
// number arrive as OTHER; a queue that was never started is simply empty.
#pragma once

#include "framework/platform/QS_VKEYS.h"

namespace QEL {
namespace PLATFORM {

struct QS_PLATFORM_EVENT {
  enum KIND {
    OTHER = 0,
    KEY_DOWN,
    KEY_UP,
    BUTTON_DOWN,
    BUTTON_UP,
    MOUSE_MOVE,
    FOCUS_GAINED,
    FOCUS_LOST,
    CLOSE_REQUEST,
    TEXT,  // the text a key press typed in the desktop's keyboard layout
  };
  static constexpr int TEXT_SIZE = 8;
  KIND _eKind = OTHER;
  int _iKey = 0;  // virtual-key number, or mouse button 1 (left), 2 (right), 4 (middle)
  int _iX = 0;    // mouse position in window coordinates (moves and buttons)
  int _iY = 0;
  wchar_t _wsText[TEXT_SIZE] = {};  // TEXT: the typed characters, 0-terminated (cut at TEXT_SIZE - 1)
};

constexpr int KEY_STATE_ENTRIES = 256;

// Takes the next queued event; false when the queue is empty. Keys pressed with Alt held (the
// desktop's system keys) and keys without a number come back as OTHER.
bool fPollEvent(QS_PLATFORM_EVENT& event);

// True while the desktop turns key presses into text events (every desktop does once the window
// exists); then typed characters come from those events alone, never from the key table.
bool fTextInputActive();
// Switches the desktop's text events on or off (tests of the key table's own text turn them off).
void fSetTextInput(bool on);

// The text a key gives in the current layout, written into out (size code units, terminated).
// Letters are upper case when bit 0x01 of the Caps Lock entry (20) and bit 0x80 of the Shift entry
// (16) of the state table disagree. 1 when at least one code unit was produced, else -1 (out is
// left untouched).
int fKeyToText(int virtualKey, const signed char* keyState, wchar_t* out, int size);

// Injection into the real queue. False when the queue is not running or the key has no mapping.
bool fPushKey(int virtualKey, bool down, bool repeat = false, bool altHeld = false);
bool fPushMouseButton(int button, bool down, int x, int y);
bool fPushMouseMove(int x, int y);
bool fPushFocus(bool gained);
// The typed text of a key press, as the desktop's text input reports it after the key event.
// False when the queue is not running or the text is empty or too long for one event.
bool fPushText(const wchar_t* text);
// A key of a non-US layout that has no virtual-key number (ä, ß, a Cyrillic letter): the layout's
// key code is the key's unshifted character. It reaches the game only through its text event.
bool fPushCharacterKey(wchar_t unshifted, bool down, bool shiftHeld = false);
bool fPushCloseRequest();

}  // namespace PLATFORM
}  // namespace QEL
