/*
 * Draws a bar from two sprites on one texture. The back shows the left half and stays still. The
 * fill shows a slice of the right half, whose width and texel span both follow the fraction at
 * each fUpdateProgress. The fill stays zero wide until the first value is set.
 */
#include "framework/gui/QC_GUI_PROGRESS_BAR.h"

#include "framework/SERVICE/QEL_GLOBALS.h"

namespace QEL {

namespace {

constexpr float kHalf = 0.5f;
constexpr int kColumns = 2;

}  // namespace

QC_GUI_PROGRESS_BAR::QC_GUI_PROGRESS_BAR(int id, QS_TEXTURE* texture)
    : QC_BASEPROGRESS(id),
      _iWidth(texture ? static_cast<int>(static_cast<float>(texture->fGetWidth()) * kHalf) : 0),
      _iHeight(texture ? texture->fGetHeight() : 0),
      _pBack(new QC_SPRITE(texture, _pTransform)),
      _pFill(new QC_SPRITE(texture)) {
  _pBack->fSetSize(_iWidth, _iHeight);
  _pBack->fCalculateHotSpot(QETEC::HS_CENTER, 0.0f, 0.0f);
  _pBack->fSetFrame(kColumns, 1, 0);
  _pFill->fGetTransform()->fSetParent(_pTransform);
  _pFill->fSetSize(0, _iHeight);
  _pFill->fSetTexelCoord(kHalf, 0.0f, kHalf, 1.0f);
  _pFill->fSetFrame(kColumns, 1, 1);
}

QC_GUI_PROGRESS_BAR::~QC_GUI_PROGRESS_BAR() {
  QS_EVENT::fRun(_eResourceRelease, reinterpret_cast<unsigned long>(_pBack->fGetTexture()));
  delete _pBack;
  delete _pFill;
}

void QC_GUI_PROGRESS_BAR::fUpdateProgress() {
  const float f = _fFraction;
  _pFill->fSetSize(static_cast<int>(static_cast<float>(_iWidth) * f), _iHeight);
  // At fraction 0.4 on a 100-pixel bar, the fill is 40 pixels wide and samples u from 0.5 to 0.7,
  // cutting the image rather than squeezing it.
  _pFill->fSetTexelCoord(kHalf, 0.0f, kHalf + kHalf * f, 1.0f);
  // The fill's left edge stays on the empty bar's left edge at every width.
  _pFill->fCalculateHotSpot(QETEC::HS_MIDDLE_LEFT, static_cast<float>(_iWidth) / 2.0f, 0.0f);
}

void QC_GUI_PROGRESS_BAR::fSetSize(int width, int height) {
  _iWidth = width;
  _iHeight = height;
  _pBack->fSetSize(width, height);
  _pBack->fCalculateHotSpot(QETEC::HS_CENTER, 0.0f, 0.0f);
  fUpdateProgress();
}

void QC_GUI_PROGRESS_BAR::OnRender() {
  _pBack->fRenderInAbsolutePos(false, false, false);
  _pFill->fRenderInAbsolutePos(false, false, false);
}

QS_VECTOR2 QC_GUI_PROGRESS_BAR::fGetSize() const {
  return QS_VECTOR2(static_cast<float>(_iWidth), static_cast<float>(_iHeight));
}

}  // namespace QEL
