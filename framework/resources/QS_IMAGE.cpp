/*
 * Decodes picture bytes into a new RGBA image, or makes a blank placeholder; the caller owns
 * either. stb_image's pixel buffer is copied into the image's own vector and freed at once.
 */
#include "framework/resources/QS_IMAGE.h"

#include <stb_image.h>

#include <cstddef>

namespace QEL {

QS_IMAGE* QS_IMAGE::fDecode(const unsigned char* data, int size) {
  if (data == nullptr || size <= 0) return nullptr;
  int width = 0;
  int height = 0;
  int channels = 0;
  // The header first, so a picture claiming a huge size is refused before anything is allocated.
  if (stbi_info_from_memory(data, size, &width, &height, &channels) == 0) return nullptr;
  if (width <= 0 || height <= 0 || width > SIDE_LIMIT || height > SIDE_LIMIT) return nullptr;
  // Asking for CHANNELS makes stb_image turn every source, grey or RGB, into four bytes per pixel,
  // so the copy below is width * height * 4 bytes.
  stbi_uc* pixels = stbi_load_from_memory(data, size, &width, &height, &channels, CHANNELS);
  if (pixels == nullptr) return nullptr;
  QS_IMAGE* image = new QS_IMAGE();
  image->_iWidth = width;
  image->_iHeight = height;
  image->_vPixels.assign(pixels, pixels + static_cast<size_t>(width) * height * CHANNELS);
  stbi_image_free(pixels);
  return image;
}

QS_IMAGE* QS_IMAGE::fCreatePlaceholder() {
  QS_IMAGE* image = new QS_IMAGE();
  image->_iWidth = PLACEHOLDER_SIZE;
  image->_iHeight = PLACEHOLDER_SIZE;
  image->_vPixels.assign(static_cast<size_t>(PLACEHOLDER_SIZE) * PLACEHOLDER_SIZE * CHANNELS, 0);
  return image;
}

}  // namespace QEL
