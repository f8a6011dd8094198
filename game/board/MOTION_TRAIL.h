// A fading, shrinking trail behind a moving sprite: records the first sprite's position every
// `frequency` seconds for `duration` seconds, keeps at most `length` - 1 points, and draws every
// sprite of _vSprites at each point, older points fainter and smaller. The sprites are not owned;
// the owner fills _vSprites after Start and keeps them alive while the trail is drawn.
// Main thread only. An empty sprite list makes Update and Render do nothing.
#pragma once

#include <deque>
#include <vector>

#include "framework/types/QS_VECTOR2.h"

namespace QEL {
class QC_SPRITE;
}

class MOTION_TRAIL {
 public:
  // Starts recording anew; clears the points and the sprite list.
  void Start(float duration, float frequency, int length);
  void Update(float dt);
  void Render();
  // Draws `replacement` wherever `sprite` was drawn (the owner's sprites were made anew).
  void fReplaceSprite(QEL::QC_SPRITE* sprite, QEL::QC_SPRITE* replacement);

  const std::deque<QEL::QS_VECTOR2>& fGetPoints() const { return _points; }

  std::vector<QEL::QC_SPRITE*> _vSprites;  // not owned

 private:
  float _fDuration = 0.0f;   // how long new points are recorded
  float _fElapsed = 0.0f;
  float _fSinceLast = 0.0f;
  float _fFrequency = 0.0f;  // seconds between recorded points
  int _iLength = 0;          // most points kept
  bool _bMultiply = false;   // draw with multiply blending
  std::deque<QEL::QS_VECTOR2> _points;  // newest first
};
