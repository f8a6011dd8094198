// Matrices, transforms and the vertex: order of operations, the hot point, parent chains.
#include <gtest/gtest.h>

#include <cstring>

#include "framework/types/QS_CONSTANTS.h"
#include "framework/types/QS_MATRIX4.h"
#include "framework/types/QS_TRANSFORM3.h"
#include "framework/types/QS_VERTEX3.h"

namespace QEL {
namespace {

// Rotations use the sine and cosine of pi/2, which are not exactly 0 and 1 in float, so positions
// are compared within this margin.
constexpr float kTolerance = 1e-4f;

// Checks each component separately and prints the vector's text form on failure.
void ExpectNear(const QS_VECTOR3& actual, const QS_VECTOR3& expected) {
  EXPECT_NEAR(actual.x, expected.x, kTolerance) << actual.c_str();
  EXPECT_NEAR(actual.y, expected.y, kTolerance) << actual.c_str();
  EXPECT_NEAR(actual.z, expected.z, kTolerance) << actual.c_str();
}

// Takes the point by value, so the caller's vector is not changed by fTransformPoint.
QS_VECTOR3 Apply(const QS_MATRIX4& m, QS_VECTOR3 p) {
  m.fTransformPoint(p);
  return p;
}

TEST(Matrix, IdentityLayoutAndElementAccess) {
  QS_MATRIX4 m;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) EXPECT_EQ(m(i, j), i == j ? 1.0f : 0.0f);
  }
  // The static builders combine a new operation into the given matrix. Starting from identity,
  // this gives a pure translation.
  QS_MATRIX4::fTranslate(m, 5, 6, 7);
  EXPECT_EQ(m._fData[12], 5.0f);  // column-major: translation in elements 12..14
  // Since element (i, j) is at i * 4 + j, row 3 holds the translation: (3, 1) is element 13.
  EXPECT_EQ(m(3, 1), 6.0f);       // (i, j) is element i * 4 + j
  EXPECT_EQ(m(3, 2), 7.0f);
  m.fIdentity();
  EXPECT_EQ(m(3, 0), 0.0f);
  // fScale on the identity that was just reset gives a diagonal of 2, 3, 4, so (1, 1, 1) maps to
  // (2, 3, 4).
  m.fScale(QS_VECTOR3(2, 3, 4));
  ExpectNear(Apply(m, {1, 1, 1}), {2, 3, 4});
}

TEST(Matrix, OperationNamedLastActsFirst) {
  QS_MATRIX4 translateThenScale;
  // Each builder multiplies its operation on the right, so the last one named acts on the point
  // first: (1, 0, 0) is scaled to (2, 0, 0) and then moved to (12, 0, 0).
  QS_MATRIX4::fTranslate(translateThenScale, 10, 0, 0);
  QS_MATRIX4::fScale(translateThenScale, 2, 2, 2);
  ExpectNear(Apply(translateThenScale, {1, 0, 0}), {12, 0, 0});

  QS_MATRIX4 scaleThenTranslate;
  QS_MATRIX4::fScale(scaleThenTranslate, 2, 2, 2);
  // Here the translation acts first: (1, 0, 0) becomes (11, 0, 0) and is then doubled to (22, 0,
  // 0).
  QS_MATRIX4::fTranslate(scaleThenTranslate, 10, 0, 0);
  ExpectNear(Apply(scaleThenTranslate, {1, 0, 0}), {22, 0, 0});

  // The product agrees with the builders: T * S.
  QS_MATRIX4 t, s;
  QS_MATRIX4::fTranslate(t, 10, 0, 0);
  QS_MATRIX4::fScale(s, 2, 2, 2);
  ExpectNear(Apply(t * s, {1, 0, 0}), {12, 0, 0});
  ExpectNear(Apply(s * t, {1, 0, 0}), {22, 0, 0});
  QS_MATRIX4 product = t;
  product *= s;
  // *= must give exactly the same bytes as the binary product, not just a close result.
  EXPECT_EQ(std::memcmp(product._fData, (t * s)._fData, sizeof(product._fData)), 0);

  QS_VECTOR3 direction(1, 0, 0);
  // fTransformVector leaves out the translation part, so only the scale of 2 reaches the
  // direction.
  translateThenScale.fTransformVector(direction);
  ExpectNear(direction, {2, 0, 0});
}

TEST(Matrix, RotationsFollowTheirRows) {
  struct Case {
    float ax, ay, az;
    QS_VECTOR3 in, out;
  };
  // In the fourth case z turns (1, 0, 0) to (0, 1, 0), and x turns that to (0, 0, 1). In the
  // fifth, y turns it to (0, 0, -1), and x turns that to (0, 1, 0).
  const Case cases[] = {
      {0, 0, sfPI2, {1, 0, 0}, {0, 1, 0}},  // z: clockwise on a y-down screen
      {sfPI2, 0, 0, {0, 1, 0}, {0, 0, 1}},
      {0, sfPI2, 0, {1, 0, 0}, {0, 0, -1}},
      // fRotate = Rx * Ry * Rz: z acts first, then y, then x.
      {sfPI2, 0, sfPI2, {1, 0, 0}, {0, 0, 1}},
      {sfPI2, sfPI2, 0, {1, 0, 0}, {0, 1, 0}},
  };
  // Building step by step in the order x, y, z must give the same result as fRotate, because each
  // builder multiplies on the right.
  for (const Case& c : cases) {
    QS_MATRIX4 combined;
    QS_MATRIX4::fRotate(combined, c.ax, c.ay, c.az);
    ExpectNear(Apply(combined, c.in), c.out);
    QS_MATRIX4 stepwise;
    QS_MATRIX4::fRotateX(stepwise, c.ax);
    QS_MATRIX4::fRotateY(stepwise, c.ay);
    QS_MATRIX4::fRotateZ(stepwise, c.az);
    ExpectNear(Apply(stepwise, c.in), c.out);
  }
}

TEST(Matrix, ApplyTransformPutsHotPointOnPosition) {
  QS_TRANSFORM3 t;
  // Only the hot point's x and y are subtracted, so the point that sits on the hot point is
  // carried onto the position.
  t.fSetHot(16, 16, 5);  // the hot point's z is not used
  t.fSetPos(100, 100, 0);
  QS_MATRIX4 m;
  QS_MATRIX4::fApplyTransform(m, t);
  ExpectNear(Apply(m, {16, 16, 0}), {100, 100, 0});
  // The origin lies 16 units left of and above the hot point, so it lands at 100 - 16 = 84 on both
  // axes.
  ExpectNear(Apply(m, {0, 0, 0}), {84, 84, 0});

  // Scaled about the hot point, then turned, then moved.
  t.fSetScale(2, 3, 1);
  t.fSetRotation(sfPI2);
  m.fIdentity();
  QS_MATRIX4::fApplyTransform(m, t);
  // (17, 16) is 1 unit right of the hot point. Scaled by 2 it becomes (2, 0), a quarter turn makes
  // it (0, 2), and adding the position gives (100, 102).
  ExpectNear(Apply(m, {17, 16, 0}), {100, 102, 0});
  // (16, 17) is 1 unit below the hot point. Scaled by 3 it becomes (0, 3), turned it becomes (-3,
  // 0), so it ends at (97, 100).
  ExpectNear(Apply(m, {16, 17, 0}), {97, 100, 0});
}

TEST(Vertex, ApplyMatrixMovesOnlyThePosition) {
  QS_VERTEX3 v;
  EXPECT_EQ(v.x, 0.0f);
  // A default vertex starts at a zero position with colour 0.
  EXPECT_EQ(static_cast<unsigned long>(v.color), 0ul);
  v.fSetPos(1, 2, 3);
  v.nx = 0.5f;
  v.fSetColor(0xFF102030u);
  v.fSetTexels(0.25f, 0.75f);
  QS_MATRIX4 m;
  QS_MATRIX4::fTranslate(m, 10, 20, 30);
  // Only x, y and z pass through the matrix; the normal, colour and texels must come out
  // unchanged.
  v.fApplyMatrix(m);
  EXPECT_EQ(v.x, 11.0f);
  EXPECT_EQ(v.y, 22.0f);
  EXPECT_EQ(v.z, 33.0f);
  EXPECT_EQ(v.nx, 0.5f);
  EXPECT_EQ(static_cast<unsigned long>(v.color), 0xFF102030ul);
  EXPECT_EQ(v.u, 0.25f);
  EXPECT_EQ(v.v, 0.75f);
}

TEST(Transform, AbsoluteTransformOfChildUnderTurnedScaledParent) {
  QS_TRANSFORM3 parent;
  parent.fSetPos(100, 100, 7);
  parent.fSetScale(2, 2, 3);
  parent.fSetRotation(sfPI2);
  parent.fSetHot(50, 50, 0);  // plays no part
  QS_TRANSFORM3 child;
  child.fSetPos(10, 0, 5);
  child.fSetHot(4, 4, 0);
  child.fSetParent(&parent);

  // With no flag set, the child's position is scaled by the parent's 2 to (20, 0), turned a
  // quarter to (0, 20) and added to (100, 100). Scales multiply and rotations add.
  const QS_TRANSFORM3 absolute = child.fGetAbsoluteTransform(false, false, false);
  ExpectNear(absolute._vPos, {100, 120, 5});  // 20 units below the parent; z neither added nor scaled
  ExpectNear(absolute._vScale, {2, 2, 3});
  ExpectNear(absolute._vRotation, {0, 0, sfPI2});
  ExpectNear(absolute._vHot, {4, 4, 0});
  // The result keeps the child's own hot point and parent pointer.
  EXPECT_EQ(absolute._pParent, &parent);
  ExpectNear(child._vPos, {10, 0, 5});  // the child itself is not changed

  struct Case {
    bool skipPos, skipRot, skipScale;
    QS_VECTOR3 pos, scale;
    float rotation;
  };
  // Skipping position still turns the scaled (20, 0) about the parent's (100, 100). Skipping
  // rotation gives (100, 100) + (20, 0), skipping scale turns the unscaled (10, 0) into (0, 10),
  // and skipping all three returns the child's own values.
  const Case cases[] = {
      {true, false, false, {200, 20, 5}, {2, 2, 3}, sfPI2},  // (20, 0) turned about (100, 100)
      {false, true, false, {120, 100, 5}, {2, 2, 3}, 0.0f},
      {false, false, true, {100, 110, 5}, {1, 1, 1}, sfPI2},
      {true, true, true, {10, 0, 5}, {1, 1, 1}, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.skipPos << c.skipRot << c.skipScale);
    const QS_TRANSFORM3 t = child.fGetAbsoluteTransform(c.skipPos, c.skipRot, c.skipScale);
    ExpectNear(t._vPos, c.pos);
    ExpectNear(t._vScale, c.scale);
    EXPECT_NEAR(t._vRotation.z, c.rotation, kTolerance);
  }
}

// The parent's absolute transform is built from the grandparent in full, whatever flags the child
// is asked with.
TEST(Transform, SkipFlagsApplyOnlyToTheLastCombination) {
  QS_TRANSFORM3 grandparent;
  grandparent.fSetPos(50, 0, 0);
  QS_TRANSFORM3 parent;
  parent.fSetRotation(sfPI);
  parent.fSetParent(&grandparent);
  QS_TRANSFORM3 child;
  child.fSetPos(10, 0, 0);
  child.fSetParent(&parent);
  // The parent's part is complete (at (50, 0), turned by pi); the child's position is not added to
  // it but is still turned about it: (10, 0) about (50, 0) gives (90, 0).
  ExpectNear(child.fGetAbsoluteTransform(true, false, false)._vPos, {90, 0, 0});
  // Without the flag, the child's (10, 0) is turned by pi to (-10, 0) and added to (50, 0).
  ExpectNear(child.fGetAbsoluteTransform(false, false, false)._vPos, {40, 0, 0});
}

TEST(Transform, ParentLoopEndsInsteadOfRecursingForever) {
  QS_TRANSFORM3 a, b;
  a.fSetPos(1, 0, 0);
  b.fSetPos(1, 0, 0);
  // fSetParent returns the previous parent, which is nullptr for a transform that had none.
  EXPECT_EQ(a.fSetParent(&b), nullptr);
  EXPECT_EQ(b.fSetParent(&a), nullptr);
  const QS_TRANSFORM3 t = a.fGetAbsoluteTransform(false, false, false);
  // The two transforms point at each other, so the walk up the chain stops after kMaxParentDepth
  // steps. Each level adds its x of 1 with no turn or scale, so x equals the number of levels
  // visited.
  EXPECT_EQ(t._vPos.x, static_cast<float>(QS_TRANSFORM3::kMaxParentDepth + 1));
  // Detaching returns a, the parent that was set before.
  EXPECT_EQ(b.fSetParent(nullptr), &a);
}

TEST(Transform, CopyCompareSettersAndText) {
  QS_TRANSFORM3 parent;
  QS_TRANSFORM3 t;
  t.fSetPos(1, 2, 3);
  t.fSetHot(4, 5, 6);
  t.fSetRotation(0.5f, 0.25f, 0.125f);
  t.fSetScale(2, 3, 4);
  t.fSetParent(&parent);
  // The text lists the position, hot point, rotation and scale with three decimals each, and
  // leaves out the parent.
  EXPECT_STREQ(t.c_str(), "1.000 2.000 3.000 4.000 5.000 6.000 0.500 0.250 0.125 2.000 3.000 4.000");

  // Copying from a pointer carries the parent along. A null pointer gives the default transform,
  // with scale 1.
  const QS_TRANSFORM3 copy(&t);
  EXPECT_EQ(copy._pParent, &parent);
  EXPECT_TRUE(copy == t);
  const QS_TRANSFORM3 none(static_cast<const QS_TRANSFORM3*>(nullptr));
  EXPECT_TRUE(none == QS_TRANSFORM3());
  ExpectNear(none._vScale, {1, 1, 1});

  // Reading the text back restores all twelve numbers but no parent. Text with only eleven numbers
  // leaves the default transform.
  const QS_TRANSFORM3 read(t.c_str());
  EXPECT_TRUE(read == t);
  ExpectNear(read._vHot, {4, 5, 6});
  EXPECT_EQ(read._pParent, nullptr);
  EXPECT_TRUE(QS_TRANSFORM3("1 2 3 4 5 6 7 8 9 10 11") == QS_TRANSFORM3());

  QS_TRANSFORM3 other = t;
  other.fSetHot(0, 0, 0);
  other.fSetParent(nullptr);
  // Equality looks only at position, rotation and scale.
  EXPECT_TRUE(other == t);  // hot point and parent are not compared
  other.fAddScale(1, 0, 0);
  EXPECT_FALSE(other == t);

  other.fSetPos(QS_VECTOR2(7, 8));
  // Setting from a 2D vector replaces x and y and keeps z at 3.
  ExpectNear(other.fGetPosVec(), {7, 8, 3});
  other.fMove(QS_VECTOR2(1, 1));
  // Moving by (1, 1) gives (8, 9); the three-argument move raises z from 3 to 4.
  other.fMove(0, 0, 1);
  QS_VECTOR2 pos;
  other.fGetPos(pos);
  EXPECT_EQ(pos.x, 8.0f);
  EXPECT_EQ(other.fGetPosPoint().y, 9.0f);
  EXPECT_EQ(other._vPos.z, 4.0f);
  // The single-argument form sets only z and keeps x at 0.5 and y at 0.25, so adding (0.5, 0, 0.5)
  // gives (1.0, 0.25, 1.5).
  other.fSetRotation(1.0f);
  other.fRotate(0.5f, 0, 0.5f);
  ExpectNear(other._vRotation, {1.0f, 0.25f, 1.5f});
}

}  // namespace
}  // namespace QEL
