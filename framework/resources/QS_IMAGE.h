// A decoded picture in memory: its size and 8-bit RGBA pixels, rows from the top. The resource
// cache hands these out for images until the renderer turns them into textures; the cache owns
// every image it made, including the 16 x 16 placeholder for a missing one. Any thread; decoding
// bad or oversized data gives null.
#pragma once

#include <vector>

namespace QEL {

struct QS_IMAGE {
  // Size of the placeholder that stands in for a missing image.
  static constexpr int PLACEHOLDER_SIZE = 16;
  // Pictures wider or taller than this are refused.
  static constexpr int SIDE_LIMIT = 8192;
  static constexpr int CHANNELS = 4;

  int _iWidth = 0;
  int _iHeight = 0;
  std::vector<unsigned char> _vPixels;  // _iWidth * _iHeight * CHANNELS bytes, R G B A

  int fGetWidth() const { return _iWidth; }
  int fGetHeight() const { return _iHeight; }

  // Decodes a PNG, JPG or other picture the decoder reads; null when it cannot.
  static QS_IMAGE* fDecode(const unsigned char* data, int size);
  // A new transparent black image of the placeholder size.
  static QS_IMAGE* fCreatePlaceholder();
};

}  // namespace QEL
