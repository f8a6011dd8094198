// Fades a value that lives elsewhere (a tile's highlight alpha, a fade level) linearly from its value
// at Start towards a target over a duration. Holds a pointer to the value (not owned): the owner
// keeps the value alive while the robot is active. Main thread only. A step that is not shorter
// than the whole duration (also a duration of 0) finishes the fade at once instead of stalling.
#pragma once

template <typename T>
class PTR_ROBOT {
 public:
  PTR_ROBOT() = default;

  void Start(T* value, T target, float duration) {
    _bActive = true;
    _fDuration = duration;
    _target = target;
    _pValue = value;
    _start = value ? *value : target;
    _fElapsed = 0.0f;
  }

  void Update(float dt) {
    if (!_bActive) return;
    if (dt >= _fDuration) {
      Stop();
      return;
    }
    if (_fDuration > _fElapsed) {
      _fElapsed += dt;
    } else {
      _fElapsed = _fDuration;
      Stop();
    }
    float ratio = _fElapsed / _fDuration;
    if (ratio > 1.0f) ratio = 1.0f;
    if (_pValue) *_pValue = static_cast<T>(_start + (_target - _start) * ratio);
  }

  // Ends the fade with the value at its target.
  void Stop() {
    _bActive = false;
    if (_pValue) *_pValue = _target;
  }

  bool IsActive() const { return _bActive; }

 private:
  bool _bActive = false;
  float _fDuration = 0.0f;
  float _fElapsed = 0.0f;
  T _target = T();
  T _start = T();
  T* _pValue = nullptr;  // not owned
};
