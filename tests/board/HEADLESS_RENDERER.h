// The window and renderer of a board test program, so the resource cache can load pictures, and a
// writer of plain test pictures. Test thread only.
#pragma once

#include <stb_image_write.h>

#include <string>
#include <vector>

#include "framework/SERVICE/QC_APP.h"
#include "framework/render/QC_RENDER.h"

namespace board_test {

// Made on first use (headless under SDL_VIDEODRIVER=offscreen) and kept to the end; null when
// they cannot start.
inline QEL::QC_RENDER* fHeadlessRenderer() {
  static QEL::QC_APP* app = nullptr;
  static QEL::QC_RENDER* render = nullptr;
  if (!app) {
    app = new QEL::QC_APP();
    app->fInit("board test");
    render = new QEL::QC_RENDER();
    if (render->fInit(app->fGetWindow(), 0.1f, 0.0f) != 1) {
      delete render;
      render = nullptr;
    }
  }
  return render;
}

// Writes a PNG of one opaque grey; false when it cannot.
inline bool fWriteGreyPng(const std::string& path, int width, int height) {
  const std::vector<unsigned char> rgba(static_cast<size_t>(width) * height * 4, 0x80);
  return stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

}  // namespace board_test
