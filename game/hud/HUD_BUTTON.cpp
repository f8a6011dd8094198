/*
 * Hit-tests the button's centred area and runs its normal, hover and pressed states, answering
 * CLICKED when a left press begun over the button is released over it.
 */
#include "game/hud/HUD_BUTTON.h"

#include "framework/SERVICE/QC_INPUT.h"
#include "framework/SERVICE/QEL_GLOBALS.h"
#include "framework/platform/QS_VKEYS.h"

bool HUD_BUTTON::fIsMouseOver() const {
  const QEL::QC_INPUT* input = QEL::qcINPUT;
  if (!input) return false;
  // Halves are integer, so a width of 5 starts the frame 2 pixels left of centre.
  return input->fIsMouseInFrame(_vPos.x - static_cast<float>(_iWidth / 2), _vPos.y - static_cast<float>(_iHeight / 2),
                                static_cast<float>(_iWidth), static_cast<float>(_iHeight));
}

int HUD_BUTTON::fUpdate() {
  if (_iState == STATE_SELECTED || _iState == STATE_NOT_ACTIVE) return 0;
  const QEL::QC_INPUT* input = QEL::qcINPUT;
  if (!input) return 0;
  // Leaving the area resets to normal and forgets the press, so dragging off cancels the click.
  if (!fIsMouseOver()) {
    fSetState(STATE_NORMAL);
    return 0;
  }
  const int left = QEL::PLATFORM::VK_LBUTTON;
  if (_iState == STATE_PRESSED && _bLeftPressed && input->fKeyUp(left)) {
    _bLeftPressed = false;
    _iState = STATE_HOVER;
    return CLICKED;
  }
  if (input->fKeyDown(left)) {
    _iState = STATE_PRESSED;
    _bLeftPressed = true;
  } else if (_iState == STATE_NORMAL) {
    _iState = STATE_HOVER;
  }
  return 0;
}
