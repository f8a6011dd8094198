// The sleep robot: waits its time (counted down by sfDt), then writes a value to a float and fires
// an event, both optional. Owns nothing (the float and the event are not owned). Main thread only.
// A null target skips the write, a null event the firing; a time of 0 finishes in the first tick.
#pragma once

#include "framework/robots/QC_BASE.h"

namespace QEL {

struct QS_EVENT;

class QC_BOT_SLEEP : public QC_BASE {
 public:
  QC_BOT_SLEEP(float* target, QS_EVENT* event, float time, float value);

  int fMessage(int message, float a, float b, float c, unsigned long data) override;
  int fUpdate();

  float* _pTarget;  // not owned, may be null
  float _fValue;
  float _fTime;       // remaining seconds
  QS_EVENT* _pEvent;  // not owned, may be null
};

}  // namespace QEL
