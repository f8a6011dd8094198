/*
 * Runs a particle effect over a doubly linked live list that the system owns. Each fUpdate ages,
 * colours and moves the live particles and moves the dead ones onto a separate list. It then
 * advances the emission timer, makes one emission attempt and frees the dead list. fRender hands
 * the live list to the renderer. Each emitted particle is a copy of the pattern, so later pattern
 * changes affect only particles born afterwards; emission starts only after fStartEmission.
 */
#include "framework/PRIMITIVES/QC_PARTICLE_SYSTEM.h"

#include <cmath>
#include <limits>

#include "framework/SERVICE/QC_RANDOM.h"
#include "framework/SERVICE/QEL_GLOBALS.h"
#include "framework/render/QC_RENDER.h"
#include "framework/types/QS_CONSTANTS.h"

namespace QEL {

namespace {

// Draws through the engine's generator; without one every draw is the lower bound.
float sRandomF(float a, float b) { return QC_RANDOM::_context ? QC_RANDOM::_context->fRandomF(a, b) : a; }

// Truncates into the int32 range (not-a-number gives 0): area corners come from descriptions.
int32_t sToInt(float value) {
  if (std::isnan(value)) return 0;
  // float of the int32 maximum rounds up to 2^31, so every value from there upward saturates.
  if (value >= static_cast<float>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (value <= static_cast<float>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

// Rectangle corners are truncated before the draw, so particles spawn at whole-number positions.
// Without a generator, every particle spawns at the low corner.
int32_t sRandomI(float a, float b) {
  const int32_t low = sToInt(a);
  return QC_RANDOM::_context ? QC_RANDOM::_context->fRandomI(low, sToInt(b)) : low;
}

}  // namespace

QC_PARTICLE_SYSTEM::QC_PARTICLE_SYSTEM(QS_TEXTURE* texture, const QS_PARTICLE* pattern)
    : _pTexture(texture), _iTextureHeight(texture ? texture->fGetHeight() : 0) {
  // Defaults to alpha-blended, additive, point-filtered, textured point sprites.
  _dsDrawSet._bAlphaBlend = 1;
  _dsDrawSet._bAdditive = 1;
  _dsDrawSet._uiFilter = QETEC::FILTER_POINT;
  _dsDrawSet._bTextured = 1;
  _dsDrawSet._uiPrimitive = QETEC::PRIMITIVE_POINTSPRITE;
  if (pattern) {
    _pattern = *pattern;
  } else {
    // The default point size equals the texture's height, or 0 without a texture.
    _pattern.size = static_cast<float>(_iTextureHeight);
    _pattern.color = static_cast<uint32_t>(static_cast<unsigned long>(_cStart));
    _pattern._fLife = 1.0f;
    _pattern._fLifeTime = DEFAULT_LIFETIME;
    _pattern._vVelocity = _vVelocity;
  }
  // Cleared so that copies made by fEmission never carry links from the pattern.
  _pattern._pNext = nullptr;
  _pattern._pPrev = nullptr;
}

QC_PARTICLE_SYSTEM::~QC_PARTICLE_SYSTEM() {
  sFreeList(_pLive);
  sFreeList(_pDead);
}

void QC_PARTICLE_SYSTEM::sFreeList(QS_PARTICLE* first) {
  while (first) {
    QS_PARTICLE* next = first->_pNext;
    delete first;
    first = next;
  }
}

void QC_PARTICLE_SYSTEM::fSetTexture(QS_TEXTURE* texture) {
  _pTexture = texture;
  _iTextureHeight = texture ? texture->fGetHeight() : 0;
}

void QC_PARTICLE_SYSTEM::fSetEmissionPerSecond(float perSecond) {
  // For example, 4 per second gives an interval of 0.25 s, while 0, negative and not-a-number
  // rates give infinity.
  _fPerSecond = perSecond;
  // No rate, no emission: the interval never comes round.
  _fInterval = perSecond > 0.0f ? 1.0f / perSecond : std::numeric_limits<float>::infinity();
}

void QC_PARTICLE_SYSTEM::fSetArea(float x, float y, float width, float height) {
  _fX0 = x - width / 2.0f;
  _fY0 = y - height / 2.0f;
  _fX1 = x + width / 2.0f;
  _fY1 = y + height / 2.0f;
  _fRadius = 0.0f;
}

void QC_PARTICLE_SYSTEM::fSetArea(float x, float y, float radius) {
  _fX0 = x;
  _fY0 = y;
  // A right edge of 0 marks the circle kind for fEmission and fSetAreaPos.
  _fX1 = 0.0f;
  _fY1 = 0.0f;
  _fRadius = radius;
}

void QC_PARTICLE_SYSTEM::fSetAreaPos(float x, float y) {
  // A rectangle is recognised by nonzero right and bottom edges. Any other area only has its first
  // corner or centre moved.
  if (_fX1 != 0.0f && _fY1 != 0.0f) {
    fSetArea(x, y, _fX1 - _fX0, _fY1 - _fY0);
  } else {
    _fX0 = x;
    _fY0 = y;
  }
}

void QC_PARTICLE_SYSTEM::fStartEmission() {
  _bEmitting = true;
  // Setting the timer to the interval makes fEmission's due check pass immediately.
  _fTimer = _fInterval;
  fEmission();
}

void QC_PARTICLE_SYSTEM::fEmission() {
  // An infinite interval (no rate) is never due, not even at the start.
  if (!_bEmitting || _iCount >= _iMaxCount || !(_fInterval <= _fTimer) || std::isinf(_fInterval)) return;
  QS_PARTICLE* particle = new QS_PARTICLE(_pattern);
  particle->color = static_cast<uint32_t>(static_cast<unsigned long>(_cStart));
  // Circle: a uniform random distance and angle around (_fX0, _fY0), which gathers particles
  // toward the centre.
  if (_fX1 == 0.0f) {
    const float distance = sRandomF(0.0f, _fRadius);
    const float angle = sRandomF(0.0f, sf2PI);
    particle->x = _fX0 + std::cos(angle) * distance;
    particle->y = _fY0 + std::sin(angle) * distance;
  } else {
    particle->x = static_cast<float>(sRandomI(_fX0, _fX1));
    particle->y = static_cast<float>(sRandomI(_fY0, _fY1));
  }
  // Uniform within half the spread on either side of the launch velocity.
  const float turn = _fSpreadAngle / 2.0f - sRandomF(0.0f, _fSpreadAngle);
  // Rotates the launch velocity's x and y by the turn; the velocity's z stays as copied from the
  // pattern.
  const float c = std::cos(turn);
  const float s = std::sin(turn);
  particle->_vVelocity.x = _vVelocity.x * c - _vVelocity.y * s;
  particle->_vVelocity.y = _vVelocity.x * s + _vVelocity.y * c;
  fOnEmission(particle);
  // The hook has already run on the particle, so it sees it before it is linked in at the head.
  particle->_pPrev = nullptr;
  particle->_pNext = _pLive;
  if (_pLive) _pLive->_pPrev = particle;
  _pLive = particle;
  ++_iCount;
  _fTimer = 0.0f;
}

void QC_PARTICLE_SYSTEM::fUpdate() {
  const float dt = sfDt;
  QS_PARTICLE* particle = _pLive;
  while (particle) {
    QS_PARTICLE* next = particle->_pNext;
    // A particle whose life falls below 0 is still drawn once more and is removed on the following
    // update.
    if (!(particle->_fLife >= 0.0f)) {
      if (particle->_pPrev) particle->_pPrev->_pNext = next;
      if (next) next->_pPrev = particle->_pPrev;
      if (_pLive == particle) _pLive = next;
      --_iCount;
      particle->_pPrev = nullptr;
      particle->_pNext = _pDead;
      _pDead = particle;
      particle = next;
      continue;
    }
    // Life falls from 1 by dt / lifetime, e.g. lifetime 2 and dt 0.5 take off 0.25 per step.
    particle->_fLife -= dt / particle->_fLifeTime;
    const float life = particle->_fLife;
    // Life from 1 to 0.5 blends start toward average, and from 0.5 to 0 blends average toward end.
    // For example, life 0.75 lies halfway from start to average.
    const QS_COLORf colour = life > 0.5f ? _cStart + (_cAverage - _cStart) * (2.0f * (1.0f - life))
                                         : _cAverage + (_cEnd - _cAverage) * (1.0f - 2.0f * life);
    particle->color = static_cast<uint32_t>(static_cast<unsigned long>(colour));
    // Velocity is updated before position, so this step's gravity already moves the particle.
    particle->_vVelocity += _vGravity * dt;
    particle->x += particle->_vVelocity.x * dt;
    particle->y += particle->_vVelocity.y * dt;
    particle->z += particle->_vVelocity.z * dt;
    fOnUpdate(particle);
    particle = next;
  }
  // Emission comes after aging, so a new particle is first aged on the next update.
  _fTimer += dt;
  fEmission();
  sFreeList(_pDead);
  _pDead = nullptr;
}

void QC_PARTICLE_SYSTEM::fRender() {
  QC_RENDER* render = QC_RENDER::_context;
  if (!render) return;
  // Particles live in absolute logical coordinates, whatever the last sprite left as local matrix.
  render->fSetLocalTransform(nullptr);
  render->fDraw(_pLive, _pTexture, &_dsDrawSet, _iMaxCount);
}

}  // namespace QEL
