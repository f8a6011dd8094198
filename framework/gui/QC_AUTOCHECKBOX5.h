// The five-frame auto check box (unchecked, hover, pressed, check mark, not active): polled once per
// update tick, it toggles on a release over it and reports -102 then; a checked box draws its
// background frame and the check mark over it. Owns its sprite, hit area and transform; never its
// texture. Main thread only. Without an input service the mouse is nowhere.
#pragma once

#include "framework/gui/QC_AUTOBUTTON5.h"

namespace QEL {

class QC_AUTOCHECKBOX5 {
 public:
  explicit QC_AUTOCHECKBOX5(QS_TEXTURE* texture);
  ~QC_AUTOCHECKBOX5();
  QC_AUTOCHECKBOX5(const QC_AUTOCHECKBOX5&) = delete;
  QC_AUTOCHECKBOX5& operator=(const QC_AUTOCHECKBOX5&) = delete;

  // -102 when a click toggles it, else 0.
  int fUpdate();
  void fRender();
  bool fIsChecked() const { return _eState == QETEC::BTN_SELECTED; }
  bool fGetIsSelected() const { return fIsChecked(); }
  void fSetState(QETEC::BTNSTATE state);
  QETEC::BTNSTATE fGetState() const { return _eState; }
  void fSetPos(float x, float y) { _pTransform->fSetPos(x, y, 0.0f); }
  QS_VECTOR2 fGetPos() const { return _pTransform->fGetPosPoint(); }

  bool _bHover = false;
  bool _bLeftPressed = false;
  bool _bRightPressed = false;
  QETEC::BTNSTATE _eState = QETEC::BTN_NORMAL;
  QC_SPRITE* _pSprite;           // owned
  QC_UI* _pArea;                 // owned
  QS_TRANSFORM3* _pTransform;    // owned
  const int* _piMouseX;          // not owned: the input service's mouse position
  const int* _piMouseY;
  bool _bOwnTransform = true;

 private:
  // Hover and press handling shared by the unchecked states.
  int fTrackPress(bool over);
};

}  // namespace QEL
