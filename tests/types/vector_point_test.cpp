// Vectors and points: the length-based comparisons, zero-length guards, angles and text forms.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

#include "framework/types/QS_CONSTANTS.h"
#include "framework/types/QS_POINT.h"
#include "framework/types/QS_VECTOR2.h"
#include "framework/types/QS_VECTOR3.h"

namespace QEL {
namespace {

TEST(Vector2, ComparesLengthsExceptNotEqual) {
  struct Case {
    QS_VECTOR2 a, b;
    bool eq, ne, lt, gt;
  };
  // For QS_VECTOR2, == and the ordering operators compare lengths, so (3, 4) equals (-5, 0). !=
  // compares components, so the same pair is also not equal.
  const Case cases[] = {
      {{3, 4}, {-5, 0}, true, true, false, false},  // same length, other components
      {{3, 4}, {4, 3}, true, true, false, false},
      {{1, 2}, {1, 2}, true, false, false, false},
      {{1, 0}, {0, 2}, false, true, true, false},
      {{0, -3}, {2, 0}, false, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a.c_str()) + " vs " + c.b.c_str());
    EXPECT_EQ(c.a == c.b, c.eq);
    EXPECT_EQ(c.a != c.b, c.ne);
    EXPECT_EQ(c.a < c.b, c.lt);
    EXPECT_EQ(c.a > c.b, c.gt);
    // <= and >= agree with "< or ==" and "> or ==", all on length.
    EXPECT_EQ(c.a <= c.b, c.lt || c.eq);
    EXPECT_EQ(c.a >= c.b, c.gt || c.eq);
  }
  const QS_VECTOR2 v(3, 4);
  // Comparing with a number also uses the length: (3, 4) equals 5.
  EXPECT_TRUE(v == 5);
  EXPECT_FALSE(v != 5);
  EXPECT_TRUE(v < 6);
  EXPECT_FALSE(v > 5);
  EXPECT_TRUE(v >= 5);
  EXPECT_TRUE(v <= 5);
  // ! is true only for an exact zero vector; even a component of 1e-30 makes it false.
  EXPECT_TRUE(!QS_VECTOR2());
  EXPECT_FALSE(!QS_VECTOR2(0, 1e-30f));
}

TEST(Vector3, ComparesComponentsForEqualityAndLengthsForOrder) {
  // For QS_VECTOR3 both == and != compare components, so (3, 4, 0) and (4, 3, 0) differ even
  // though they have the same length.
  EXPECT_FALSE(QS_VECTOR3(3, 4, 0) == QS_VECTOR3(4, 3, 0));
  EXPECT_TRUE(QS_VECTOR3(3, 4, 0) != QS_VECTOR3(4, 3, 0));
  EXPECT_TRUE(QS_VECTOR3(1, 2, 3) == QS_VECTOR3(1, 2, 3));
  // Ordering still uses length: 5 < 6, and 5 >= 5.
  EXPECT_TRUE(QS_VECTOR3(3, 4, 0) < QS_VECTOR3(0, 0, 6));
  EXPECT_TRUE(QS_VECTOR3(3, 4, 0) >= QS_VECTOR3(0, 5, 0));
  EXPECT_TRUE(QS_VECTOR3(0, 3, 4) == 5);
  EXPECT_TRUE(QS_VECTOR3(0, 3, 4) > 4);
  // ! looks only at x and y, so (0, 0, 7) counts as zero.
  EXPECT_TRUE(!QS_VECTOR3(0, 0, 7));  // z is not looked at
  EXPECT_FALSE(!QS_VECTOR3(0, 1, 0));
}

TEST(Vector, NormalizeLeavesZeroAndReturnsLength) {
  QS_VECTOR2 zero2;
  // A zero vector is left as it is and 0 is returned.
  EXPECT_EQ(zero2.fNormalize(), 0.0f);
  EXPECT_EQ(zero2.x, 0.0f);
  EXPECT_EQ(zero2.y, 0.0f);
  QS_VECTOR3 zero3;
  EXPECT_EQ(zero3.fNormalize(), 0.0f);
  EXPECT_TRUE(zero3 == QS_VECTOR3());

  QS_VECTOR2 v(3, 4);
  // The return value is the length before normalizing, here 5, and each component is divided by
  // it.
  EXPECT_FLOAT_EQ(v.fNormalize(), 5.0f);
  EXPECT_FLOAT_EQ(v.x, 0.6f);
  EXPECT_FLOAT_EQ(v.y, 0.8f);
  QS_VECTOR3 w(0, 3, 4);
  EXPECT_FLOAT_EQ(w.fNormalize(), 5.0f);
  EXPECT_FLOAT_EQ(w.z, 0.8f);
}

TEST(Vector2, AngleXCoversEveryQuadrantAndAxis) {
  struct Case {
    QS_VECTOR2 v;
    float angle;
  };
  // Angles run counterclockwise from the x axis over 0 to 2pi, so (0, -1) gives 3pi/2 rather than
  // -pi/2. The zero vector gives 0.
  const Case cases[] = {
      {{1, 0}, 0.0f},          {{1, 1}, sfPI4},         {{0, 1}, sfPI2},         {{-1, 1}, 3 * sfPI4},
      {{-1, 0}, sfPI},         {{-1, -1}, 5 * sfPI4},   {{0, -1}, 3 * sfPI2},    {{1, -1}, 7 * sfPI4},
      {{0, 0}, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.v.c_str());
    EXPECT_NEAR(c.v.fAngleX(), c.angle, 1e-6f);
    // The 3D form ignores z.
    EXPECT_NEAR(QS_VECTOR3(c.v.x, c.v.y, 9).fAngleX(), c.angle, 1e-6f);
  }
}

TEST(Vector2, AngleBetweenSidesZeroAndParallel) {
  // The angle is measured from the first vector to the second, so swapping them gives 2pi minus
  // the angle: pi/2 becomes 3pi/2.
  EXPECT_NEAR(QS_VECTOR2::fAngleBetween({1, 0}, {0, 1}), sfPI2, 1e-6f);
  EXPECT_NEAR(QS_VECTOR2::fAngleBetween({0, 1}, {1, 0}), 3 * sfPI2, 1e-6f);
  EXPECT_NEAR(QS_VECTOR2::fAngleBetween({1, 0}, {-1, 0}), sfPI, 1e-6f);
  // If either vector is zero, the result is 2pi.
  EXPECT_EQ(QS_VECTOR2::fAngleBetween({0, 0}, {1, 0}), sf2PI);
  EXPECT_EQ(QS_VECTOR2::fAngleBetween({1, 0}, {0, 0}), sf2PI);
  // Rounding puts this pair's cosine just above 1; the angle must still be a number (0 or 2*pi).
  const QS_VECTOR2 a(0.37f, 0.11f);
  const float angle = QS_VECTOR2::fAngleBetween(a, a * 5.0f);
  EXPECT_FALSE(std::isnan(angle));
  // Either 0 or about 2pi is accepted, since both describe parallel vectors.
  EXPECT_TRUE(std::fabs(angle) < 1e-3f || std::fabs(angle - sf2PI) < 1e-3f) << angle;
  EXPECT_NEAR(QS_VECTOR3::fAngleBetween({1, 0, 0}, {0, 1, 0}), sfPI2, 1e-6f);
  EXPECT_EQ(QS_VECTOR3::fAngleBetween({}, {0, 1, 0}), sf2PI);
}

TEST(Vector, DistanceSkewProductsAndIndex) {
  // The 2D distance is the length of the difference: (6, 8) gives 10.
  EXPECT_FLOAT_EQ(QS_VECTOR2::fDistance({3, 4}, {-3, -4}), 10.0f);
  // QS_VECTOR3's distance is the difference of the lengths.
  EXPECT_FLOAT_EQ(QS_VECTOR3::fDistance({3, 4, 0}, {-3, -4, 0}), 0.0f);
  // The lengths 2 and 5 differ by 3.
  EXPECT_FLOAT_EQ(QS_VECTOR3::fDistance({0, 0, 2}, {3, 4, 0}), 3.0f);

  // Skew turns (x, y) into (-y, x), a quarter turn; the 3D form keeps z.
  const QS_VECTOR2 s = QS_VECTOR2(2, 5).fSkew();
  EXPECT_EQ(s.x, -5.0f);
  EXPECT_EQ(s.y, 2.0f);
  EXPECT_TRUE(QS_VECTOR3(2, 5, 7).fSkew() == QS_VECTOR3(-5, 2, 7));
  EXPECT_TRUE(QS_VECTOR3::qCrossProduct({1, 0, 0}, {0, 1, 0}) == QS_VECTOR3(0, 0, 1));
  // (2*6 - 3*5, 3*4 - 1*6, 1*5 - 2*4) = (-3, 6, -3). The dot product is 4 + 10 + 18 = 32.
  EXPECT_TRUE(QS_VECTOR3::qCrossProduct({1, 2, 3}, {4, 5, 6}) == QS_VECTOR3(-3, 6, -3));
  EXPECT_EQ(QS_VECTOR3::qDotProduct({1, 2, 3}, {4, 5, 6}), 32.0f);
  EXPECT_EQ(QS_VECTOR2::qDotProduct({1, 2}, {4, 5}), 14.0f);
  EXPECT_EQ(QS_VECTOR2(-2, 7).fMin(), -2.0f);
  EXPECT_EQ(QS_VECTOR3(4, -1, 9).fMin(), -1.0f);
  EXPECT_EQ(QS_VECTOR3(4, -1, 9).fMax(), 9.0f);

  const QS_VECTOR3 v(1, 2, 3);
  EXPECT_EQ(v[0], 1.0f);
  EXPECT_EQ(v[2], 3.0f);
  // Indexes outside 0..2, or 0..1 for QS_VECTOR2, return 0 instead of reading past the components.
  EXPECT_EQ(v[3], 0.0f);
  EXPECT_EQ(v[-1], 0.0f);
  EXPECT_EQ(QS_VECTOR2(1, 2)[1], 2.0f);
  EXPECT_EQ(QS_VECTOR2(1, 2)[2], 0.0f);
}

TEST(Vector, ArithmeticIsComponentWise) {
  QS_VECTOR2 v(1, 2);
  v += QS_VECTOR2(3, 4);
  v *= 2.0f;
  v -= 1.0f;
  // (1, 2) + (3, 4) = (4, 6), doubled gives (8, 12), and minus 1 each gives (7, 11). EXPECT_FALSE
  // with != is used because QS_VECTOR2's == compares only lengths.
  EXPECT_FALSE(v != QS_VECTOR2(7, 11));
  EXPECT_FALSE((QS_VECTOR2(8, 9) / QS_VECTOR2(2, 3)) != QS_VECTOR2(4, 3));
  EXPECT_FALSE(-QS_VECTOR2(1, -2) != QS_VECTOR2(-1, 2));
  // Assigning a number sets both components.
  v = 5.0f;
  EXPECT_FALSE(v != QS_VECTOR2(5.0f));
  QS_VECTOR3 w(1, 2, 3);
  // (1, 2, 3) times 2, plus 1, gives (3, 5, 7).
  w = w * QS_VECTOR3(2, 2, 2) + 1.0f;
  EXPECT_TRUE(w == QS_VECTOR3(3, 5, 7));
  w /= 2.0f;
  EXPECT_TRUE(w == QS_VECTOR3(1.5f, 2.5f, 3.5f));
}

TEST(TextForms, WriteWithThreeDecimalsOrDigits) {
  EXPECT_STREQ(QS_VECTOR2(1.5f, 2).c_str(), "1.500 2.000");
  EXPECT_STREQ(QS_VECTOR3(-1.25f, 0, 3).c_str(), "-1.250 0.000 3.000");
  // Points write integers with at least three digits, zero-padded after the sign; longer numbers
  // are written whole.
  EXPECT_STREQ(QS_POINT(5, 768).c_str(), "005 768");
  EXPECT_STREQ(QS_POINT(-5, 0).c_str(), "-005 000");
  EXPECT_STREQ(QS_POINT(12345, -1).c_str(), "12345 -001");
  // One static buffer per type, overwritten by the next call.
  const char* first = QS_POINT(1, 2).c_str();
  // The second call returns the same pointer and overwrites the text the first pointer sees, so a
  // result must be copied before calling c_str again on the same type.
  EXPECT_EQ(first, QS_POINT(3, 4).c_str());
  EXPECT_STREQ(first, "003 004");
  // Extreme values fit the buffer whole.
  const std::string big = QS_VECTOR2(-sfMAX, sfMAX).c_str();
  // The negative half is one character longer because of its sign, so the blank sits exactly at
  // half the total length. The end still shows all three decimals.
  EXPECT_EQ(big.find(' '), big.size() / 2);
  EXPECT_EQ(big.substr(big.size() - 4), ".000");
}

TEST(TextForms, ReadTokensAtEverySingleBlank) {
  struct Case {
    const char* text;
    bool read;
    float x, y;
  };
  // Text is split into tokens at every single blank, and each token is read as a number prefix:
  // "abc" reads as 0 and "2.5x" as 2.5. Fewer than two tokens return false and leave the vector
  // unchanged.
  const Case cases[] = {
      {"1.5  2", true, 1.5f, 0.0f},  // two blanks: an empty token, read as 0
      {"7", false, 9.0f, 9.0f},      // too few tokens: unchanged
      {"7 ", false, 9.0f, 9.0f},     // a trailing blank adds no token
      {"", false, 9.0f, 9.0f},
      {"3 4 99", true, 3.0f, 4.0f},  // extra tokens ignored
      {"abc 2.5x", true, 0.0f, 2.5f},
      {"-1e2 .25", true, -100.0f, 0.25f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    QS_VECTOR2 v(9, 9);
    EXPECT_EQ(v.by_str(c.text), c.read);
    EXPECT_EQ(v.x, c.x);
    EXPECT_EQ(v.y, c.y);
  }
  QS_VECTOR2 v(9, 9);
  // A null text returns false and changes nothing.
  EXPECT_FALSE(v.by_str(static_cast<const char*>(nullptr)));
  EXPECT_EQ(v.x, 9.0f);

  QS_VECTOR3 w(9, 9, 9);
  // QS_VECTOR3 needs three tokens; with two, it leaves all components as they were.
  EXPECT_FALSE(w.by_str("1 2"));
  EXPECT_TRUE(w == QS_VECTOR3(9, 9, 9));
  EXPECT_TRUE(w.by_str(std::string("1 2 3")));
  EXPECT_TRUE(w == QS_VECTOR3(1, 2, 3));
  // What c_str writes, by_str reads back.
  QS_VECTOR3 back;
  // The three-decimal text form reads back to the same values, since these have exact short
  // decimals.
  EXPECT_TRUE(back.by_str(QS_VECTOR3(-4.5f, 0.125f, 1000).c_str()));
  EXPECT_TRUE(back == QS_VECTOR3(-4.5f, 0.125f, 1000));
}

TEST(Point, ReadsIntegersAndKeepsValueOnShortText) {
  struct Case {
    const char* text;
    bool read;
    int32_t x, y;
  };
  // Blanks split tokens the same way: "  8" gives two empty tokens, read as 0 and 0, before the 8.
  // "3.9" reads as 3, and values past the int32 range clamp to its ends.
  const Case cases[] = {
      {"1024 768", true, 1024, 768},  {"5", false, 9, 9},       {"-005 000", true, -5, 0},
      {"3.9 x", true, 3, 0},          {"  8", true, 0, 0},      {"99999999999 -99999999999", true, INT32_MAX, INT32_MIN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    QS_POINT p(9, 9);
    EXPECT_EQ(p.by_str(c.text), c.read);
    EXPECT_EQ(p.x, c.x);
    EXPECT_EQ(p.y, c.y);
  }
}

TEST(Point, IntegerArithmeticTruncatesAndSurvivesZeroDivisors) {
  QS_POINT p(7, -7);
  // Division truncates toward zero: 7 / 2 = 3 and -7 / 2 = -3.
  EXPECT_EQ((p / 2).x, 3);
  EXPECT_EQ((p / 2).y, -3);
  const QS_POINT q = p / QS_POINT(0, 2);
  // A zero divisor component gives 0 in that component, while the other divides normally.
  EXPECT_EQ(q.x, 0);
  EXPECT_EQ(q.y, -3);
  EXPECT_EQ((p / 0).x, 0);
  // INT32_MIN / -1 overflows in plain int arithmetic; here it gives INT32_MAX.
  EXPECT_EQ((QS_POINT(INT32_MIN, 1) / -1).x, INT32_MAX);
  p += QS_POINT(1, 1);
  p *= 3;
  // (7, -7) + (1, 1) = (8, -6), and times 3 gives (24, -18).
  EXPECT_EQ(p.x, 24);
  EXPECT_EQ(p.y, -18);
  p = 4;
  EXPECT_EQ(p.x, 4);
  EXPECT_EQ(p.y, 4);
  p.fSetZero();
  // After fSetZero, subtracting (2, 3) gives (-2, -3).
  EXPECT_EQ((p - QS_POINT(2, 3)).y, -3);
}

}  // namespace
}  // namespace QEL
