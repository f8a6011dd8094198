/*
 * Keeps a knob sprite in step with a 0-to-100 progress bar that serves as its track. Setting the
 * percent or the position re-places the knob from the bar's percent. fUpdate works the other way:
 * it takes the mouse x, sets the percent from it and puts the knob under the mouse. fRender draws
 * the track first, then the knob over it.
 */
#include "game/ui/SLIDER.h"

#include "framework/SERVICE/QC_INPUT.h"
#include "framework/platform/QS_VKEYS.h"

using namespace QEL;

namespace {

constexpr float kFull = 100.0f;

}  // namespace

SLIDER::SLIDER(QS_TEXTURE* track, QS_TEXTURE* knob)
    : _pBar(new QC_GUI_PROGRESS_BAR(TRACK_ID, track)), _pRunner(new QC_SPRITE(knob)) {
  _pRunner->fCalculateHotSpot(QETEC::HS_CENTER, 0.0f, 0.0f);
  // The range is set before the first percent so that value lands within 0 to 100. Setting 0 then
  // places the knob at the left end.
  fSetMinMax();
  fSetPercent(0.0f);
}

SLIDER::~SLIDER() {
  delete _pBar;
  delete _pRunner;
}

void SLIDER::fSetMinMax() { _pBar->fSetMinMax(0.0f, kFull); }

void SLIDER::fSetPercent(float percent) {
  _pBar->fSetPercent(percent);
  fPlaceKnob();
}

float SLIDER::fPercentGet() const { return _pBar->fPercentGet(); }

void SLIDER::fSetPos(float x, float y) {
  _pBar->fSetPos(x, y, 0.0f);
  fPlaceKnob();
}

QS_VECTOR2 SLIDER::fGetPos() const { return _pBar->fGetPos(); }

QS_VECTOR2 SLIDER::fGetKnobPos() const { return _pRunner->fGetTransform()->fGetPosPoint(); }

// Example: a track centred at 400 and 200 wide with a 20-wide knob gives a knob centre running
// from 400 - 100 + 10 = 310 to 490.
float SLIDER::fLeftEnd() const { return fGetPos().x - _pBar->fGetSize().x / 2.0f + _pRunner->fGetWidth() / 2.0f; }

float SLIDER::fRightEnd() const { return fGetPos().x + _pBar->fGetSize().x / 2.0f - _pRunner->fGetWidth() / 2.0f; }

void SLIDER::fPlaceKnob() {
  const float x = fLeftEnd() + (fRightEnd() - fLeftEnd()) * _pBar->fGetPercent() / kFull;
  _pRunner->fGetTransform()->fSetPos(x, fGetPos().y, 0.0f);
}

int SLIDER::fUpdate() {
  const QC_INPUT* input = QC_INPUT::_context;
  if (!input) return 0;
  // Release is handled before press, so the step in which a drag ends returns 1 without moving the
  // knob again.
  if (input->fKeyUp(PLATFORM::VK_LBUTTON)) {
    const bool wasDragging = _bDragging;
    _bDragging = false;
    if (wasDragging) return 1;
  }
  if (input->fKeyDown(PLATFORM::VK_LBUTTON)) {
    const QS_VECTOR2 knob = fGetKnobPos();
    const QS_VECTOR2 track = fGetPos();
    const QS_VECTOR2 size = _pBar->fGetSize();
    const float kw = _pRunner->fGetWidth();
    const float kh = _pRunner->fGetHeight();
    if (input->fIsMouseInFrame(knob.x - kw / 2.0f, knob.y - kh / 2.0f, kw, kh) ||
        input->fIsMouseInFrame(track.x - size.x / 2.0f, track.y - size.y / 2.0f, size.x, size.y)) {
      _bDragging = true;
    }
  }
  if (!_bDragging) return 0;
  const float left = fLeftEnd();
  const float right = fRightEnd();
  float m = static_cast<float>(input->fGetMousePosX());
  // The mouse x is clamped to the ends, cut to whole pixels. Example with ends 310 and 490: mouse
  // 400 gives a share of 0.5 and 50 %, while mouse 399 gives 49.4, cut to 49.
  if (m < left) m = static_cast<float>(static_cast<int>(left));
  if (m > right) m = static_cast<float>(static_cast<int>(right));
  // The knob's way from end to end is the whole range, so both ends are reachable.
  const float share = right > left ? (m - left) / (right - left) : 0.0f;
  _pBar->fSetPercent(share >= 1.0f ? kFull : static_cast<float>(static_cast<int>(share * kFull)));
  // The knob follows the mouse x itself, not the whole-number percent.
  _pRunner->fGetTransform()->fSetPos(m, fGetPos().y, 0.0f);
  return 1;
}

void SLIDER::fRender() {
  _pBar->fRender();
  _pRunner->fRenderInAbsolutePos(false, false, false);
}
