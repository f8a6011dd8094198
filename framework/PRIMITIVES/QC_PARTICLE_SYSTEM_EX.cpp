/*
 * Extends the base particle system with a size that changes over each particle's life and with
 * radial and tangential acceleration, applied through the two per-particle hooks. It also fills a
 * system from an XML description. The loader needs a texture attribute and then applies only the
 * attributes and child elements present, so absent ones keep their current values.
 */
#include "framework/PRIMITIVES/QC_PARTICLE_SYSTEM_EX.h"

#include <pugixml.hpp>

#include "framework/SERVICE/QC_GAME.h"
#include "framework/SERVICE/QEL_GLOBALS.h"
#include "framework/render/QC_RENDER.h"
#include "framework/resources/QC_RESOURCE_LOADER.h"
#include "framework/types/QS_CONSTANTS.h"
#include "framework/types/QS_VECTOR2.h"
#include "framework/types/TOOLS_STRINGS.h"

namespace QEL {

QC_PARTICLE_SYSTEM_EX::QC_PARTICLE_SYSTEM_EX(QS_TEXTURE* texture, const QS_PARTICLE* pattern)
    : QC_PARTICLE_SYSTEM(texture, pattern) {}

void QC_PARTICLE_SYSTEM_EX::fOnEmission(QS_PARTICLE* particle) { particle->size = _fStartSize; }

void QC_PARTICLE_SYSTEM_EX::fOnUpdate(QS_PARTICLE* particle) {
  const float dt = sfDt;
  // Size changes linearly by (end - start) * dt / lifetime each step. With start 8, end 24 and
  // lifetime 2, it grows 8 per second.
  particle->size += (_fEndSize - _fStartSize) * dt / particle->_fLifeTime;
  QS_VECTOR3 direction = particle->_vVelocity;
  // Radial acceleration acts along the normalised velocity, where negative values slow the
  // particle. Tangential acceleration acts along the perpendicular (-y, x).
  direction.fNormalize();
  particle->_vVelocity += direction * (_fRadialAccel * dt);
  particle->_vVelocity += QS_VECTOR3(-direction.y, direction.x, direction.z) * (_fTangentAccel * dt);
}

namespace {

// Middle of the logical screen the game runs at.
QS_VECTOR2 sScreenCentre() {
  // Without a game object, the default screen size constants are used.
  const QS_POINT size = qcGAME ? qcGAME->fGetCurrentResolution() : QS_POINT(siSCREEN_WIDTH, siSCREEN_HEIGHT);
  return QS_VECTOR2(static_cast<float>(size.x) / 2.0f, static_cast<float>(size.y) / 2.0f);
}

// Reads "x y" into the vector's x and y; false (vector unchanged) for shorter text.
bool sReadPair(const char* text, QS_VECTOR3& out) {
  QS_VECTOR2 pair;
  // On a parse failure the output vector is left untouched.
  if (!pair.by_str(text)) return false;
  out.fSet(pair.x, pair.y, 0.0f);
  return true;
}

}  // namespace

void fLoadParticleSystem(QC_PARTICLE_SYSTEM_EX* system, const pugi::xml_node& description) {
  const pugi::xml_attribute texture = description.attribute("texture");
  // Without a system or a texture attribute, nothing is changed.
  if (!system || !texture) return;
  // Without a resource loader the system's texture becomes null instead of keeping the old one.
  system->fSetTexture(qcRESOUCES ? qcRESOUCES->fSubscribeImage(texture.as_string()) : nullptr);

  if (const pugi::xml_attribute a = description.attribute("multiply")) system->fSetMultiply(a.as_bool());
  if (const pugi::xml_attribute a = description.attribute("maxCount")) system->fMaxCountSet(a.as_int());
  if (const pugi::xml_attribute a = description.attribute("spreadAngle")) system->fSpeadAngleSet(a.as_float());
  if (const pugi::xml_attribute a = description.attribute("frequency")) system->fSetEmissionPerSecond(a.as_float());
  if (const pugi::xml_attribute a = description.attribute("gravity")) sReadPair(a.as_string(), system->_vGravity);
  // The area is centred on the logical screen centre: two numbers give a rectangle, otherwise one
  // number gives a circle's radius.
  if (const pugi::xml_attribute a = description.attribute("area")) {
    const QS_VECTOR2 centre = sScreenCentre();
    float size[2];
    if (TOOLS::STRINGS::fReadFloats(a.as_string(), size, 2)) {
      system->fSetArea(centre.x, centre.y, size[0], size[1]);
    } else if (TOOLS::STRINGS::fReadFloats(a.as_string(), size, 1)) {
      system->fSetArea(centre.x, centre.y, size[0]);
    }
  }

  if (const pugi::xml_node n = description.child("lifetime")) {
    // Stored in the pattern, so only particles emitted afterwards get this lifetime.
    system->fGetPatternParticle()->_fLifeTime = n.text().as_float();
  }
  // Written straight into the launch velocity, which each emission rotates by the spread.
  if (const pugi::xml_node n = description.child("velocity")) sReadPair(n.text().as_string(), system->_vVelocity);
  if (const pugi::xml_node n = description.child("tangent")) system->fSetTangentAccel(n.text().as_float());
  if (const pugi::xml_node n = description.child("radial")) system->fSetRadialAccel(n.text().as_float());
  if (const pugi::xml_node n = description.child("startSize")) system->fSetStartSize(n.text().as_float());
  if (const pugi::xml_node n = description.child("endSize")) system->fSetEndSize(n.text().as_float());
  if (const pugi::xml_node n = description.child("startColor")) {
    // The hex text becomes a number that is then converted to a float colour.
    system->fSetStartColor(QS_COLORf(TOOLS::STRINGS::fStringToHex(n.text().as_string())));
  }
  if (const pugi::xml_node n = description.child("averColor")) {
    system->fSetAverageColor(QS_COLORf(TOOLS::STRINGS::fStringToHex(n.text().as_string())));
  }
  if (const pugi::xml_node n = description.child("endColor")) {
    system->fSetEndColor(QS_COLORf(TOOLS::STRINGS::fStringToHex(n.text().as_string())));
  }
}

}  // namespace QEL
