// The change-float robot: after a delay, adds a constant rate (units per second) times sfDt to a
// float every tick until its run time is used up, then fires its event (if one was attached). The
// constructor fills in the missing one of time and speed from the total change asked for. Owns
// nothing (the float and the event are not owned). Main thread only. A null target is not written.
#pragma once

#include "framework/robots/QC_BASE.h"

namespace QEL {

struct QS_EVENT;

class QC_BOT_CHANGE_FLOAT : public QC_BASE {
 public:
  QC_BOT_CHANGE_FLOAT(float* target, float delta, float time, float speed, float delay);

  int fMessage(int message, float a, float b, float c, unsigned long data) override;
  int fUpdate();

  float* _pTarget;  // not owned
  float _fSpeed;    // units per second
  float _fTime;     // remaining run time, seconds
  float _fDelta;    // the total change asked for
  float _fDelay;    // seconds before the change starts
  QS_EVENT* _pEvent = nullptr;  // not owned
};

}  // namespace QEL
