// A view of a vertex array and a 16-bit index array (neither owned) that meshes and sprites are
// built on, with operations over all its vertices: colour, move, scale, rotate and the same for
// texture coordinates. Main thread (it edits vertices the renderer reads in the render step).
// A null array counts as empty: operations do nothing, operator[] answers null, fGetColor 0.
#pragma once

#include <cstdint>

#include "framework/types/QS_COLOR.h"
#include "framework/types/QS_VERTEX3.h"

namespace QEL {

struct QS_RASTER {
  QS_VERTEX3* _pVertices = nullptr;  // not owned
  int _iVertexCount = 0;
  uint16_t* _pIndexes = nullptr;  // not owned
  int _iIndexCount = 0;

  QS_RASTER() = default;
  QS_RASTER(QS_VERTEX3* vertices, int vertexCount, uint16_t* indexes, int indexCount)
      : _pVertices(vertices), _iVertexCount(vertexCount), _pIndexes(indexes), _iIndexCount(indexCount) {}

  void fSetData(QS_VERTEX3* vertices, int count) { _pVertices = vertices; _iVertexCount = count; }
  void fSetIndexes(uint16_t* indexes, int count) { _pIndexes = indexes; _iIndexCount = count; }

  // Writes the colour into every vertex.
  void fSetColor(QS_COLOR argb);
  // The colour of vertex 0 (0 when there is none).
  QS_COLOR fGetColor() const;

  // Vertex i for 0 <= i < count, else null.
  QS_VERTEX3* operator[](int i) const;
  int fGetAmount() const { return _iVertexCount; }
  int fGetIndexAmount() const { return _iIndexCount; }

  // Adds to every position.
  void fMove(float dx, float dy, float dz);
  // Every position component p becomes c + (p - c) * s.
  void fScale(float cx, float cy, float cz, float sx, float sy, float sz);
  // Turns every position about the origin: z (x, y plane), then x (z, y plane), then y (x, z plane),
  // each skipped when its angle is exactly 0.
  void fRotate(float ax, float ay, float az);
  // Adds to every vertex's texture coordinates.
  void fShiftTexels(float du, float dv);
  // Every texture coordinate t becomes c + (t - c) * s.
  void fScaleTexels(float cu, float cv, float su, float sv);
  // Turns every texture coordinate pair about (cu, cv); nothing when the angle is exactly 0.
  void fRotateTexels(float angle, float cu, float cv);

 private:
  // Number of vertices that can be touched: 0 for a null array or a negative count.
  int fUsable() const;
};

}  // namespace QEL
