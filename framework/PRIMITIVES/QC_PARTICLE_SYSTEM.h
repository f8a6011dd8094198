// A point-sprite particle effect: particles are born one per update step at most (at the emission
// rate) inside a circle or rectangle, launched within a spread angle around the launch velocity,
// pulled by gravity, coloured from start over average to end colour as their life runs out, and
// drawn by the renderer as one point list. Owns every particle (live list and the ones removed in
// the current update); not the texture. Main thread only. Rates of 0 or less (and not-a-number)
// emit nothing; a particle whose life is not a number ends like one whose life ran out.
#pragma once

#include "framework/render/QS_DRAWSET.h"
#include "framework/render/QS_PARTICLE.h"
#include "framework/render/QS_TEXTURE.h"
#include "framework/types/QS_COLORf.h"
#include "framework/types/QS_VECTOR3.h"

namespace QEL {

class QC_PARTICLE_SYSTEM {
 public:
  static constexpr int DEFAULT_MAX_COUNT = 8096;
  static constexpr float DEFAULT_GRAVITY_Y = 140.0f;
  static constexpr float DEFAULT_VELOCITY_Y = 150.0f;
  static constexpr float DEFAULT_LIFETIME = 2.0f;
  static constexpr uint32_t DEFAULT_START_COLOR = 0xFFFFFFFFu;
  static constexpr uint32_t DEFAULT_AVERAGE_COLOR = 0xFF00FF00u;
  static constexpr uint32_t DEFAULT_END_COLOR = 0x88FFF700u;

  // The pattern, when given, is copied instead of the default one.
  QC_PARTICLE_SYSTEM(QS_TEXTURE* texture, const QS_PARTICLE* pattern);
  virtual ~QC_PARTICLE_SYSTEM();
  QC_PARTICLE_SYSTEM(const QC_PARTICLE_SYSTEM&) = delete;
  QC_PARTICLE_SYSTEM& operator=(const QC_PARTICLE_SYSTEM&) = delete;

  // One update step of sfDt seconds, then the removed particles are freed.
  virtual void fUpdate();
  virtual void fOnEmission(QS_PARTICLE*) {}
  virtual void fOnUpdate(QS_PARTICLE*) {}
  // Draws the live particles where they are (the renderer's local matrix becomes the identity).
  void fRender();

  void fSetTexture(QS_TEXTURE* texture);
  // Additive blending (destination factor one).
  void fSetMultiply(bool on) { _dsDrawSet._bAdditive = on ? 1 : 0; }
  void fMaxCountSet(int count) { _iMaxCount = count; }
  void fSpeadAngleSet(float radians) { _fSpreadAngle = radians; }
  // The launch velocity.
  void fSpreadSet(float x, float y) { _vVelocity.fSet(x, y, 0.0f); }
  void fGravitiSet(float x, float y) { _vGravity.fSet(x, y, 0.0f); }
  void fSetStartColor(const QS_COLORf& colour) { _cStart = colour; }
  void fSetAverageColor(const QS_COLORf& colour) { _cAverage = colour; }
  void fSetEndColor(const QS_COLORf& colour) { _cEnd = colour; }
  QS_PARTICLE* fGetPatternParticle() { return &_pattern; }
  void fSetEmissionPerSecond(float perSecond);
  // Rectangle centred on (x, y); circle of radius r at (x, y).
  void fSetArea(float x, float y, float width, float height);
  void fSetArea(float x, float y, float radius);
  // Moves the area's centre, keeping its kind and size.
  void fSetAreaPos(float x, float y);
  // Emits at once, then at the rate.
  void fStartEmission();
  // Live particles finish their lives.
  void fStopEmission() { _bEmitting = false; }

  int _iCount = 0;
  int _iMaxCount = DEFAULT_MAX_COUNT;
  QS_VECTOR3 _vGravity{0.0f, DEFAULT_GRAVITY_Y, 0.0f};
  QS_VECTOR3 _vVelocity{0.0f, DEFAULT_VELOCITY_Y, 0.0f};
  float _fSpreadAngle = 0.0f;
  QS_COLORf _cStart{DEFAULT_START_COLOR};
  QS_COLORf _cAverage{DEFAULT_AVERAGE_COLOR};
  QS_COLORf _cEnd{DEFAULT_END_COLOR};
  QS_DRAWSET _dsDrawSet;
  QS_PARTICLE _pattern;
  QS_PARTICLE* _pLive = nullptr;  // owned list
  QS_PARTICLE* _pDead = nullptr;  // owned: removed in the current update
  bool _bEmitting = false;
  float _fPerSecond = 1.0f;
  float _fInterval = 1.0f;
  float _fTimer = 0.0f;
  QS_TEXTURE* _pTexture = nullptr;  // not owned
  int _iTextureHeight = 0;
  float _fX0 = 0.0f;
  float _fY0 = 0.0f;
  float _fX1 = 0.0f;
  float _fY1 = 0.0f;
  float _fRadius = 0.0f;

 protected:
  // One emission attempt.
  void fEmission();

 private:
  static void sFreeList(QS_PARTICLE* first);
};

}  // namespace QEL
