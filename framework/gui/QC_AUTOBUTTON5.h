// The five-frame auto button (normal, hover, pressed, selected, not active, side by side in its
// texture): polled once per update tick, it follows the mouse through the input service and
// reports -102 on the tick a click completes (press and release over it, either mouse button).
// Owns its sprite, its hit area and, when none was given, its transform; never its texture.
// Main thread only. Without an input service the mouse is nowhere; a UI_NONE area never hits.
#pragma once

#include "framework/PRIMITIVES/QC_SPRITE.h"
#include "framework/gui/QC_UI.h"
#include "framework/render/QS_TEXTURE.h"

namespace QEL {
namespace QETEC {

enum BTNSTATE { BTN_NORMAL = 0, BTN_HOVER = 1, BTN_PRESSED = 2, BTN_SELECTED = 3, BTN_NOT_ACTIVE = 4 };

}  // namespace QETEC

class QC_AUTOBUTTON5 {
 public:
  static constexpr int FRAMES = 5;
  static constexpr float FRAME_SHARE = 0.2f;
  static constexpr int CLICKED = -102;

  QC_AUTOBUTTON5(QS_TEXTURE* texture, QS_TRANSFORM3* transform, UI_TYPE type, float width, float height);
  ~QC_AUTOBUTTON5();
  QC_AUTOBUTTON5(const QC_AUTOBUTTON5&) = delete;
  QC_AUTOBUTTON5& operator=(const QC_AUTOBUTTON5&) = delete;

  void fInitByTexture(QS_TEXTURE* texture, QS_TRANSFORM3* transform, UI_TYPE type, float width, float height);
  // 2 when a press begins on a normal button, 1 when the mouse arrives, -102 on a click, else 0.
  int fUpdate();
  void fRender();
  void fActivate() { fSetState(QETEC::BTN_NORMAL); }
  void fSelect() { fSetState(QETEC::BTN_SELECTED); }
  void fUnSelect() { fSetState(QETEC::BTN_NORMAL); }
  void fSetNotActive() { fSetState(QETEC::BTN_NOT_ACTIVE); }
  QETEC::BTNSTATE fGetState() const { return _eState; }
  void fSetPos(float x, float y) { _pTransform->fSetPos(x, y, 0.0f); }
  QS_VECTOR2 fGetPos() const { return _pTransform->fGetPosPoint(); }
  void fSetParentTransform(QS_TRANSFORM3* parent) { _pTransform->fSetParent(parent); }
  QC_SPRITE* fGetSprite() const { return _pSprite; }
  float fGetWidth() const { return _pSprite->fGetWidth(); }
  float fGetHeight() const { return _pSprite->fGetHeight(); }
  const QC_UI* fGetArea() const { return _pArea; }
  void fSetSize(int width, int height, QETEC::HOT_SPOT anchor);

  // Mouse over the area, read through the input service's position (false without one).
  static bool sMouseOver(const QC_UI* area, const int* x, const int* y);
  // Mouse-button edges of this tick through the input service (false without one).
  static bool sWentDown(int button);
  static bool sWentUp(int button);
  // Sets the pressed flag of each mouse button that went down this tick; true when one did.
  static bool sNotePresses(bool& left, bool& right);
  // True when a button whose flag is set went up this tick: the click. Clears both flags, so a
  // press of both buttons gives one click.
  static bool sTakeRelease(bool& left, bool& right);
  // The five frames of a sprite in one row.
  static void sShowFrame(QC_SPRITE* sprite, int frame) { sprite->fSetFrame(FRAMES, 1, frame); }

  bool _bLeftPressed = false;
  bool _bRightPressed = false;
  QETEC::BTNSTATE _eState = QETEC::BTN_NORMAL;
  QC_SPRITE* _pSprite = nullptr;      // owned
  QC_UI* _pArea = nullptr;            // owned
  QS_TRANSFORM3* _pTransform = nullptr;  // owned when _bOwnTransform
  const int* _piMouseX = nullptr;     // not owned: the input service's mouse position
  const int* _piMouseY = nullptr;
  bool _bOwnTransform = false;

 private:
  void fSetState(QETEC::BTNSTATE state);
  void fRelease();
};

}  // namespace QEL
