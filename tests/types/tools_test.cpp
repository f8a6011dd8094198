// Text tools (splitting, replacing, hexadecimal) and math tools (interpolation, curves, rotation
// about a centre, the hit-test inverse transform and the damped oscillation).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "framework/types/QS_CONSTANTS.h"
#include "framework/types/QS_FALLBACK_LOG.h"
#include "framework/types/TOOLS_MATH.h"
#include "framework/types/TOOLS_STRINGS.h"

namespace QEL {
namespace {

using Pieces = std::vector<std::string>;
namespace STRINGS = TOOLS::STRINGS;
namespace MATH = TOOLS::MATH;

TEST(FallbackLog, CountsEveryNoteAndKeepsTheFirstNames) {
  QS_FALLBACK_LOG log;
  EXPECT_EQ(log._iCount, 0);
  EXPECT_TRUE(log._vNames.empty());
  Pieces noted;
  for (size_t i = 0; i < QS_FALLBACK_LOG::KEPT_NAMES + 3; ++i) {
    // The second name is empty, showing that empty names are counted and kept like any other.
    noted.push_back(i == 1 ? "" : "name" + std::to_string(i));
    log.fNote(noted.back());
    EXPECT_EQ(log._sLastName, noted.back());
  }
  EXPECT_EQ(log._iCount, static_cast<int>(noted.size()));
  // Past KEPT_NAMES the list stops growing, while the count and the last name keep following every
  // note.
  EXPECT_EQ(log._vNames, Pieces(noted.begin(), noted.begin() + QS_FALLBACK_LOG::KEPT_NAMES));
}

TEST(ParseString, SplitsAtEverySeparator) {
  struct Case {
    std::string text;
    char separator;
    bool drop;
    Pieces pieces;
  };
  // With drop the separator is removed; without it, each piece keeps its separator at its end. A
  // trailing separator adds no empty piece, but a doubled or leading one does, and empty text
  // gives no pieces.
  const Case cases[] = {
      {"a,,b,", ',', true, {"a", "", "b"}},
      {"a,,b,", ',', false, {"a,", ",", "b,"}},
      {"abc", ',', true, {"abc"}},
      {"abc", ',', false, {"abc"}},
      {"", ',', true, {}},
      {",", ',', true, {""}},
      {"data/fonts/big", '/', false, {"data/", "fonts/", "big"}},
      {" 1  2", ' ', true, {"", "1", "", "2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + (c.drop ? " drop" : " keep"));
    EXPECT_EQ(STRINGS::fParseString(c.text, c.separator, c.drop), c.pieces);
  }
  Pieces list = {"old"};
  // Given a list, the pieces are appended after what it already holds.
  STRINGS::fParseString("x y", ' ', true, &list);
  EXPECT_EQ(list, (Pieces{"old", "x", "y"}));
  // A null list is accepted; the call only has to return.
  STRINGS::fParseString("x y", ' ', true, nullptr);
}

TEST(StringTools, CountReplaceAndSlashes) {
  EXPECT_EQ(STRINGS::fGetSpaseCount("a b  c\t"), 3);
  EXPECT_EQ(STRINGS::fGetSpaseCount(""), 0);

  struct Case {
    std::string text, pattern, replacement, result;
  };
  // Searching goes on after each inserted replacement, so a replacement that contains the pattern
  // does not loop. With "ab" replaced by "x", "abab" becomes "xbxb", and an empty pattern changes
  // nothing.
  const Case cases[] = {
      {"a.b.c", ".", "::", "a::b::c"},
      {"a_b", "_", "", "ab"},
      {"aXa", "a", "aa", "aaXaa"},  // the replacement holds the pattern: still ends
      {"abab", "ab", "x", "xbxb"},  // only the first character of a match is replaced
      {"abc", "", "z", "abc"},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    STRINGS::fReplaceStrings(text, c.pattern, c.replacement);
    EXPECT_EQ(text, c.result) << c.text;
  }
  std::string path = "data\\fonts\\a.xml";
  // Every backslash becomes a forward slash.
  STRINGS::fReplaceSlash(path);
  EXPECT_EQ(path, "data/fonts/a.xml");
}

TEST(StringTools, StringToHexReadsLikeAHexStream) {
  struct Case {
    const char* text;
    uint32_t value;
  };
  // Leading blanks, an optional sign and an optional 0x or 0X prefix are skipped, and reading
  // stops at the first character that is not a hex digit. Values past 32 bits saturate at
  // 0xFFFFFFFF, "-1" wraps to 0xFFFFFFFF, and text with no digit after the prefix gives 0.
  const Case cases[] = {
      {"FF00FF00", 0xFF00FF00u}, {"0xff", 0xFFu},        {"  0X1a", 0x1Au},    {"\t7f", 0x7Fu},
      {"abcdefg", 0xABCDEFu},    {"ffffffff", 0xFFFFFFFFu}, {"1FFFFFFFF", 0xFFFFFFFFu},
      {"zz", 0u},                {"", 0u},             {"0x", 0u},           {"0xg", 0u},
      {"-1", 0xFFFFFFFFu},       {"+0x10", 0x10u},
  };
  for (const Case& c : cases) EXPECT_EQ(STRINGS::fStringToHex(c.text), c.value) << c.text;
  EXPECT_EQ(STRINGS::fStringToHex(std::string("80ffffff")), 0x80FFFFFFu);
  // A null pointer gives 0.
  EXPECT_EQ(STRINGS::fStringToHex(static_cast<const char*>(nullptr)), 0u);
}

TEST(MathTools, LerpEndsAreExact) {
  // The ends are returned exactly: at t = 0 the start comes back even when the end is NaN, where a
  // + (b - a) * t would give NaN.
  EXPECT_EQ(MATH::fLerp(0.1f, 0.7f, 1.0f), 0.7f);
  EXPECT_EQ(MATH::fLerp(1.0f, NAN, 0.0f), 1.0f);
  EXPECT_EQ(MATH::fLerp(2.0f, 6.0f, 0.25f), 3.0f);
  // t is not clamped: 2 + (6 - 2) * 1.5 = 8.
  EXPECT_EQ(MATH::fLerp(2.0f, 6.0f, 1.5f), 8.0f);
}

TEST(MathTools, LerpOfTransformsTouchesOnlyDifferingNumbers) {
  QS_TRANSFORM3 from, to, parent;
  from.fSetPos(0, 10, 5);
  to.fSetPos(100, 10, 5);
  from.fSetRotation(0.0f);
  to.fSetRotation(1.0f);
  QS_TRANSFORM3 out;
  out.fSetScale(5, 5, 5);  // from and to share scale 1: out keeps 5
  out.fSetPos(-1, -1, -1);
  out.fSetParent(&parent);
  // Only numbers that differ between from and to are written. x becomes 0 + 100 * 0.25 = 25 and
  // the z rotation 0.25, while y, which is 10 in both, keeps out's -1, and the scale keeps 5.
  MATH::fLerp(out, from, to, 0.25f);
  EXPECT_EQ(out._vPos.x, 25.0f);
  EXPECT_EQ(out._vPos.y, -1.0f);
  EXPECT_EQ(out._vScale.x, 5.0f);
  EXPECT_EQ(out._vRotation.z, 0.25f);
  EXPECT_EQ(out._pParent, &parent);

  MATH::fLerp(out, from, to, 0.0f);  // t <= 0 copies all twelve numbers of from
  EXPECT_TRUE(out == from);
  EXPECT_EQ(out._vScale.x, 1.0f);
  out.fSetHot(3, 3, 3);
  // For t at or past 1 all of to is copied, so out's hot point of 3 is replaced by to's 0. The
  // parent pointer is never touched.
  MATH::fLerp(out, from, to, 2.0f);
  EXPECT_TRUE(out == to);
  EXPECT_EQ(out._vHot.x, 0.0f);
  EXPECT_EQ(out._pParent, &parent);
}

TEST(MathTools, BezierCurves) {
  // The quadratic weights at 0.5 are 0.25, 0.5 and 0.25, giving 0 + 5 + 5 = 10. The ends return
  // the first and last points exactly.
  EXPECT_EQ(MATH::fQuadBezier(0.0f, 10.0f, 20.0f, 0.5f), 10.0f);
  EXPECT_EQ(MATH::fQuadBezier(0.3f, 10.0f, 0.7f, 0.0f), 0.3f);
  EXPECT_EQ(MATH::fQuadBezier(0.3f, 10.0f, 0.7f, 1.0f), 0.7f);
  // Only the middle term counts: 2 * 0.75 * 0.25 * 8 = 3.
  EXPECT_FLOAT_EQ(MATH::fQuadBezier(0.0f, 8.0f, 0.0f, 0.25f), 3.0f);
  const QS_VECTOR2 q = MATH::fQuadBezier(QS_VECTOR2(0, 0), QS_VECTOR2(10, 20), QS_VECTOR2(20, 0), 0.5f);
  EXPECT_FLOAT_EQ(q.x, 10.0f);
  EXPECT_FLOAT_EQ(q.y, 10.0f);

  const std::vector<QS_VECTOR3> p = {{0, 0, 0}, {0, 1, 2}, {1, 1, 4}, {1, 0, 8}};
  // The cubic weights at 0.5 are 1/8, 3/8, 3/8 and 1/8. For z that gives 0 + 0.75 + 1.5 + 1 =
  // 3.25.
  const QS_VECTOR3 cube = MATH::fCubeBezier(p[0], p[1], p[2], p[3], 0.5f);
  EXPECT_FLOAT_EQ(cube.x, 0.5f);
  EXPECT_FLOAT_EQ(cube.y, 0.75f);
  EXPECT_FLOAT_EQ(cube.z, 3.25f);
  // The general curve agrees with the quadratic and cubic ones.
  for (float t : {0.0f, 0.1f, 0.5f, 0.9f, 1.0f}) {
    SCOPED_TRACE(t);
    const QS_VECTOR3 four = MATH::fBezier(p, t);
    const QS_VECTOR3 c = MATH::fCubeBezier(p[0], p[1], p[2], p[3], t);
    EXPECT_NEAR(four.x, c.x, 1e-5f);
    EXPECT_NEAR(four.z, c.z, 1e-5f);
    const QS_VECTOR3 three = MATH::fBezier({p[0], p[1], p[2]}, t);
    const QS_VECTOR3 quad = MATH::fQuadBezier(p[0], p[1], p[2], t);
    EXPECT_NEAR(three.y, quad.y, 1e-5f);
    EXPECT_NEAR(three.z, quad.z, 1e-5f);
  }
  // At t = 1 the general curve returns the last point exactly. A single point is returned as it
  // is, and no points give the zero vector.
  EXPECT_TRUE(MATH::fBezier(p, 1.0f) == p[3]);
  EXPECT_TRUE(MATH::fBezier({{7, 8, 9}}, 0.5f) == QS_VECTOR3(7, 8, 9));
  EXPECT_TRUE(MATH::fBezier({}, 0.5f) == QS_VECTOR3());
}

TEST(MathTools, RelativeRotateUsesTheInputPoint) {
  float x = 110, y = 100;
  // (110, 100) is 10 to the right of the centre (100, 100); a quarter turn takes it 10 below, to
  // (100, 110).
  MATH::fRelativeRotate(100, 100, x, y, sfPI2);
  EXPECT_NEAR(x, 100.0f, 1e-4f);
  EXPECT_NEAR(y, 110.0f, 1e-4f);
  x = 0.1f;
  y = 0.2f;
  // A zero angle leaves the inputs bit for bit.
  MATH::fRelativeRotate(5, 5, x, y, 0.0f);
  EXPECT_EQ(x, 0.1f);
  EXPECT_EQ(y, 0.2f);

  struct Case {
    QS_POINT in;
    float angle;
    int32_t x, y;
  };
  // (10, 0) turned by pi/4 is about (7.07, 7.07), stored as 7; the negative case gives -7.
  const Case cases[] = {{{10, 0}, sfPI4, 7, 7}, {{-10, 0}, sfPI4, -7, -7}, {{3, 4}, 0.0f, 3, 4}};
  for (const Case& c : cases) {
    QS_POINT p = c.in;
    MATH::fRelativeRotate(0, 0, p, c.angle);
    EXPECT_EQ(p.x, c.x) << c.in.c_str();  // truncated toward zero
    EXPECT_EQ(p.y, c.y) << c.in.c_str();
  }
  // The first argument is the centre: (2, 1) lies 1 to the right of (1, 1), and a half turn puts
  // it 1 to the left, at (0, 1).
  const QS_VECTOR2 v = MATH::fRelativeRotate(QS_VECTOR2(1, 1), QS_VECTOR2(2, 1), sfPI);
  EXPECT_NEAR(v.x, 0.0f, 1e-6f);
  EXPECT_NEAR(v.y, 1.0f, 1e-6f);
}

TEST(MathTools, ToLocalTransform) {
  struct Case {
    float rotation, scale, x, y, lx, ly;
  };
  const Case cases[] = {
      {0.0f, 1.0f, 100, 100, 16, 16},
      {0.0f, 1.0f, 110, 95, 6, 21},    // (pos - x + hot): moving right lowers local x
      {sfPI2, 1.0f, 100, 110, 6, 16},  // turned back about the position first
      {sfPI2, 2.0f, 100, 110, 12, 32},
  };
  for (const Case& c : cases) {
    QS_TRANSFORM3 t;
    t.fSetPos(100, 100, 0);
    t.fSetHot(16, 16, 0);
    // The case with scale 2 doubles the whole result, so the unscaled (6, 16) becomes (12, 32).
    t.fSetScale(c.scale, c.scale, 1);
    t.fSetRotation(c.rotation);
    float x = c.x, y = c.y;
    // In the third case, (100, 110) is turned back a quarter about (100, 100) to (110, 100); then
    // 100 - 110 + 16 = 6 and 100 - 100 + 16 = 16.
    MATH::fToLocalTransform(x, y, t);
    EXPECT_NEAR(x, c.lx, 1e-4f);
    EXPECT_NEAR(y, c.ly, 1e-4f);
  }
}

TEST(MathTools, DecayIsADampedSine) {
  // At t = 0 the sine is 0, whatever the other arguments are.
  EXPECT_EQ(MATH::fDecay(0.0f, 3.0f, 2.0f, 1.0f), 0.0f);
  // At t = 0.25 with a second argument of 1, the sine reaches 1, so a last argument of 0 gives the
  // full 2. A last argument of 1 divides it by e^(pi/2); at 0.75 the sine is -1 and the divisor is
  // e^(3pi/2).
  EXPECT_NEAR(MATH::fDecay(0.25f, 1.0f, 2.0f, 0.0f), 2.0f, 1e-6f);
  EXPECT_NEAR(MATH::fDecay(0.25f, 1.0f, 2.0f, 1.0f), 2.0f / std::exp(sfPI2), 1e-6f);
  EXPECT_NEAR(MATH::fDecay(0.75f, 1.0f, 2.0f, 1.0f), -2.0f / std::exp(3 * sfPI2), 1e-6f);
  // A divisor below 0.001 (growing instead of dying away) gives 0, not a huge or infinite value.
  EXPECT_EQ(MATH::fDecay(1.0f, 0.25f, 1.0f, -2.0f), 0.0f);
}

}  // namespace
}  // namespace QEL
