// Keyboard and mouse state of the engine (qcINPUT): one state per key code and mouse button
// (0 up, 1 pressed since the last step, 2..125 held, -1 released since the last step), the text and
// code of the last key press of the step, and the mouse position in logical coordinates. QWndProc
// drains the desktop's queue once per update step into this state and the engine's key, move,
// focus and close events. Main thread only. Codes outside 0..255 read as up and change nothing.
#pragma once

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

  signed char _aKeys[KEY_COUNT];
  wchar_t _wsKeyText[KEY_TEXT_SIZE];
  int _iLastKey = 0;
  QS_MOUSE _tMouse;

  static QC_INPUT* _context;  // the instance, not owned
};

// The current mouse position inside the input instance (null before one exists).
extern QS_POINT* _ptMousePos;

// Drains the desktop's queue: keys and buttons into the key table, moves mapped to logical
// positions, every event then handed to QWndProccess. Either pointer may be null.
void QWndProc(QC_INPUT* input, QC_APP* app);
// Focus and close events: fires _eFocusGain / _eFocusLost / _eCloseGame. Answers 0.
unsigned long QWndProccess(const PLATFORM::QS_PLATFORM_EVENT& event);

}  // namespace QEL
