// The particle system the game uses: particles grow from a start size to an end size over their
// lifetime and are pushed along (radial) and across (tangential) their direction of flight. Also
// the loader of the XML particle description. Same ownership and thread as QC_PARTICLE_SYSTEM.
// A description without texture leaves the defaults; missing items keep theirs; numbers that do not
// read as numbers read as 0.
#pragma once

#include "framework/PRIMITIVES/QC_PARTICLE_SYSTEM.h"

namespace pugi {
class xml_node;
}

namespace QEL {

class QC_PARTICLE_SYSTEM_EX : public QC_PARTICLE_SYSTEM {
 public:
  static constexpr float DEFAULT_START_SIZE = 4.0f;
  static constexpr float DEFAULT_END_SIZE = 20.0f;

  QC_PARTICLE_SYSTEM_EX(QS_TEXTURE* texture, const QS_PARTICLE* pattern);

  void fOnEmission(QS_PARTICLE* particle) override;
  void fOnUpdate(QS_PARTICLE* particle) override;

  void fSetStartSize(float size) { _fStartSize = size; }
  void fSetEndSize(float size) { _fEndSize = size; }
  void fSetTangentAccel(float accel) { _fTangentAccel = accel; }
  void fSetRadialAccel(float accel) { _fRadialAccel = accel; }

  float _fStartSize = DEFAULT_START_SIZE;
  float _fEndSize = DEFAULT_END_SIZE;
  float _fTangentAccel = 0.0f;
  float _fRadialAccel = 0.0f;
};

// Applies an XML particle description to the system: the texture is the named image of the
// resource cache (one subscription more; none without a cache or renderer), the area is centred on
// the middle of the current resolution. Nothing happens for a null system or a description without
// texture.
void fLoadParticleSystem(QC_PARTICLE_SYSTEM_EX* system, const pugi::xml_node& description);

}  // namespace QEL
