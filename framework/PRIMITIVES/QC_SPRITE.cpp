/*
 * Builds and draws a textured quad. fTexInit fills the four vertices from the texture size and
 * passes them, with the shared six-entry index list, to the mesh base; later calls rewrite the
 * positions, texels or colours of those same vertices. The constructors set the transform and the
 * draw set once. All hot spot helpers go through one anchor table, and drawing flattens the
 * transform through the renderer context before fDraw.
 */
#include "framework/PRIMITIVES/QC_SPRITE.h"

#include "framework/render/QC_RENDER.h"

namespace QEL {

namespace {

// Two triangles, 0-1-2 and 0-2-3, over the corners top-left, top-right, bottom-right, bottom-left;
// every sprite uses this one table.
uint16_t sQuadIndices[QC_SPRITE::QUAD_INDICES] = {0, 1, 2, 0, 2, 3};

// Without a renderer context there is no texture, so the sprite gets an empty quad.
QS_TEXTURE* sLoad(const char* file) { return QC_RENDER::_context ? QC_RENDER::_context->fTextureLoad(file) : nullptr; }

}  // namespace

QC_SPRITE::QC_SPRITE(QS_TEXTURE* texture, QS_TRANSFORM3* transform) {
  // fTexInit runs first so the frame size is known when the own transform's hot spot is placed at
  // its centre; for example, a 64x32 texture gives a hot spot of (32, 16).
  fTexInit(texture);
  if (transform) {
    _pTransform = transform;
  } else {
    _pOwnTransform = new QS_TRANSFORM3();
    _pOwnTransform->fSetHot(static_cast<float>(_iFrameWidth) / 2.0f, static_cast<float>(_iFrameHeight) / 2.0f, 0.0f);
    _pTransform = _pOwnTransform;
    _bOwnTransform = true;
  }
  _dsDrawSet._bAlphaBlend = 1;
  _dsDrawSet._uiPrimitive = QETEC::PRIMITIVE_TRIANGLELIST;
  _dsDrawSet._uiFilter = QETEC::FILTER_ANISOTROPIC;
  _dsDrawSet._bTextured = 1;
  _dsDrawSet._iAddressMode = QETEC::ADDRESS_CLAMP;
}

QC_SPRITE::QC_SPRITE(const char* file, QS_TRANSFORM3* transform) : QC_SPRITE(sLoad(file), transform) {}

QC_SPRITE::~QC_SPRITE() { delete _pOwnTransform; }

void QC_SPRITE::fTexInit(QS_TEXTURE* texture) {
  _pTexture = texture;
  _iFrameWidth = texture ? texture->fGetWidth() : 0;
  _iFrameHeight = texture ? texture->fGetHeight() : 0;
  const float width = static_cast<float>(_iFrameWidth);
  const float height = static_cast<float>(_iFrameHeight);
  // Each row is x, y, u, v; for example, a 64x32 texture gives corners (0,0), (64,0), (64,32),
  // (0,32), with texels spanning 0-1.
  const float corners[CORNERS][4] = {{0, 0, 0, 0}, {width, 0, 1, 0}, {width, height, 1, 1}, {0, height, 0, 1}};
  for (int i = 0; i < CORNERS; ++i) {
    // Each vertex is reset before it is filled, so no field from a previous texture survives.
    _pQuad[i] = QS_VERTEX3();
    _pQuad[i].fSetPos(corners[i][0], corners[i][1], 0.0f);
    _pQuad[i].fSetTexels(corners[i][2], corners[i][3]);
    _pQuad[i].color = WHITE;
  }
  fSetData(_pQuad, CORNERS);
  fSetIndexes(sQuadIndices, QUAD_INDICES);
}

// The corner order matches fTexInit: (u0,v0) top-left, (u1,v0) top-right, (u1,v1) bottom-right,
// (u0,v1) bottom-left.
void QC_SPRITE::fSetTexelCoord(float u0, float v0, float u1, float v1) {
  _pQuad[0].fSetTexels(u0, v0);
  _pQuad[1].fSetTexels(u1, v0);
  _pQuad[2].fSetTexels(u1, v1);
  _pQuad[3].fSetTexels(u0, v1);
}

void QC_SPRITE::fSetFrame(int columns, int rows, int index) {
  if (columns <= 0 || rows <= 0) return;
  // For example, 4 columns, 2 rows and index 5 give column 1 and row 1, so u runs 0.25-0.5 and v
  // runs 0.5-1.
  const int column = index % columns;
  const int row = index / columns;
  const float fu = 1.0f / static_cast<float>(columns);
  const float fv = 1.0f / static_cast<float>(rows);
  const float u0 = static_cast<float>(column) * fu;
  const float v0 = static_cast<float>(row) * fv;
  fSetTexelCoord(u0, v0, fu + u0, fv + v0);
}

void QC_SPRITE::fSetSize(int width, int height) {
  // Only the far corners move and vertex 0 stays put, so the quad grows right and down from it.
  _pQuad[1].x = _pQuad[0].x + static_cast<float>(width);
  _pQuad[2].x = _pQuad[0].x + static_cast<float>(width);
  _pQuad[2].y = _pQuad[0].y + static_cast<float>(height);
  _pQuad[3].y = _pQuad[0].y + static_cast<float>(height);
}

void QC_SPRITE::fTile() {
  if (!_pTexture || _pTexture->fGetWidth() <= 0 || _pTexture->fGetHeight() <= 0) return;
  // The extent is truncated to whole units before dividing; for example, a 100.7-wide quad over a
  // 50-wide texture gives u1 = 2.
  const float u1 = static_cast<float>(static_cast<int>(fGetWidth())) / static_cast<float>(_pTexture->fGetWidth());
  const float v1 = static_cast<float>(static_cast<int>(fGetHeight())) / static_cast<float>(_pTexture->fGetHeight());
  fSetTexelCoord(0.0f, 0.0f, u1, v1);
}

void QC_SPRITE::fSetHotSpotAt(int anchor, float dx, float dy, float width, float height, float halfWidth,
                              float halfHeight) {
  if (!_pTransform || anchor < QETEC::HS_TOP_LEFT || anchor > QETEC::HS_BOTTOM_RIGHT) return;
  const float xs[3] = {0.0f, halfWidth, width};
  const float ys[3] = {0.0f, halfHeight, height};
  // anchor % 3 picks the column and anchor / 3 the row; for example, HS_BOTTOM_CENTER (7) gives
  // halfWidth and height. The hot spot's z is kept.
  _pTransform->fSetHot(dx + xs[anchor % 3], dy + ys[anchor / 3], _pTransform->_vHot.z);
}

void QC_SPRITE::fCalculateHotSpot(int anchor, float dx, float dy) {
  // Measured from the quad's current extent, so the result follows any fSetSize stretch.
  const float width = fGetWidth();
  const float height = fGetHeight();
  fSetHotSpotAt(anchor, dx, dy, width, height, width / 2.0f, height / 2.0f);
}

void QC_SPRITE::fCalculateHotSpotE(int anchor, float dx, float dy) {
  // The frame halves use integer division, so a 33-wide frame gives 16, not 16.5.
  fSetHotSpotAt(anchor, dx, dy, static_cast<float>(_iFrameWidth), static_cast<float>(_iFrameHeight),
                static_cast<float>(_iFrameWidth / 2), static_cast<float>(_iFrameHeight / 2));
}

void QC_SPRITE::fSetColor(QS_COLOR c0, QS_COLOR c1, QS_COLOR c2, QS_COLOR c3) {
  _pQuad[0].color = c0;
  _pQuad[1].color = c1;
  _pQuad[2].color = c2;
  _pQuad[3].color = c3;
}

QS_COLOR QC_SPRITE::fGetColor(int corner) const {
  return corner >= 0 && corner < CORNERS ? _pQuad[corner].color : QS_COLOR(0u);
}

void QC_SPRITE::fMakeTransparent() { fSetColor(QS_COLOR(TRANSPARENT_WHITE)); }

void QC_SPRITE::fRenderInAbsolutePos(bool skipPos, bool skipRot, bool skipScale) {
  QC_RENDER* render = QC_RENDER::_context;
  // Without a renderer context nothing is drawn.
  if (!render) return;
  if (_pTransform) {
    // The flattened transform is a local copy that is handed to the renderer by address just
    // before the draw.
    const QS_TRANSFORM3 absolute = _pTransform->fGetAbsoluteTransform(skipPos, skipRot, skipScale);
    render->fSetLocalTransform(&absolute);
  } else {
    render->fSetLocalTransform(nullptr);
  }
  fDraw();
}

void QC_SPRITE::CheatRender4Font(float x, float y, float u0, float v0, float u1, float v1, int width, int height) {
  // The glyph's position, texels and size stay on the sprite afterwards, so each glyph overwrites
  // the previous one.
  if (_pTransform) {
    _pTransform->_vPos.x = x;
    _pTransform->_vPos.y = y;
  }
  fSetTexelCoord(u0, v0, u1, v1);
  fSetSize(width, height);
  fRenderInAbsolutePos(false, false, false);
}

}  // namespace QEL
