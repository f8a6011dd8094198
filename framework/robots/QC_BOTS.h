// Factories of the robots the game creates: each makes a robot with new and hands it to the
// caller, who owns it (steps it and deletes it when it finishes). Stateless; main thread only.
#pragma once

#include "framework/robots/QC_BOT_CHANGE_FLOAT.h"
#include "framework/robots/QC_BOT_SLEEP.h"

namespace QEL {

class QC_BOTS {
 public:
  static QC_BOT_SLEEP* fSleep(float* target, QS_EVENT* event, float time, float value);
  static QC_BOT_CHANGE_FLOAT* fChangeFloat(float* target, float delta, float time, float speed, float delay);
};

}  // namespace QEL
