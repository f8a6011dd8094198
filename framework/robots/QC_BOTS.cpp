/*
 * Each factory passes its arguments straight to one robot's constructor and returns the new robot
 * to the caller.
 */
#include "framework/robots/QC_BOTS.h"

namespace QEL {

QC_BOT_SLEEP* QC_BOTS::fSleep(float* target, QS_EVENT* event, float time, float value) {
  return new QC_BOT_SLEEP(target, event, time, value);
}

QC_BOT_CHANGE_FLOAT* QC_BOTS::fChangeFloat(float* target, float delta, float time, float speed, float delay) {
  return new QC_BOT_CHANGE_FLOAT(target, delta, time, speed, delay);
}

}  // namespace QEL
