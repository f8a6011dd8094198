/*
 * Loops that edit every vertex of the raster in place, each bounded by fUsable so that a null
 * array or a negative count does nothing; positions and texture coordinates are turned by the
 * shared sTurn helper, and the index array is not touched here.
 */
#include "framework/types/QS_RASTER.h"

#include <cmath>

namespace QEL {

namespace {

// (a, b) <- (a cos - b sin, a sin + b cos), about (ca, cb).
void sTurn(float& a, float& b, float ca, float cb, float cosine, float sine) {
  // The turn is applied to the offsets from the centre, and the centre is added back; with centre
  // (0, 0), cos 0 and sin 1, the point (1, 0) becomes (0, 1).
  const float da = a - ca;
  const float db = b - cb;
  a = ca + da * cosine - db * sine;
  b = cb + da * sine + db * cosine;
}

}  // namespace

int QS_RASTER::fUsable() const { return (_pVertices == nullptr || _iVertexCount < 0) ? 0 : _iVertexCount; }

void QS_RASTER::fSetColor(QS_COLOR argb) {
  for (int i = 0; i < fUsable(); ++i) _pVertices[i].color = argb;
}

QS_COLOR QS_RASTER::fGetColor() const { return fUsable() > 0 ? _pVertices[0].color : QS_COLOR(0u); }

QS_VERTEX3* QS_RASTER::operator[](int i) const { return (i >= 0 && i < fUsable()) ? &_pVertices[i] : nullptr; }

void QS_RASTER::fMove(float dx, float dy, float dz) {
  for (int i = 0; i < fUsable(); ++i) {
    _pVertices[i].x += dx;
    _pVertices[i].y += dy;
    _pVertices[i].z += dz;
  }
}

void QS_RASTER::fScale(float cx, float cy, float cz, float sx, float sy, float sz) {
  for (int i = 0; i < fUsable(); ++i) {
    QS_VERTEX3& v = _pVertices[i];
    // With c = 10 and s = 2, p = 15 becomes 20: the distance from the centre doubles.
    v.x = cx + (v.x - cx) * sx;
    v.y = cy + (v.y - cy) * sy;
    v.z = cz + (v.z - cz) * sz;
  }
}

void QS_RASTER::fRotate(float ax, float ay, float az) {
  // Sines and cosines are taken once, outside the loop, and reused for every vertex.
  const float cz = std::cos(az), sz = std::sin(az);
  const float cx = std::cos(ax), sx = std::sin(ax);
  const float cy = std::cos(ay), sy = std::sin(ay);
  for (int i = 0; i < fUsable(); ++i) {
    QS_VERTEX3& v = _pVertices[i];
    if (az != 0.0f) sTurn(v.x, v.y, 0.0f, 0.0f, cz, sz);
    // The x turn passes z as the first coordinate, so z becomes z cos - y sin and y becomes z sin
    // + y cos.
    if (ax != 0.0f) sTurn(v.z, v.y, 0.0f, 0.0f, cx, sx);
    if (ay != 0.0f) sTurn(v.x, v.z, 0.0f, 0.0f, cy, sy);
  }
}

void QS_RASTER::fShiftTexels(float du, float dv) {
  for (int i = 0; i < fUsable(); ++i) {
    _pVertices[i].u += du;
    _pVertices[i].v += dv;
  }
}

void QS_RASTER::fScaleTexels(float cu, float cv, float su, float sv) {
  for (int i = 0; i < fUsable(); ++i) {
    QS_VERTEX3& v = _pVertices[i];
    v.u = cu + (v.u - cu) * su;
    v.v = cv + (v.v - cv) * sv;
  }
}

void QS_RASTER::fRotateTexels(float angle, float cu, float cv) {
  if (angle == 0.0f) return;
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  for (int i = 0; i < fUsable(); ++i) sTurn(_pVertices[i].u, _pVertices[i].v, cu, cv, c, s);
}

}  // namespace QEL
