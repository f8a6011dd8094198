/*
 * Drives a check box from the mouse. Each fUpdate reads whether the pointer is over the hit area
 * and the button edges of the tick. It then moves through normal, hover, pressed and checked, and
 * shows the matching texture frame. fRender draws that frame, or, for a checked box, the
 * background frame with the check mark over it. The press flags and _bHover carry state between
 * ticks, so fUpdate runs once per tick before fRender.
 */
#include "framework/gui/QC_AUTOCHECKBOX5.h"

#include "framework/SERVICE/QC_INPUT.h"

namespace QEL {

QC_AUTOCHECKBOX5::QC_AUTOCHECKBOX5(QS_TEXTURE* texture)
    : _pTransform(new QS_TRANSFORM3()),
      _piMouseX(_ptMousePos ? &_ptMousePos->x : nullptr),
      _piMouseY(_ptMousePos ? &_ptMousePos->y : nullptr) {
  _pSprite = new QC_SPRITE(texture, _pTransform);
  // One frame is a fifth of the texture: a 250-pixel-wide texture gives 50-pixel frames, and the
  // hit area and sprite take that size.
  const float width = texture ? static_cast<float>(texture->fGetWidth()) * QC_AUTOBUTTON5::FRAME_SHARE : 0.0f;
  const int height = texture ? texture->fGetHeight() : 0;
  _pArea = new QC_UI(UI_RECTANGLE, _pTransform, width, static_cast<float>(height), 0.0f, nullptr);
  _pSprite->fSetSize(static_cast<int>(width), height);
  _pSprite->fCalculateHotSpot(QETEC::HS_CENTER, 0.0f, 0.0f);
  QC_AUTOBUTTON5::sShowFrame(_pSprite, 0);
}

QC_AUTOCHECKBOX5::~QC_AUTOCHECKBOX5() {
  delete _pSprite;
  delete _pArea;
  delete _pTransform;
}

void QC_AUTOCHECKBOX5::fSetState(QETEC::BTNSTATE state) {
  _eState = state;
  QC_AUTOBUTTON5::sShowFrame(_pSprite, state);
}

int QC_AUTOCHECKBOX5::fTrackPress(bool over) {
  // Leaving the box drops any press, so a release made elsewhere never clicks.
  if (!over) {
    _bLeftPressed = _bRightPressed = false;
    fSetState(QETEC::BTN_NORMAL);
    return 0;
  }
  QC_AUTOBUTTON5::sNotePresses(_bLeftPressed, _bRightPressed);
  fSetState(_bLeftPressed || _bRightPressed ? QETEC::BTN_PRESSED : QETEC::BTN_HOVER);
  return 0;
}

int QC_AUTOCHECKBOX5::fUpdate() {
  const bool over = QC_AUTOBUTTON5::sMouseOver(_pArea, _piMouseX, _piMouseY);
  switch (_eState) {
    case QETEC::BTN_NORMAL:
      if (over) fSetState(QETEC::BTN_HOVER);
      return 0;
    case QETEC::BTN_HOVER: return fTrackPress(over);
    case QETEC::BTN_PRESSED:
      // The release is checked before hover, so a release on the tick the pointer leaves still
      // clicks.
      if (QC_AUTOBUTTON5::sTakeRelease(_bLeftPressed, _bRightPressed)) {
        fSetState(QETEC::BTN_SELECTED);
        return QC_AUTOBUTTON5::CLICKED;
      }
      return fTrackPress(over);
    case QETEC::BTN_SELECTED:
      // Every click it reports toggles it, so the box always shows what its clicks made of it.
      if (QC_AUTOBUTTON5::sTakeRelease(_bLeftPressed, _bRightPressed)) {
        fSetState(QETEC::BTN_HOVER);
        return QC_AUTOBUTTON5::CLICKED;
      }
      if (over) {
        _bHover = true;
        QC_AUTOBUTTON5::sNotePresses(_bLeftPressed, _bRightPressed);
      } else {
        _bHover = _bLeftPressed = _bRightPressed = false;
      }
      return 0;
    // A not-active box ignores input until fSetState gives it another state.
    default: return 0;
  }
}

void QC_AUTOCHECKBOX5::fRender() {
  if (_eState != QETEC::BTN_SELECTED) {
    _pSprite->fRenderInAbsolutePos(false, false, false);
    return;
  }
  // The background under the check mark follows hover and press.
  const int background = !_bHover ? QETEC::BTN_NORMAL
                         : (_bLeftPressed || _bRightPressed) ? QETEC::BTN_PRESSED
                                                             : QETEC::BTN_HOVER;
  QC_AUTOBUTTON5::sShowFrame(_pSprite, background);
  _pSprite->fRenderInAbsolutePos(false, false, false);
  // The frame goes back to the check mark so the sprite keeps showing the stored state.
  QC_AUTOBUTTON5::sShowFrame(_pSprite, QETEC::BTN_SELECTED);
  _pSprite->fRenderInAbsolutePos(false, false, false);
}

}  // namespace QEL
