// Shared by the renderer, primitive and input tests: one window and renderer for the whole test
// program (made on first use, headless under SDL_VIDEODRIVER=offscreen), pixel read-back as ARGB,
// small generated textures and PNG output under the build tree for screenshots.
#pragma once

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cstdint>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "framework/SERVICE/QC_APP.h"
#include "framework/SERVICE/QC_INPUT.h"
#include "framework/platform/QC_CLOCK.h"
#include "framework/render/QC_RENDER.h"

namespace QT {

// Pixels read back from the renderer, rows from the top.
struct QS_PICTURE {
  int _iWidth = 0;
  int _iHeight = 0;
  std::vector<unsigned char> _vRgba;

  // Packed ARGB of a pixel (0 outside the picture).
  uint32_t fArgb(int x, int y) const {
    if (x < 0 || y < 0 || x >= _iWidth || y >= _iHeight) return 0;
    const unsigned char* p = &_vRgba[(static_cast<size_t>(y) * _iWidth + x) * 4];
    return static_cast<uint32_t>(p[3]) << 24 | static_cast<uint32_t>(p[0]) << 16 |
           static_cast<uint32_t>(p[1]) << 8 | p[2];
  }
  int fChannel(int x, int y, int shift) const { return static_cast<int>((fArgb(x, y) >> shift) & 0xFF); }
  int fRed(int x, int y) const { return fChannel(x, y, 16); }
  int fGreen(int x, int y) const { return fChannel(x, y, 8); }
  int fBlue(int x, int y) const { return fChannel(x, y, 0); }
};

constexpr int kSettleTries = 200;
constexpr uint32_t kSettleStepMs = 10;

// The window and renderer of the test program; the logical screen and window are reset to
// width x height windowed for each caller.
// The application (and its window) of the test program, made by the first fRenderer call.
inline QEL::QC_APP*& fTestApp() {
  static QEL::QC_APP* app = nullptr;
  return app;
}

inline QEL::QC_RENDER* fRenderer(int width = 1024, int height = 768) {
  QEL::QC_APP*& app = fTestApp();
  static QEL::QC_RENDER* render = nullptr;
  if (!app) {
    app = new QEL::QC_APP();
    app->fInit("test");
    render = new QEL::QC_RENDER();
    if (render->fInit(app->fGetWindow(), 0.1f, 0.0f) != 1) return nullptr;
  }
  app->fResizeWindow(width, height, false, false);
  // A real desktop resizes the window asynchronously: wait until it has the size asked for.
  for (int tries = 0; tries < kSettleTries; ++tries) {
    QEL::QWndProc(nullptr, nullptr);
    int clientWidth = 0;
    int clientHeight = 0;
    app->fGetWindow()->fGetClientSize(clientWidth, clientHeight);
    if (clientWidth == width && clientHeight == height) break;
    QEL::PLATFORM::fGetSystemClock().fSleep(kSettleStepMs);
  }
  render->fResolutionChange(width, height, false, false);
  render->fSetLocalTransform(nullptr);
  return render;
}

// Reads the screen inside an open frame.
inline QS_PICTURE fReadScreen(QEL::QC_RENDER* render) {
  QS_PICTURE picture;
  render->fReadScreen(picture._vRgba, picture._iWidth, picture._iHeight);
  return picture;
}

// A width x height RGBA texture filled by fill(x, y) -> ARGB.
template <typename FILL>
QEL::QS_TEXTURE* fMakeTexture(QEL::QC_RENDER* render, int width, int height, FILL fill) {
  std::vector<unsigned char> rgba(static_cast<size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const uint32_t argb = fill(x, y);
      unsigned char* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
      p[0] = static_cast<unsigned char>(argb >> 16);
      p[1] = static_cast<unsigned char>(argb >> 8);
      p[2] = static_cast<unsigned char>(argb);
      p[3] = static_cast<unsigned char>(argb >> 24);
    }
  }
  return render->fTextureLoadPixels(rgba.data(), width, height);
}

// Folder for pictures written by tests, under the build tree.
inline std::string fScreensFolder() {
  const std::string folder = std::string(MAHJONG_SCREENS_DIR);
  mkdir(folder.c_str(), 0755);
  return folder;
}

inline bool fWritePng(const std::string& path, const QS_PICTURE& picture) {
  return stbi_write_png(path.c_str(), picture._iWidth, picture._iHeight, 4, picture._vRgba.data(),
                        picture._iWidth * 4) != 0;
}

}  // namespace QT
