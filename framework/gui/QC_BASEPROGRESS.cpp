/*
 * Keeps a value clamped to a range, with its fraction, and calls the subclass's fUpdateProgress
 * after each set.
 */
#include "framework/gui/QC_BASEPROGRESS.h"

namespace QEL {

QC_BASEPROGRESS::QC_BASEPROGRESS(int id) : QC_GUI_OBJECT(id) { fSetMinMax(DEFAULT_MIN, DEFAULT_MAX); }

void QC_BASEPROGRESS::fSetMinMax(float min, float max) {
  _fMin = min;
  _fMax = max;
}

void QC_BASEPROGRESS::fSetValue(float value) {
  _fValue = value;
  if (_fMin > _fValue) _fValue = _fMin;
  if (_fValue > _fMax) _fValue = _fMax;
  // An empty range is empty rather than undefined.
  _fFraction = _fMax > _fMin ? (_fValue - _fMin) / (_fMax - _fMin) : 0.0f;
  // With range 0..200, a value of 50 gives fraction 0.25; 250 is clamped to 200, gives 1 and marks
  // the bar full.
  _bFull = _fFraction >= 1.0f;
  fUpdateProgress();
}

void QC_BASEPROGRESS::fSetPercent(float percent) {
  _fFraction = percent / 100.0f;
  if (_fFraction < 0.0f) _fFraction = 0.0f;
  if (_fFraction > 1.0f) _fFraction = 1.0f;
  _fValue = _fMin + (_fMax - _fMin) * _fFraction;
  _bFull = _fFraction >= 1.0f;
  fUpdateProgress();
}

}  // namespace QEL
