// The volume slider: a progress bar as the track and a knob dragged along it. A press on the knob
// or anywhere on the track starts a drag (the knob jumps under the mouse); the knob's centre stays
// half a knob inside both ends, and those two places are exactly 0 % and 100 %. Owns the track and
// the knob sprite; the knob texture is not owned (the track's texture subscription is released by
// the progress bar). Main thread only. Without an input service nothing is dragged.
#pragma once

#include "framework/PRIMITIVES/QC_SPRITE.h"
#include "framework/gui/QC_GUI_PROGRESS_BAR.h"

class SLIDER {
 public:
  // Widget id of the track.
  static constexpr int TRACK_ID = 34;

  SLIDER(QEL::QS_TEXTURE* track, QEL::QS_TEXTURE* knob);
  ~SLIDER();
  SLIDER(const SLIDER&) = delete;
  SLIDER& operator=(const SLIDER&) = delete;

  // The track's range becomes 0 to 100.
  void fSetMinMax();
  // Clamped to 0..100; the knob follows.
  void fSetPercent(float percent);
  // 0 to 1.
  float fPercentGet() const;
  void fSetPos(float x, float y);
  QEL::QS_VECTOR2 fGetPos() const;
  // 1 while the knob is dragged and in the step the drag ends, else 0.
  int fUpdate();
  void fRender();
  bool fIsDragging() const { return _bDragging; }
  QEL::QS_VECTOR2 fGetKnobPos() const;

 private:
  // The knob's centre at the ends of its way.
  float fLeftEnd() const;
  float fRightEnd() const;
  void fPlaceKnob();

  QEL::QC_GUI_PROGRESS_BAR* _pBar;  // owned
  QEL::QC_SPRITE* _pRunner;          // owned
  bool _bDragging = false;
};
