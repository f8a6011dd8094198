/*
 * Reads the renderer's drawn frame and writes RGBA pictures as PNG files. fReadOpaqueScreen asks
 * the global renderer for the frame and sets every alpha byte to 255. fWritePngFile checks the
 * size before handing rows to stb_image_write, and fWriteScreenPng creates the screens folder and
 * writes into it.
 */
#include "tests/support/SCREEN_PICTURE.h"

#include <stb_image_write.h>

#include <filesystem>

#include "framework/SERVICE/QEL_GLOBALS.h"
#include "framework/render/QC_RENDER.h"

namespace QT {

namespace {

constexpr int kChannels = 4;
constexpr unsigned char kOpaque = 255;

}  // namespace

std::string fScreensFolder() { return MAHJONG_SCREENS_DIR; }

bool fReadOpaqueScreen(std::vector<unsigned char>& rgba, int& width, int& height) {
  if (!QEL::qcRENDER || !QEL::qcRENDER->fReadScreen(rgba, width, height)) return false;
  // The window shows no transparency: what the player sees is opaque.
  for (size_t i = kChannels - 1; i < rgba.size(); i += kChannels) rgba[i] = kOpaque;
  return true;
}

bool fWritePngFile(const std::string& path, const std::vector<unsigned char>& rgba, int width, int height) {
  // A buffer smaller than width × height × 4 bytes is refused rather than read past its end.
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * kChannels) return false;
  // The row stride is width × 4 bytes, with no padding.
  return stbi_write_png(path.c_str(), width, height, kChannels, rgba.data(), width * kChannels) != 0;
}

bool fWriteScreenPng(const std::string& file, const std::vector<unsigned char>& rgba, int width, int height) {
  std::error_code error;
  // A folder that cannot be made is not reported here; the write that follows then fails.
  std::filesystem::create_directories(fScreensFolder(), error);
  return fWritePngFile((std::filesystem::path(fScreensFolder()) / file).string(), rgba, width, height);
}

}  // namespace QT
