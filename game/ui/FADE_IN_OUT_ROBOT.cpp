/*
 * Fades a sprite's alpha on every corner between transparent and opaque over a set time, keeping
 * each corner's colour bits. Start sets the opening alpha, Update steps it, and Stop sets the
 * final one.
 */
#include "game/ui/FADE_IN_OUT_ROBOT.h"

#include "framework/PRIMITIVES/QC_SPRITE.h"

using namespace QEL;

float fade_in_out_time = 0.0f;

void FADE_IN_OUT_ROBOT::sSetAlpha(QC_SPRITE* sprite, int alpha) {
  if (!sprite) return;
  for (int corner = 0; corner < QC_SPRITE::CORNERS; ++corner) {
    const uint32_t colour = sprite->fGetColor(corner)._ulColor & 0x00FFFFFFu;
    sprite->_pQuad[corner].color = QS_COLOR(colour | static_cast<uint32_t>(alpha & OPAQUE) << 24);
  }
}

void FADE_IN_OUT_ROBOT::Start(QC_SPRITE* sprite, float duration, bool fadeIn) {
  _bActive = true;
  _pSprite = sprite;
  _fDuration = duration;
  _bFadeIn = fadeIn;
  _fElapsed = 0.0f;
  sSetAlpha(_pSprite, fadeIn ? 0 : OPAQUE);
}

void FADE_IN_OUT_ROBOT::Stop() {
  _bActive = false;
  sSetAlpha(_pSprite, _bFadeIn ? OPAQUE : 0);
}

void FADE_IN_OUT_ROBOT::Update(float dt) {
  if (!_bActive) return;
  // A step at least as long as the whole duration ends the fade at once; a zero duration therefore
  // ends on the first Update.
  if (dt >= _fDuration) {
    Stop();
    return;
  }
  _fElapsed += dt;
  if (_fElapsed / _fDuration >= 1.0f) {
    _fElapsed = _fDuration + 1.0f;
    Stop();
    return;
  }
  const float g = _fElapsed / _fDuration;
  // At 0.2 of the duration, a fade-in sits at 0.2 of OPAQUE and a fade-out at 0.8, truncated.
  sSetAlpha(_pSprite, static_cast<int>((_bFadeIn ? g : 1.0f - g) * OPAQUE));
}
