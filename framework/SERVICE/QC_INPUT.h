// Keyboard and mouse state of the engine (qcINPUT): one state per key code and mouse button
// (0 up, 1 pressed since the last step, 2..125 held, -1 released since the last step), the text and
// code of the last key press of the step, and the mouse position in logical coordinates. QWndProc
// drains the desktop's queue once per update step into this state and the engine's key, move,
// focus and close events. No press and no typed character is lost: input that would cancel out
// within one step (a press and its release, two presses, two characters) waits in an input queue
// owned here and reaches the game over the following steps, in order. Main thread only. Codes
// outside 0..255 read as up and change nothing.
#pragma once

#include <bitset>
#include <deque>

#include "framework/platform/QC_EVENT_PUMP.h"
#include "framework/types/QS_POINT.h"

namespace QEL {

class QC_APP;

// The mouse as the engine keeps it.
struct QS_MOUSE {
  QS_POINT _ptPos;   // current position, logical
  QS_POINT _ptPrev;  // position before the last move
};

class QC_INPUT {
 public:
  static constexpr int KEY_COUNT = PLATFORM::KEY_STATE_ENTRIES;
  static constexpr int KEY_TEXT_SIZE = 6;
  static constexpr int KEY_SHIFT = PLATFORM::VK_SHIFT;
  // Entry that mirrors Shift and is never aged (the platform reads it as Caps Lock).
  static constexpr int KEY_SHIFT_MIRROR = PLATFORM::VK_CAPITAL;
  static constexpr signed char STATE_UP = 0;
  static constexpr signed char STATE_PRESSED = 1;
  static constexpr signed char STATE_RELEASED = -1;
  static constexpr int HELD_FIRST = 2;
  static constexpr int HELD_LAST = 125;
  // A press on an entry above this restarts its held count.
  static constexpr int PRESS_RAISE_LIMIT = 120;

  QC_INPUT();
  ~QC_INPUT();
  QC_INPUT(const QC_INPUT&) = delete;
  QC_INPUT& operator=(const QC_INPUT&) = delete;

  signed char fKey(int key) const;
  bool fKeyDown(int key) const { return fKey(key) == STATE_PRESSED; }
  bool fKeyUp(int key) const { return fKey(key) == STATE_RELEASED; }
  // Backspace, enter, shift, control, escape, end, home, the arrows, insert and delete.
  static bool fIsSystemKey(int key);

  void fGetMousePos(int* x, int* y) const;
  void fGetMousePos(float* x, float* y) const;
  int fGetMousePosX() const { return _tMouse._ptPos.x; }
  // Both ends included.
  bool fIsMouseInFrame(float x, float y, float width, float height) const;

  void fEventKeyDown(int key);
  void fEventKeyUp(int key);
  void fEventMouseMove(int x, int y);
  // The text a key press typed in the desktop's layout: it replaces the key table's text of this
  // step, so keys the table does not know (ä, ß, Cyrillic letters) type their characters too.
  void fEventText(const wchar_t* text);
  // Ages the key states; called once per update step before the queue is drained.
  void fUpdate();

  // Puts a key, button, move or text event of the desktop behind the waiting ones (moves already
  // in logical coordinates; a text of several characters waits as one event per character).
  void fQueueEvent(const PLATFORM::QS_PLATFORM_EVENT& event);
  // Hands waiting events to the state in order, up to the first one that would undo or hide what
  // this step already took: a second change of the same key or button, a second key press, a second
  // character, a character after a system key, a button change after a move or a move after a button
  // change, a key or character in the step of a button press (or the reverse). Called by QWndProc.
  void fDeliverQueued();
  // Events still waiting for a later step.
  int fQueuedEvents() const { return static_cast<int>(_vQueued.size()); }

  signed char _aKeys[KEY_COUNT];
  wchar_t _wsKeyText[KEY_TEXT_SIZE];
  int _iLastKey = 0;
  QS_MOUSE _tMouse;

  static QC_INPUT* _context;  // the instance, not owned

 private:
  // What the current step has taken from the queue.
  struct QS_STEP_INPUT {
    std::bitset<KEY_COUNT> _bsChanged;  // keys and buttons whose state changed
    bool _bKeyPressed = false;          // a keyboard key went down (or repeated)
    bool _bSystemKeyPressed = false;    // ... and it was a system key
    bool _bText = false;                // a character was typed
    bool _bButtonPressed = false;       // a mouse button went down
    bool _bButtonChanged = false;       // a mouse button went down or up
    bool _bMoved = false;               // the mouse moved
  };
  // True when the event may join this step; then it is noted in _tStep.
  bool fTakeIntoStep(const PLATFORM::QS_PLATFORM_EVENT& event);
  void fApply(const PLATFORM::QS_PLATFORM_EVENT& event);

  std::deque<PLATFORM::QS_PLATFORM_EVENT> _vQueued;
  QS_STEP_INPUT _tStep;
};

// The current mouse position inside the input instance (null before one exists).
extern QS_POINT* _ptMousePos;

// Drains the desktop's queue: keys and buttons into the key table, moves mapped to logical
// positions, every event then handed to QWndProccess. Either pointer may be null.
void QWndProc(QC_INPUT* input, QC_APP* app);
// Focus and close events: fires _eFocusGain / _eFocusLost / _eCloseGame. Answers 0.
unsigned long QWndProccess(const PLATFORM::QS_PLATFORM_EVENT& event);

}  // namespace QEL
