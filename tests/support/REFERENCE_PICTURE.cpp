/*
 * Compares an RGBA picture with a PNG reference of the same name, or writes that reference instead
 * when MAHJONG_WRITE_REFERENCE is exactly "1". The reference is loaded through stb_image as RGBA.
 * A pixel counts as mismatched when its worst RGB difference exceeds the channel tolerance, and
 * the picture matches while their number stays within a share of the pixel count. On a mismatch
 * the actual and difference pictures are written through the SCREEN_PICTURE helpers.
 */
#include "tests/support/REFERENCE_PICTURE.h"

#include <stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "tests/support/SCREEN_PICTURE.h"

namespace QT {

namespace {

std::string sReferencePath(const std::string& name) {
  // A name "opening" gives <reference folder>/opening.png.
  return std::string(MAHJONG_REFERENCE_DIR) + "/" + name + ".png";
}

bool sLoad(const std::string& path, std::vector<unsigned char>& rgba, int& width, int& height) {
  int channels = 0;
  // Asking for 4 channels makes stb_image give RGBA whatever the file holds; `channels` gets the
  // file's own count.
  unsigned char* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
  if (!pixels) return false;
  // Pixels are copied out because stb's buffer must be released with stbi_image_free.
  rgba.assign(pixels, pixels + static_cast<size_t>(width) * height * 4);
  stbi_image_free(pixels);
  return true;
}

}  // namespace

QS_REFERENCE_RESULT fCompareWithReference(const std::string& name, const std::vector<unsigned char>& rgba, int width,
                                          int height) {
  QS_REFERENCE_RESULT result;
  const std::string reference = sReferencePath(name);
  const char* write = std::getenv("MAHJONG_WRITE_REFERENCE");
  if (write && std::string(write) == "1") {
    std::filesystem::create_directories(MAHJONG_REFERENCE_DIR);
    result._bWritten = fWritePngFile(reference, rgba, width, height);
    result._sMessage = "reference written to " + reference;
    return result;
  }
  std::vector<unsigned char> expected;
  int expectedWidth = 0;
  int expectedHeight = 0;
  // A missing or unreadable reference leaves _bMatches false, so the test fails with this message.
  if (!sLoad(reference, expected, expectedWidth, expectedHeight)) {
    result._sMessage = "no reference picture " + reference + " (scripts/remake-references makes it)";
    return result;
  }
  if (expectedWidth != width || expectedHeight != height) {
    result._sMessage = "the picture is " + std::to_string(width) + "x" + std::to_string(height) + ", the reference " +
                       std::to_string(expectedWidth) + "x" + std::to_string(expectedHeight);
    return result;
  }
  std::vector<unsigned char> difference(rgba.size());
  // Alpha is not compared; the sizes checked above make both buffers width × height × 4 bytes for
  // matching input.
  for (size_t at = 0; at + 3 < rgba.size(); at += 4) {
    int worst = 0;
    for (size_t c = 0; c < 3; ++c) worst = std::max(worst, std::abs(rgba[at + c] - expected[at + c]));
    // The difference is brightened four times and clamped: worst 20 shows as 80, worst 70 and
    // above as 255.
    difference[at] = difference[at + 1] = difference[at + 2] = static_cast<unsigned char>(std::min(255, worst * 4));
    difference[at + 3] = 255;
    if (worst > REFERENCE_CHANNEL_TOLERANCE) ++result._iMismatched;
  }
  // For 1024 × 768 this is 0.0001 × 786432 = 78.6, truncated to 78 pixels allowed.
  result._iAllowed = static_cast<int>(REFERENCE_MISMATCH_SHARE * width * height);
  result._bMatches = result._iMismatched <= result._iAllowed;
  if (!result._bMatches) {
    fWriteScreenPng(name + "_actual.png", rgba, width, height);
    fWriteScreenPng(name + "_difference.png", difference, width, height);
    result._sMessage = std::to_string(result._iMismatched) + " pixels differ from " + reference + " (at most " +
                       std::to_string(result._iAllowed) + " may); see " + fScreensFolder() + "/" + name +
                       "_difference.png";
  }
  return result;
}

}  // namespace QT
