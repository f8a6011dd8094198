// The blob robot: drives the x and y scale of a transform (not owned) from a start scale towards an
// end scale, then wobbles it around the end scale with a damped sine on the same clock; optionally
// loops after a restart delay. Its state stays valid after it finishes, so an owner may re-target
// it (_pTransform, _fElapsed, _fDelay are public for that). Main thread only. The duration must be
// above 0; a null transform is not written.
#pragma once

#include "framework/robots/QC_BASE.h"

namespace QEL {

struct QS_EVENT;
struct QS_TRANSFORM3;

class QC_BOT_BLOB : public QC_BASE {
 public:
  QC_BOT_BLOB(QS_TRANSFORM3* transform, float duration, float amplitude, float frequency, float damping,
              float startScale, float endScale, float restartDelay, bool loop);

  int fMessage(int message, float a, float b, float c, unsigned long data) override;
  int fUpdate();

  float _fDuration;
  float _fFrequency;
  float _fAmplitude;
  float _fDamping;
  float _fStartScale;
  float _fEndScale;
  float _fRestartDelay;
  bool _bLoop;
  bool _bSettled = false;
  QS_EVENT* _pEvent = nullptr;  // not owned, never fired
  QS_TRANSFORM3* _pTransform;   // not owned
  float _fElapsed = 0.0f;
  float _fDelay;

 private:
  void fSetScale(float scale);
};

}  // namespace QEL
