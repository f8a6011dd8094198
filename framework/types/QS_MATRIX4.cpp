/*
 * 4 x 4 float matrices stored column by column, with element (row, col) at col * 4 + row and the
 * translation in elements 12-14. The static helpers change a matrix in place by post-multiplying
 * it with a translation, rotation or scale, so the last step added is the first one a point meets.
 * fApplyTransform chains them for a QS_TRANSFORM3.
 */
#include "framework/types/QS_MATRIX4.h"

#include <cmath>

#include "framework/types/QS_TRANSFORM3.h"
#include "framework/types/QS_VECTOR3.h"

namespace QEL {

namespace {

constexpr int kDim = 4;

// Columns a and b of m become ca * a + cb * b and da * a + db * b (both read before writing).
void sMixColumns(QS_MATRIX4& m, int a, int b, float ca, float cb, float da, float db) {
  for (int row = 0; row < kDim; ++row) {
    const float va = m._fData[a * kDim + row];
    const float vb = m._fData[b * kDim + row];
    m._fData[a * kDim + row] = va * ca + vb * cb;
    m._fData[b * kDim + row] = va * da + vb * db;
  }
}

}  // namespace

QS_MATRIX4::QS_MATRIX4() : _fData() { fIdentity(); }

void QS_MATRIX4::fIdentity() {
  // Indices 0, 5, 10 and 15 form the diagonal; they are the only ones with i % 5 == 0.
  for (int i = 0; i < kSize; ++i) _fData[i] = (i % (kDim + 1) == 0) ? 1.0f : 0.0f;
}

void QS_MATRIX4::fScale(const QS_VECTOR3& scale) {
  fIdentity();
  _fData[0] = scale.x;
  _fData[5] = scale.y;
  _fData[10] = scale.z;
}

QS_MATRIX4 QS_MATRIX4::operator*(const QS_MATRIX4& other) const {
  QS_MATRIX4 result;
  for (int col = 0; col < kDim; ++col) {
    for (int row = 0; row < kDim; ++row) {
      float sum = 0.0f;
      // Column-major product this * other: each row of this times each column of other.
      for (int k = 0; k < kDim; ++k) sum += _fData[k * kDim + row] * other._fData[col * kDim + k];
      result._fData[col * kDim + row] = sum;
    }
  }
  return result;
}

QS_MATRIX4& QS_MATRIX4::operator*=(const QS_MATRIX4& other) { return *this = *this * other; }

void QS_MATRIX4::fTransformPoint(QS_VECTOR3& p) const {
  fTransformVector(p);
  p.x += _fData[12];
  p.y += _fData[13];
  p.z += _fData[14];
}

void QS_MATRIX4::fTransformVector(QS_VECTOR3& v) const {
  const float x = v.x;
  const float y = v.y;
  const float z = v.z;
  v.x = _fData[0] * x + _fData[4] * y + _fData[8] * z;
  v.y = _fData[1] * x + _fData[5] * y + _fData[9] * z;
  v.z = _fData[2] * x + _fData[6] * y + _fData[10] * z;
}

void QS_MATRIX4::fTranslate(QS_MATRIX4& m, float x, float y, float z) {
  for (int row = 0; row < kDim; ++row) {
    // Post-multiplying by a translation changes only column 3, adding x, y and z times columns
    // 0-2. On identity, x = 2 adds 2 to element 12.
    m._fData[12 + row] += m._fData[row] * x + m._fData[4 + row] * y + m._fData[8 + row] * z;
  }
}

void QS_MATRIX4::fScale(QS_MATRIX4& m, float x, float y, float z) {
  for (int row = 0; row < kDim; ++row) {
    m._fData[row] *= x;
    m._fData[4 + row] *= y;
    m._fData[8 + row] *= z;
  }
}

// The rotations below post-multiply by the rotation matrix, which only mixes two columns of m.
void QS_MATRIX4::fRotateX(QS_MATRIX4& m, float angle) {
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  sMixColumns(m, 1, 2, c, s, -s, c);
}

void QS_MATRIX4::fRotateY(QS_MATRIX4& m, float angle) {
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  sMixColumns(m, 0, 2, c, -s, s, c);
}

void QS_MATRIX4::fRotateZ(QS_MATRIX4& m, float angle) {
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  sMixColumns(m, 0, 1, c, s, -s, c);
}

// Post-multiplying in the order X, Y, Z means a point is turned about Z first. Zero angles skip
// the trigonometry.
void QS_MATRIX4::fRotate(QS_MATRIX4& m, float ax, float ay, float az) {
  if (ax != 0.0f) fRotateX(m, ax);
  if (ay != 0.0f) fRotateY(m, ay);
  if (az != 0.0f) fRotateZ(m, az);
}

// Read from the end: a point first moves by minus the hot spot's x and y, then is scaled, rotated
// and moved to the position. Example with no rotation, hot spot (8, 8), scale 2 and position (100,
// 50): (8, 8) lands on (100, 50), and (0, 0) lands on (84, 34).
void QS_MATRIX4::fApplyTransform(QS_MATRIX4& m, const QS_TRANSFORM3& transform) {
  fTranslate(m, transform._vPos.x, transform._vPos.y, transform._vPos.z);
  fRotate(m, transform._vRotation.x, transform._vRotation.y, transform._vRotation.z);
  fScale(m, transform._vScale.x, transform._vScale.y, transform._vScale.z);
  fTranslate(m, -transform._vHot.x, -transform._vHot.y, 0.0f);
}

}  // namespace QEL
