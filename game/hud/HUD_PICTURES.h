// The pictures one part of the HUD draws with: each is subscribed by name in the engine's resource
// cache (qcRESOUCES) and released again when the list is destroyed; the cache owns the textures.
// Main thread only. Without a resource cache (or a renderer) a picture is null, and the widgets and
// sprites built on it draw nothing and have no extent; a missing picture is the cache's default
// texture. Nothing is reported.
#pragma once

#include <vector>

#include "framework/render/QS_TEXTURE.h"

class HUD_PICTURES {
 public:
  HUD_PICTURES() = default;
  ~HUD_PICTURES();
  HUD_PICTURES(const HUD_PICTURES&) = delete;
  HUD_PICTURES& operator=(const HUD_PICTURES&) = delete;

  // Subscribes the picture for the lifetime of the list.
  QEL::QS_TEXTURE* fGet(const char* name);

 private:
  std::vector<QEL::QS_TEXTURE*> _vTextures;  // subscribed, not owned
};
