// Every image the game shows: a textured quad (four vertices it owns, the shared index list
// {0, 1, 2, 0, 2, 3}) with its transform, frame selection, hot spot anchors 0-8, per-corner colours,
// blend switches and filter. Owns its quad and the transform it created itself (a transform given to
// it is never freed by it); never releases its texture. Main thread only. A null texture gives an
// empty quad; an anchor outside 0-8 or a frame grid without columns or rows changes nothing.
#pragma once

#include <cstdint>

#include "framework/PRIMITIVES/QC_MESH.h"
#include "framework/types/QS_COLOR.h"
#include "framework/types/QS_VERTEX3.h"

namespace QEL {
namespace QETEC {

// Anchors of a rectangle, numbered row by row from the top-left.
enum HOT_SPOT {
  HS_TOP_LEFT = 0,
  HS_TOP_CENTER = 1,
  HS_TOP_RIGHT = 2,
  HS_MIDDLE_LEFT = 3,
  HS_CENTER = 4,
  HS_MIDDLE_RIGHT = 5,
  HS_BOTTOM_LEFT = 6,
  HS_BOTTOM_CENTER = 7,
  HS_BOTTOM_RIGHT = 8,
};

}  // namespace QETEC

class QC_SPRITE : public QC_MESH {
 public:
  static constexpr int CORNERS = 4;
  static constexpr int QUAD_INDICES = 6;
  static constexpr uint32_t WHITE = 0xFFFFFFFFu;
  static constexpr uint32_t TRANSPARENT_WHITE = 0x00FFFFFFu;

  // Uses `transform` when given (not owned); else a transform of its own whose hot spot is the
  // texture's centre.
  explicit QC_SPRITE(QS_TEXTURE* texture, QS_TRANSFORM3* transform = nullptr);
  // The same with a texture loaded directly from the file by the renderer (never released here).
  explicit QC_SPRITE(const char* file, QS_TRANSFORM3* transform = nullptr);
  ~QC_SPRITE();
  QC_SPRITE(const QC_SPRITE&) = delete;
  QC_SPRITE& operator=(const QC_SPRITE&) = delete;

  // Takes the texture and rebuilds the quad for its size (texels 0-1, white); hot spot and draw set
  // stay as they are.
  void fTexInit(QS_TEXTURE* texture);
  void fSetTexelCoord(float u0, float v0, float u1, float v1);
  // Shows frame `index` of a columns x rows grid (row by row from the top-left).
  void fSetFrame(int columns, int rows, int index);
  // Stretches the quad to width x height from vertex 0.
  void fSetSize(int width, int height);
  // One texel per logical unit from the texture's top-left (crops under the clamp address mode).
  void fTile();
  // Hot spot at an anchor of the current extent, plus (dx, dy).
  void fCalculateHotSpot(int anchor, float dx, float dy);
  // The same measured with the frame size, halves by integer division.
  void fCalculateHotSpotE(int anchor, float dx, float dy);
  using QS_RASTER::fSetColor;
  void fSetColor(QS_COLOR c0, QS_COLOR c1, QS_COLOR c2, QS_COLOR c3);
  using QS_RASTER::fGetColor;
  // The colour of a corner 0-3 (0 for any other corner).
  QS_COLOR fGetColor(int corner) const;
  // White with alpha 0 on all corners.
  void fMakeTransparent();
  void fSetBlendNormal() { _dsDrawSet._bAdditive = 0; }
  void fSetBlendMultiply() { _dsDrawSet._bAdditive = 1; }
  void fSetFilter(QETEC::FILTER_TYPE filter) { _dsDrawSet._uiFilter = static_cast<uint8_t>(filter); }
  float fGetWidth() const { return _pQuad[1].x - _pQuad[0].x; }
  float fGetHeight() const { return _pQuad[2].y - _pQuad[0].y; }
  // Draws with the transform flattened with all its parents.
  void fRenderInAbsolutePos(bool skipPos, bool skipRot, bool skipScale);
  // One glyph of a font with this shared sprite: position, texels and size, then drawn as above.
  void CheatRender4Font(float x, float y, float u0, float v0, float u1, float v1, int width, int height);

  int _iFrameWidth = 0;
  int _iFrameHeight = 0;
  QS_VERTEX3 _pQuad[CORNERS];
  bool _bOwnTransform = false;

 private:
  // The anchor table: hot spot for an extent of width x height.
  void fSetHotSpotAt(int anchor, float dx, float dy, float width, float height, float halfWidth, float halfHeight);
  QS_TRANSFORM3* _pOwnTransform = nullptr;  // owned; kept until destruction even when replaced
};

}  // namespace QEL
