// Moves one float linearly from a start value to a target over a duration; owners step it once per
// update with the frame time and move their objects by the change of its value. A plain value
// object owning nothing; main thread only. A duration of 0 (or below) ends the slide at its target
// on the first step instead of keeping it at its start.
#pragma once

class SLIDE_ROBOT {
 public:
  void Start(float from, float to, float duration);
  // The value after this step; the target when not active.
  float Update(float dt);
  float Get() const { return _fValue; }
  bool isActive() const { return _bActive; }
  // Ends the slide with the value at the target.
  void Stop();
  void Activate(bool active) { _bActive = active; }

 private:
  bool _bActive = false;
  float _fElapsed = 0.0f;
  float _fDuration = 0.0f;
  float _fTarget = 0.0f;
  float _fStart = 0.0f;
  float _fValue = 0.0f;
};
