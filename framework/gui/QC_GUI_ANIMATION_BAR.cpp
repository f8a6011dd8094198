/*
 * Maps the progress fraction onto one frame of a grid. The constructor cuts the texture into
 * columns by rows cells and sizes the sprite to one cell. Each value change then picks the frame
 * to show.
 */
#include "framework/gui/QC_GUI_ANIMATION_BAR.h"

namespace QEL {

QC_GUI_ANIMATION_BAR::QC_GUI_ANIMATION_BAR(int id, QS_TEXTURE* texture, int columns, int rows, int frames)
    : QC_BASEPROGRESS(id),
      _iColumns(columns),
      _iRows(rows),
      _iLastFrame(frames - 1),
      _iFrameWidth(texture && columns > 0 ? texture->fGetWidth() / columns : 0),
      _iFrameHeight(texture && rows > 0 ? texture->fGetHeight() / rows : 0),
      _pSprite(new QC_SPRITE(texture, _pTransform)) {
  _pSprite->fSetSize(_iFrameWidth, _iFrameHeight);
  _pSprite->fCalculateHotSpot(QETEC::HS_CENTER, 0.0f, 0.0f);
  _pSprite->fSetFrame(_iColumns, _iRows, 0);
}

QC_GUI_ANIMATION_BAR::~QC_GUI_ANIMATION_BAR() { delete _pSprite; }

void QC_GUI_ANIMATION_BAR::fUpdateProgress() {
  // The fraction scales to the last frame index and is truncated: with 10 frames, 0.5 gives 4.5
  // and so frame 4, and only a full bar reaches frame 9.
  _iFrame = static_cast<int>(_fFraction * static_cast<float>(_iLastFrame));
  _pSprite->fSetFrame(_iColumns, _iRows, _iFrame);
}

void QC_GUI_ANIMATION_BAR::fSetSize(int width, int height) {
  _iFrameWidth = width;
  _iFrameHeight = height;
  _pSprite->fSetSize(width, height);
  _pSprite->fCalculateHotSpot(QETEC::HS_CENTER, 0.0f, 0.0f);
}

void QC_GUI_ANIMATION_BAR::OnRender() { _pSprite->fRenderInAbsolutePos(false, false, false); }

QS_VECTOR2 QC_GUI_ANIMATION_BAR::fGetSize() const {
  return QS_VECTOR2(static_cast<float>(_iFrameWidth), static_cast<float>(_iFrameHeight));
}

}  // namespace QEL
