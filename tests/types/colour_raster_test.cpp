// Colours (packed and float, with the rounding of the conversions) and raster operations.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "framework/types/QS_COLOR.h"
#include "framework/types/QS_COLORf.h"
#include "framework/types/QS_CONSTANTS.h"
#include "framework/types/QS_RASTER.h"
#include "framework/types/QS_VECTOR3.h"

namespace QEL {
namespace {

unsigned long Packed(const QS_COLORf& c) { return static_cast<unsigned long>(c); }

TEST(ColorF, ConvertsToPackedWithClampAndRounding) {
  // Red 1.2 clamps to 0xFF, green -0.1 clamps to 0, blue 0.5 gives 127.5 rounded up to 0x80, and
  // alpha 1.0 gives 0xFF, so the packed order is alpha, red, green, blue.
  EXPECT_EQ(Packed(QS_COLORf(1.2f, -0.1f, 0.5f, 1.0f)), 0xFFFF0080ul);
  struct Case {
    float c;
    unsigned long byte;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // Each byte is the channel times 255, rounded half up and clamped: 0.002 gives 0.51 and so 1,
  // 0.0019 gives 0.48 and so 0, and 0.25 gives 63.75 and so 64. Infinities clamp to the ends and
  // NaN gives 0.
  const Case cases[] = {{0.5f, 128}, {0.999f, 255}, {1.0f, 255}, {0.0f, 0},    {0.0019f, 0},
                        {0.002f, 1}, {-inf, 0},     {inf, 255},  {nan, 0},     {0.25f, 64}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.c);
    EXPECT_EQ(Packed(QS_COLORf(0, 0, c.c, 0)), c.byte);
    // The same value placed in alpha must appear 24 bits up, in the top byte.
    EXPECT_EQ(Packed(QS_COLORf(0, 0, 0, c.c)), c.byte << 24);
  }
}

TEST(ColorF, ReadsPackedBytesAndRoundTripsEveryByte) {
  const QS_COLORf c(0x80FF0000u);
  EXPECT_EQ(c.r, 1.0f);
  EXPECT_EQ(c.g, 0.0f);
  EXPECT_EQ(c.b, 0.0f);
  // Reading divides each byte by 255, so alpha 0x80 becomes 128/255.
  EXPECT_EQ(c.a, 0.50196081f);
  for (uint32_t byte = 0; byte < 256; ++byte) {
    // Each channel gets a different byte pattern, and byte XOR 0x5A also runs through all 256
    // values, so the loop proves that byte to float to byte is exact for every byte in every
    // channel.
    const uint32_t argb = byte << 24 | (255 - byte) << 16 | byte << 8 | (byte ^ 0x5A);
    EXPECT_EQ(Packed(QS_COLORf(argb)), argb) << byte;
  }
}

// Components may leave 0..1 freely: 1.6 and 2.0 survive the sum and halve back exactly. Clamping
// happens only when packing.
TEST(ColorF, ArithmeticDoesNotClamp) {
  QS_COLORf c(0.8f, 0.5f, 0.25f, 1.0f);
  c += QS_COLORf(0.8f, 0.5f, 0.25f, 1.0f);
  EXPECT_EQ(c, QS_COLORf(1.6f, 1.0f, 0.5f, 2.0f));
  c *= 0.5f;
  EXPECT_EQ(c, QS_COLORf(0.8f, 0.5f, 0.25f, 1.0f));
  EXPECT_EQ(c - QS_COLORf(1, 1, 1, 1), QS_COLORf(0.8f - 1, -0.5f, -0.75f, 0));
  EXPECT_EQ(c * QS_COLORf(2, 0, 1, 1), QS_COLORf(1.6f, 0, 0.25f, 1));
  EXPECT_EQ(c / 0.5f, QS_COLORf(1.6f, 1.0f, 0.5f, 2.0f));
  EXPECT_NE(c, QS_COLORf(0.8f, 0.5f, 0.25f, 0.999f));
  EXPECT_EQ(QS_COLORf(), QS_COLORf(0, 0, 0, 0));
}

TEST(Color, PackedLayoutAndByteArithmetic) {
  const QS_COLOR c(0x12, 0x34, 0x56, 0x78);  // alpha, red, green, blue
  EXPECT_EQ(static_cast<unsigned long>(c), 0x12345678ul);
  unsigned char bytes[4];
  // Copying the raw bytes shows the order in memory: blue has the lowest address and alpha the
  // highest.
  std::memcpy(bytes, &c, sizeof(bytes));
  EXPECT_EQ(bytes[0], 0x78);  // blue first in memory
  EXPECT_EQ(bytes[3], 0x12);
  EXPECT_EQ(static_cast<unsigned long>(QS_COLOR()), 0ul);

  struct Case {
    QS_COLOR result;
    unsigned long expected;
  };
  // Each operator works per byte with wraparound. 0xFF+0x01 and 0x80+0x80 both become 0x00 without
  // carrying into the next byte, 0x00-0x01 becomes 0xFF, 0x80*2 becomes 0x00, halving 0x03 gives
  // 0x01, and dividing by zero gives 0 in every byte.
  const Case cases[] = {
      {QS_COLOR(0xFF800102u) + QS_COLOR(0x01800201u), 0x00000303ul},  // each byte wraps alone
      {QS_COLOR(0x00000100u) - QS_COLOR(0x01010001u), 0xFFFF01FFul},
      {QS_COLOR(0x80402010u) * uint8_t{2}, 0x00804020ul},
      {QS_COLOR(0xFF7F0302u) / uint8_t{2}, 0x7F3F0101ul},
      {QS_COLOR(0xFFFFFFFFu) / uint8_t{0}, 0ul},
  };
  for (const Case& k : cases) EXPECT_EQ(static_cast<unsigned long>(k.result), k.expected);
  QS_COLOR d;
  d = 0xFF000000u;
  EXPECT_EQ(static_cast<unsigned long>(d), 0xFF000000ul);
}

// The fixture owns four vertices and six indexes in vectors and builds the raster over their data,
// so the raster's operations must show up directly in _vVertices.
class RasterTest : public testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 4; ++i) {
      QS_VERTEX3& v = _vVertices[static_cast<size_t>(i)];
      v.fSetPos(static_cast<float>(i), static_cast<float>(10 + i), static_cast<float>(20 + i));
      v.nx = static_cast<float>(i);
      // The colours differ only in the low byte, 0x01020300 to 0x01020303, so each vertex keeps a
      // distinct colour.
      v.fSetColor(0x01020300u + static_cast<uint32_t>(i));
      v.fSetTexels(0.25f * static_cast<float>(i), 1.0f);
    }
    // The raster is given pointers into both vectors, and the tests compare its elements with
    // &_vVertices[i]. Indexes 0,1,2 and 2,1,3 describe two triangles that share vertices 1 and 2.
    _raster = QS_RASTER(_vVertices.data(), 4, _vIndexes.data(), 6);
  }
  std::vector<QS_VERTEX3> _vVertices = std::vector<QS_VERTEX3>(4);
  std::vector<uint16_t> _vIndexes = {0, 1, 2, 2, 1, 3};
  QS_RASTER _raster;
};

TEST_F(RasterTest, SetColorChangesEveryColourAndNothingElse) {
  // A copy taken before the call lets each vertex be compared afterwards with only its colour put
  // back.
  const std::vector<QS_VERTEX3> before = _vVertices;
  _raster.fSetColor(0xFFAABBCCu);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(static_cast<unsigned long>(_vVertices[i].color), 0xFFAABBCCul);
    QS_VERTEX3 restored = _vVertices[i];
    restored.color = before[i].color;
    // Comparing the whole vertex byte by byte, after restoring the colour, proves that fSetColor
    // wrote nothing but the colour field.
    EXPECT_EQ(std::memcmp(&restored, &before[i], sizeof(QS_VERTEX3)), 0) << i;
  }
  EXPECT_EQ(static_cast<unsigned long>(_raster.fGetColor()), 0xFFAABBCCul);
}

TEST_F(RasterTest, IndexingAndCounts) {
  EXPECT_EQ(_raster.fGetAmount(), 4);
  EXPECT_EQ(_raster.fGetIndexAmount(), 6);
  EXPECT_EQ(_raster[0], &_vVertices[0]);
  EXPECT_EQ(_raster[3], &_vVertices[3]);
  // Indexes past the end and negative ones both give nullptr rather than reading outside the
  // vertex array.
  EXPECT_EQ(_raster[4], nullptr);
  EXPECT_EQ(_raster[-1], nullptr);

  QS_RASTER empty;
  EXPECT_EQ(empty[0], nullptr);
  // On an empty raster, colouring and moving do nothing, and fGetColor falls back to 0.
  empty.fSetColor(0xFFFFFFFFu);
  empty.fMove(1, 1, 1);
  EXPECT_EQ(static_cast<unsigned long>(empty.fGetColor()), 0ul);
  empty.fSetData(nullptr, 3);  // a count without vertices is still empty
  EXPECT_EQ(empty[0], nullptr);
  // The index count is kept on its own, even when there are no vertices.
  empty.fSetIndexes(_vIndexes.data(), 2);
  EXPECT_EQ(empty.fGetIndexAmount(), 2);
}

TEST_F(RasterTest, MoveScaleAndRotatePositions) {
  _raster.fMove(1, 2, 3);
  EXPECT_EQ(_vVertices[1].x, 2.0f);
  EXPECT_EQ(_vVertices[1].y, 13.0f);
  EXPECT_EQ(_vVertices[1].z, 24.0f);
  // The arguments are the centre (2, 12, 0), then the factors (3, 0.5, 1). Vertex 1 already sits
  // at x = 2, the centre, so its x does not change.
  _raster.fScale(2, 12, 0, 3, 0.5f, 1);  // about (2, 12, 0)
  EXPECT_EQ(_vVertices[1].x, 2.0f);
  EXPECT_EQ(_vVertices[3].x, 8.0f);  // 2 + (4 - 2) * 3
  EXPECT_EQ(_vVertices[3].y, 13.5f);  // 12 + (15 - 12) * 0.5

  struct Case {
    float ax, ay, az;
    QS_VECTOR3 out;
  };
  // Each case turns the point (1, 0, 0), and the raster applies z before x. In the third case z
  // takes it to (0, 1, 0) and x then to (0, 0, -1); in the fourth, z gives (0, 1, 0), which y
  // leaves where it is.
  const Case cases[] = {
      {0, 0, sfPI2, {0, 1, 0}},
      {0, sfPI2, 0, {0, 0, 1}},
      {sfPI2, 0, sfPI2, {0, 0, -1}},  // z turns first, then x
      {0, sfPI2, sfPI2, {0, 1, 0}},
  };
  for (const Case& c : cases) {
    QS_VERTEX3 v;
    v.fSetPos(1, 0, 0);
    // A one-vertex raster with no indexes is enough for fRotate.
    QS_RASTER one(&v, 1, nullptr, 0);
    one.fRotate(c.ax, c.ay, c.az);
    EXPECT_NEAR(v.x, c.out.x, 1e-6f);
    EXPECT_NEAR(v.y, c.out.y, 1e-6f);
    EXPECT_NEAR(v.z, c.out.z, 1e-6f);
  }
}

TEST_F(RasterTest, TexelOperationsWorkAboutTheirCentre) {
  _raster.fShiftTexels(0.5f, -0.5f);
  // Shifting adds to both texel coordinates: vertex 1's (0.25, 1.0) becomes (0.75, 0.5).
  EXPECT_EQ(_vVertices[1].u, 0.75f);
  EXPECT_EQ(_vVertices[1].v, 0.5f);
  // The centre is (0.5, 0.5) and the factors are (2, 4). Vertex 1's u of 0.75 becomes 0.5 + 0.25 *
  // 2 = 1.0, and every v is already 0.5 after the shift, so v stays 0.5.
  _raster.fScaleTexels(0.5f, 0.5f, 2, 4);
  EXPECT_EQ(_vVertices[0].u, 0.5f);  // the centre stays
  EXPECT_EQ(_vVertices[1].u, 1.0f);
  EXPECT_EQ(_vVertices[1].v, 0.5f);
  _raster.fRotateTexels(sfPI2, 0.5f, 0.5f);
  EXPECT_NEAR(_vVertices[1].u, 0.5f, 1e-6f);  // (1, 0.5) turns to (0.5, 1)
  EXPECT_NEAR(_vVertices[1].v, 1.0f, 1e-6f);
  EXPECT_EQ(_vVertices[1].x, 1.0f);  // positions untouched
}

}  // namespace
}  // namespace QEL
