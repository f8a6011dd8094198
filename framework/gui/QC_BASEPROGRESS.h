// The value logic shared by the progress widgets: a value kept inside a range and its fraction
// 0..1, set by value or by percent; each kind redraws its picture from the fraction in
// fUpdateProgress. Owns nothing beyond the widget base. Main thread only. Values and percents
// outside their ranges are clamped silently; a range with min not below max gives fraction 0.
#pragma once

#include "framework/gui/QC_GUI_OBJECT.h"

namespace QEL {

class QC_BASEPROGRESS : public QC_GUI_OBJECT {
 public:
  static constexpr float DEFAULT_MIN = 0.0f;
  static constexpr float DEFAULT_MAX = 100.0f;

  explicit QC_BASEPROGRESS(int id);

  virtual void fUpdateProgress() = 0;

  // Stores the range only; value and picture follow at the next change.
  void fSetMinMax(float min, float max);
  void fSetValue(float value);
  void fSetPercent(float percent);
  void fAddValue(float delta) { fSetValue(_fValue + delta); }
  void fAddPercent(float delta) { fSetPercent(_fFraction * 100.0f + delta); }
  float fGetMin() const { return _fMin; }
  float fGetMax() const { return _fMax; }
  float fGetValue() const { return _fValue; }
  float fGetPercent() const { return _fFraction * 100.0f; }
  float fPercentGet() const { return _fFraction; }
  bool fIsFull() const { return _bFull; }

 protected:
  bool _bFull = false;
  float _fMin = DEFAULT_MIN;
  float _fMax = DEFAULT_MAX;
  float _fValue = 0.0f;
  float _fFraction = 0.0f;
};

}  // namespace QEL
