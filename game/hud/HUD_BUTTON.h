// A clickable area of the in-game HUD with the five states of the game's auto buttons (normal,
// hover, pressed, selected, not active): a left press and release over it completes a click. It
// stands in for the widget button the HUD will draw with; it owns nothing and reads the pointer and
// the left button from the engine's input (qcINPUT) once per update. Main thread only. Without an
// input service it never reports a click; a selected or not-active button ignores the mouse.
#pragma once

#include "framework/types/QS_VECTOR2.h"

class HUD_BUTTON {
 public:
  enum STATE { STATE_NORMAL = 0, STATE_HOVER = 1, STATE_PRESSED = 2, STATE_SELECTED = 3, STATE_NOT_ACTIVE = 4 };
  // What fUpdate answers on the update in which a click completes.
  static constexpr int CLICKED = -102;

  HUD_BUTTON(int width, int height) : _iWidth(width), _iHeight(height) {}

  // One update: hover, press and release of the left button; CLICKED when a click completed.
  int fUpdate();
  void fActivate() { fSetState(STATE_NORMAL); }
  void fSelect() { fSetState(STATE_SELECTED); }
  void fUnSelect() { fSetState(STATE_NORMAL); }
  void fSetNotActive() { fSetState(STATE_NOT_ACTIVE); }
  int fGetState() const { return _iState; }
  // The centre of the button's area, screen pixels.
  void fSetPos(float x, float y) { _vPos = QEL::QS_VECTOR2(x, y); }
  QEL::QS_VECTOR2 fGetPos() const { return _vPos; }
  int fGetWidth() const { return _iWidth; }
  int fGetHeight() const { return _iHeight; }
  // True when the pointer lies on the area, edges included.
  bool fIsMouseOver() const;

 private:
  void fSetState(STATE state) {
    _iState = state;
    _bLeftPressed = false;
  }

  QEL::QS_VECTOR2 _vPos;
  int _iWidth;
  int _iHeight;
  int _iState = STATE_NORMAL;
  bool _bLeftPressed = false;
};
