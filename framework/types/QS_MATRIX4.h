// 4 x 4 float matrix in column-major order (elements 0-3 are the first column, 12-14 the
// translation): the renderer's local, projection and stretch matrices. A plain value; any thread.
// Every builder multiplies on the right, so the operation named last acts first on a point.
// Element access (i, j) addresses element i * 4 + j; indices outside 0..3 are the caller's fault
// and are wrapped into the matrix rather than read outside it.
#pragma once

namespace QEL {

struct QS_VECTOR3;
struct QS_TRANSFORM3;

struct QS_MATRIX4 {
  static constexpr int kSize = 16;
  float _fData[kSize];

  // The identity.
  QS_MATRIX4();

  void fIdentity();
  // Makes the matrix a pure scale.
  void fScale(const QS_VECTOR3& scale);

  float& operator()(int i, int j) { return _fData[(i * 4 + j) & (kSize - 1)]; }
  float operator()(int i, int j) const { return _fData[(i * 4 + j) & (kSize - 1)]; }

  // this x other: the columns of the result are this applied to the columns of other.
  QS_MATRIX4 operator*(const QS_MATRIX4& other) const;
  QS_MATRIX4& operator*=(const QS_MATRIX4& other);

  // p <- M * p, with translation.
  void fTransformPoint(QS_VECTOR3& p) const;
  // v <- M * v, without translation.
  void fTransformVector(QS_VECTOR3& v) const;

  // m <- m * translation / scale / rotation. Rotations: about x rows (1,0,0) (0,c,-s) (0,s,c);
  // about y (c,0,s) (0,1,0) (-s,0,c); about z (c,-s,0) (s,c,0) (0,0,1) (clockwise on a y-down screen).
  static void fTranslate(QS_MATRIX4& m, float x, float y, float z);
  static void fScale(QS_MATRIX4& m, float x, float y, float z);
  static void fRotateX(QS_MATRIX4& m, float angle);
  static void fRotateY(QS_MATRIX4& m, float angle);
  static void fRotateZ(QS_MATRIX4& m, float angle);
  // m <- m * Rx(ax) * Ry(ay) * Rz(az), skipping each angle that is exactly 0.
  static void fRotate(QS_MATRIX4& m, float ax, float ay, float az);
  // m <- m * T(position) * R(rotation) * S(scale) * T(-hot.x, -hot.y, 0). The parent is not consulted.
  static void fApplyTransform(QS_MATRIX4& m, const QS_TRANSFORM3& transform);
};

}  // namespace QEL
