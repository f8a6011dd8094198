// Test rig of the sound tests: a mixer on a loopback device (made the engine's qcSOUND while it
// lives) and the sound thread's period done by hand: mix 10 ms of output, then one streaming step.
// Silence mixes to exactly 0. Main thread only; make the first rig before any other thread starts
// (it may set the output-driver choice). Sounds still listed are removed on destruction.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "framework/SERVICE/QEL_GLOBALS.h"
#include "framework/audio/QC_SOUND_MIXER.h"

namespace QEL {
namespace TEST {

class LOOPBACK_RIG {
 public:
  // Frames mixed per step: the sound thread's 10 ms period.
  static constexpr int STEP_FRAMES = QC_SOUND_MIXER::LOOPBACK_RATE / 100;

  LOOPBACK_RIG() {
    // A loopback device needs no output driver: unless one was chosen, none but the null driver is
    // probed (the desktop ones start threads of their own or wait for a sound server).
    setenv("ALSOFT_DRIVERS", "null", 0);
    _bReady = _mixer.fInitialiseLoopback() == 1;
    qcSOUND = &_mixer;
  }
  ~LOOPBACK_RIG() {
    for (QC_SOUND* sound : _vMade) _mixer.fRemoveSound(sound);
    qcSOUND = nullptr;
  }
  LOOPBACK_RIG(const LOOPBACK_RIG&) = delete;
  LOOPBACK_RIG& operator=(const LOOPBACK_RIG&) = delete;

  bool fReady() const { return _bReady; }
  QC_SOUND_MIXER& fMixer() { return _mixer; }

  // A sound over data that the caller keeps alive; removed with the rig.
  QC_SOUND* fMake(const std::vector<unsigned char>& data, bool isStatic = false, int kind = 2) {
    QC_SOUND* sound = _mixer.fGetSound(data.data(), static_cast<int>(data.size()), kind, isStatic);
    if (sound) _vMade.push_back(sound);
    return sound;
  }
  // Removes a sound made by fMake: the mixer's answer.
  int fRemove(QC_SOUND* sound) {
    _vMade.erase(std::remove(_vMade.begin(), _vMade.end(), sound), _vMade.end());
    return _mixer.fRemoveSound(sound);
  }
  // Mixes frames of output and answers their peak.
  float fMix(int frames) {
    _vOut.assign(static_cast<size_t>(frames) * QC_SOUND_MIXER::LOOPBACK_CHANNELS, 0.0f);
    if (!_mixer.fRenderSamples(_vOut.data(), frames)) return -1.0f;
    float peak = 0.0f;
    for (float value : _vOut) peak = std::max(peak, std::fabs(value));
    return peak;
  }
  // One period: 10 ms of output, then the streaming step. Answers the peak of that output.
  float fStep() {
    const float peak = fMix(STEP_FRAMES);
    _mixer.fUpdate();
    return peak;
  }
  // The highest peak of several periods.
  float fSteps(int steps) {
    float peak = 0.0f;
    for (int i = 0; i < steps; ++i) peak = std::max(peak, fStep());
    return peak;
  }

 private:
  QC_SOUND_MIXER _mixer;
  bool _bReady = false;
  std::vector<QC_SOUND*> _vMade;
  std::vector<float> _vOut;
};

}  // namespace TEST
}  // namespace QEL
