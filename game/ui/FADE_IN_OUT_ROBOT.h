// Fades one sprite's alpha in (0 to 255) or out (255 to 0) over a duration, keeping its colour.
// Does not own the sprite. A plain value object; main thread only. A step at least as long as the
// whole fade (a duration of 0 included) ends the fade at once instead of leaving it frozen.
#pragma once

namespace QEL {
class QC_SPRITE;
}

// Duration of every screen fade and panel slide in seconds, read at start-up from the effect
// parameters ("fx_params.xml"); 0 until then.
extern float fade_in_out_time;

class FADE_IN_OUT_ROBOT {
 public:
  static constexpr int OPAQUE = 255;

  void Start(QEL::QC_SPRITE* sprite, float duration, bool fadeIn);
  void Update(float dt);
  // Ends the fade: alpha 255 after a fade in, 0 after a fade out.
  void Stop();
  bool isActive() const { return _bActive; }
  bool isFadeIn() const { return _bFadeIn; }

  // The sprite's alpha on all corners, its colour kept.
  static void sSetAlpha(QEL::QC_SPRITE* sprite, int alpha);

 private:
  bool _bActive = false;
  bool _bFadeIn = false;
  float _fDuration = 0.0f;
  float _fElapsed = 0.0f;
  QEL::QC_SPRITE* _pSprite = nullptr;  // not owned
};
