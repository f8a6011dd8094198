/*
 * A clickable sprite button: a sprite and a hit area share one transform, and fUpdate runs a state
 * machine (normal, hover, pressed) from the mouse position and the input service's button edges of
 * the current tick. fInitByTexture may be called again and first frees what the previous setup
 * made; the transform is deleted only when the button made it. As edges last one tick, fUpdate
 * must run every tick to see each click.
 */
#include "framework/gui/QC_AUTOBUTTON5.h"

#include "framework/SERVICE/QC_INPUT.h"
#include "framework/platform/QS_VKEYS.h"

namespace QEL {

using PLATFORM::VK_LBUTTON;
using PLATFORM::VK_RBUTTON;

QC_AUTOBUTTON5::QC_AUTOBUTTON5(QS_TEXTURE* texture, QS_TRANSFORM3* transform, UI_TYPE type, float width,
                               float height) {
  fInitByTexture(texture, transform, type, width, height);
}

QC_AUTOBUTTON5::~QC_AUTOBUTTON5() { fRelease(); }

void QC_AUTOBUTTON5::fRelease() {
  delete _pSprite;
  delete _pArea;
  if (_bOwnTransform) delete _pTransform;
  _pSprite = nullptr;
  _pArea = nullptr;
  _pTransform = nullptr;
  _bOwnTransform = false;
}

void QC_AUTOBUTTON5::fInitByTexture(QS_TEXTURE* texture, QS_TRANSFORM3* transform, UI_TYPE type, float width,
                                    float height) {
  fRelease();
  _eState = QETEC::BTN_NORMAL;
  // Without a given transform the button makes its own and owns it; a given one is shared and left
  // to the caller.
  _bOwnTransform = transform == nullptr;
  _pTransform = transform ? transform : new QS_TRANSFORM3();
  _pSprite = new QC_SPRITE(texture, _pTransform);
  const int textureWidth = texture ? texture->fGetWidth() : 0;
  const int textureHeight = texture ? texture->fGetHeight() : 0;
  // A circle given only a width is round: height 0 becomes the width.
  if (type == UI_CIRCLE && height == 0.0f) height = width;
  // Width 0 takes the FRAME_SHARE part of the texture width, height 0 the whole texture height;
  // with no texture both become 0.
  const float frameWidth = width == 0.0f ? static_cast<float>(textureWidth) * FRAME_SHARE : width;
  const float frameHeight = height == 0.0f ? static_cast<float>(textureHeight) : height;
  _pArea = new QC_UI(type, _pTransform, frameWidth, frameHeight, 0.0f, nullptr);
  if (type == UI_CIRCLE) _pArea->fSetRadius(frameWidth / 2.0f);
  _pSprite->fSetSize(static_cast<int>(frameWidth), static_cast<int>(frameHeight));
  _pSprite->fCalculateHotSpot(QETEC::HS_CENTER, 0.0f, 0.0f);
  sShowFrame(_pSprite, 0);
  // Taken once here; when _ptMousePos is null, sMouseOver is always false and the button stays
  // normal.
  _piMouseX = _ptMousePos ? &_ptMousePos->x : nullptr;
  _piMouseY = _ptMousePos ? &_ptMousePos->y : nullptr;
  _bLeftPressed = false;
  _bRightPressed = false;
}

// Edge of the current tick from the input service; false while there is no input service.
bool QC_AUTOBUTTON5::sWentDown(int button) { return QC_INPUT::_context && QC_INPUT::_context->fKeyDown(button); }

bool QC_AUTOBUTTON5::sWentUp(int button) { return QC_INPUT::_context && QC_INPUT::_context->fKeyUp(button); }

// Only sets flags, never clears them, so a button noted earlier stays noted; the answer tells
// whether either button went down this tick.
bool QC_AUTOBUTTON5::sNotePresses(bool& left, bool& right) {
  const bool leftDown = sWentDown(VK_LBUTTON);
  const bool rightDown = sWentDown(VK_RBUTTON);
  if (leftDown) left = true;
  if (rightDown) right = true;
  return leftDown || rightDown;
}

// A release counts only for a button noted as pressed on this button.
bool QC_AUTOBUTTON5::sTakeRelease(bool& left, bool& right) {
  if ((left && sWentUp(VK_LBUTTON)) || (right && sWentUp(VK_RBUTTON))) {
    // One click however many buttons were held: the other button's release is then ignored.
    left = right = false;
    return true;
  }
  return false;
}

bool QC_AUTOBUTTON5::sMouseOver(const QC_UI* area, const int* x, const int* y) {
  return area && x && y && area->fTestPoint(static_cast<float>(*x), static_cast<float>(*y));
}

void QC_AUTOBUTTON5::fSetState(QETEC::BTNSTATE state) {
  _eState = state;
  sShowFrame(_pSprite, state);
}

// Answers 1 on first becoming hover, 2 when the left button goes down on it from normal, CLICKED
// on releasing a noted button over it, else 0. Example: tick one over the area answers 1, tick two
// left down makes it pressed and answers 0, tick three left up answers CLICKED and turns it back
// to hover.
int QC_AUTOBUTTON5::fUpdate() {
  const bool over = sMouseOver(_pArea, _piMouseX, _piMouseY);
  switch (_eState) {
    case QETEC::BTN_NORMAL:
      // The frame follows on the next call.
      if (!over) return 0;
      // From normal only the left button presses; a right press there only makes it hover, and a
      // new right press on a later tick is needed.
      if (sWentDown(VK_LBUTTON)) {
        _eState = QETEC::BTN_PRESSED;
        _bLeftPressed = true;
        return 2;
      }
      _eState = QETEC::BTN_HOVER;
      return 1;
    case QETEC::BTN_HOVER:
      if (!over) {
        _bLeftPressed = _bRightPressed = false;
        fSetState(QETEC::BTN_NORMAL);
        return 0;
      }
      // Only a press of this tick makes it pressed.
      fSetState(sNotePresses(_bLeftPressed, _bRightPressed) ? QETEC::BTN_PRESSED : QETEC::BTN_HOVER);
      return 0;
    case QETEC::BTN_PRESSED:
      if (!over) {
        // Released elsewhere: no click.
        _bLeftPressed = _bRightPressed = false;
        fSetState(QETEC::BTN_NORMAL);
        return 0;
      }
      if (sTakeRelease(_bLeftPressed, _bRightPressed)) {
        fSetState(QETEC::BTN_HOVER);
        return CLICKED;
      }
      // Still held over the area: stays pressed and shows the pressed frame again.
      fSetState(QETEC::BTN_PRESSED);
      return 0;
    default: return 0;  // selected and not active ignore the mouse
  }
}

void QC_AUTOBUTTON5::fRender() { _pSprite->fRenderInAbsolutePos(false, false, false); }

// The hit area follows the new sprite size; a circle's radius becomes half the new width.
void QC_AUTOBUTTON5::fSetSize(int width, int height, QETEC::HOT_SPOT anchor) {
  _pSprite->fSetSize(width, height);
  _pSprite->fCalculateHotSpot(anchor, 0.0f, 0.0f);
  _pArea->fSetWidth(static_cast<float>(width));
  _pArea->fSetHeight(static_cast<float>(height));
  if (_pArea->_eType == UI_CIRCLE) _pArea->fSetRadius(static_cast<float>(width) / 2.0f);
}

}  // namespace QEL
