/*
 * Subscribes pictures by name and, if the cache still exists, releases every recorded one when the
 * list is destroyed.
 */
#include "game/hud/HUD_PICTURES.h"

#include "framework/SERVICE/QEL_GLOBALS.h"
#include "framework/resources/QC_RESOURCE_LOADER.h"

HUD_PICTURES::~HUD_PICTURES() {
  if (!QEL::qcRESOUCES) return;
  for (QEL::QS_TEXTURE* texture : _vTextures) QEL::qcRESOUCES->fUnscribeImage(texture);
}

QEL::QS_TEXTURE* HUD_PICTURES::fGet(const char* name) {
  QEL::QS_TEXTURE* texture = QEL::qcRESOUCES ? QEL::qcRESOUCES->fSubscribeImage(name) : nullptr;
  // A name fetched twice is recorded and released twice.
  if (texture) _vTextures.push_back(texture);
  return texture;
}
