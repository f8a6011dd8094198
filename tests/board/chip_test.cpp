// Tiles: pairing rules, placement and hit testing, removal start, and the value fader.
#include <gtest/gtest.h>

#include "game/board/MAHJONG_CHIP.h"
#include "game/board/PTR_ROBOT.h"

using QEL::QS_VECTOR2;

namespace {

// Every test starts and ends with the default tile geometry, because some tests change the shared
// offsets and sizes.
class ChipTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetChipGeometry(); }
  void TearDown() override { ResetChipGeometry(); }
};

// A new tile has no face (type -1), is free and not fixed, and takes its constructor position as
// its rest position. SetPos moves only the base position.
TEST_F(ChipTest, ConstructionState) {
  MAHJONG_CHIP chip(nullptr, QS_VECTOR2(10, 20), 2, true, false);
  EXPECT_EQ(chip.GetType(), -1);
  EXPECT_EQ(chip.GetLevel(), 2);
  EXPECT_TRUE(chip.GetIsBonus());
  EXPECT_FALSE(chip.GetIsSpecial());
  EXPECT_TRUE(chip.IsFree());
  EXPECT_FALSE(chip.GetIsFixed());
  EXPECT_EQ(chip._vRestPos.x, 10.0f);
  chip.SetPos(3.0f, 4.0f);
  EXPECT_EQ(chip._vBasePos.x, 3.0f);
  EXPECT_EQ(chip._vBasePos.y, 4.0f);
  EXPECT_EQ(chip._vRestPos.x, 10.0f) << "the rest position stays until removal begins";
}

// Every case is checked both ways, so pairing must be symmetric. Equal types pair, including -1
// and 99. In these cases unequal types pair only inside 34 to 37 or inside 38 to 41, and 42 does
// not pair with 38.
TEST_F(ChipTest, PairingRules) {
  const struct {
    int a;
    int b;
    bool pair;
  } cases[] = {
      {5, 5, true},   {5, 6, false},  {35, 36, true}, {34, 37, true},  {38, 41, true},   {39, 40, true},
      {35, 39, false}, {37, 38, false}, {33, 34, false}, {41, 41, true}, {-1, -1, true}, {99, 99, true},
      {42, 38, false},
  };
  for (const auto& c : cases) {
    MAHJONG_CHIP a(nullptr, QS_VECTOR2(0, 0), 0, false, false);
    MAHJONG_CHIP b(nullptr, QS_VECTOR2(48, 0), 0, false, false);
    a.SetType(c.a);
    b.SetType(c.b);
    EXPECT_EQ(a.IsPairFor(&b), c.pair) << c.a << " with " << c.b;
    EXPECT_EQ(b.IsPairFor(&a), c.pair) << c.b << " with " << c.a;
  }
}

// Type 34 counts as a season, 41 as a flower, and 33 as neither.
TEST_F(ChipTest, CrossedGroupPredicates) {
  MAHJONG_CHIP chip(nullptr, QS_VECTOR2(0, 0), 0, false, false);
  chip.SetType(34);
  EXPECT_TRUE(chip.IsSeason());
  EXPECT_FALSE(chip.IsFlower());
  chip.SetType(41);
  EXPECT_TRUE(chip.IsFlower());
  EXPECT_FALSE(chip.IsSeason());
  chip.SetType(33);
  EXPECT_FALSE(chip.IsFlower() || chip.IsSeason());
}

// Equality compares place and level, not identity. `same` equals `a`, yet neither it nor `a`
// itself can be a partner, while the same face one level up can. nullptr is never a partner.
TEST_F(ChipTest, NeverPairsWithItselfOrTheSamePlace) {
  MAHJONG_CHIP a(nullptr, QS_VECTOR2(100, 100), 1, false, false);
  MAHJONG_CHIP same(nullptr, QS_VECTOR2(100, 100), 1, false, false);
  MAHJONG_CHIP above(nullptr, QS_VECTOR2(100, 100), 2, false, false);
  a.SetType(3);
  same.SetType(3);
  above.SetType(3);
  EXPECT_FALSE(a.IsPairFor(&a));
  EXPECT_TRUE(a == same);
  EXPECT_FALSE(a.IsPairFor(&same));
  EXPECT_TRUE(a.IsPairFor(&above));
  EXPECT_FALSE(a.IsPairFor(nullptr));
}

// Level 2 shifts the body by two layer offsets (100 + 2 * 4 = 108, 200 - 2 * 5 = 190) and the face
// by one layer more (112, 185).
TEST_F(ChipTest, PlacementAndHitRectangleFollowTheLayerOffset) {
  chip_offset_x = 4;
  chip_offset_y = 5;
  MAHJONG_CHIP chip(nullptr, QS_VECTOR2(100, 200), 2, false, false);
  EXPECT_EQ(chip.fGetBodyPos().x, 108.0f);
  EXPECT_EQ(chip.fGetBodyPos().y, 190.0f);
  EXPECT_EQ(chip.fGetFacePos().x, 112.0f);
  EXPECT_EQ(chip.fGetFacePos().y, 185.0f);
  // Body rectangle: left 108 - 24 = 84 to 132, top 190 - 32 = 158 to 222, edges included.
  const struct {
    int x;
    int y;
    bool on;
  } points[] = {{84, 158, true}, {132, 222, true}, {84, 222, true}, {108, 190, true},
                {83, 190, false}, {133, 190, false}, {108, 157, false}, {108, 223, false}};
  for (const auto& p : points) EXPECT_EQ(chip.fIsPointOnChip(p.x, p.y), p.on) << p.x << "," << p.y;
}

// The halves are truncated (47 / 2 = 23, 63 / 2 = 31), so the rectangle starts at (77, 69). Its
// far edge is the start plus the full size, 124 and 132, so 125 is outside.
TEST_F(ChipTest, OddTileSizeUsesIntegerHalves) {
  layout_chip_width = 47;
  layout_chip_height = 63;
  MAHJONG_CHIP chip(nullptr, QS_VECTOR2(100, 100), 0, false, false);
  EXPECT_TRUE(chip.fIsPointOnChip(77, 69));   // 100 - 23, 100 - 31
  EXPECT_TRUE(chip.fIsPointOnChip(124, 132));  // + 47, + 63
  EXPECT_FALSE(chip.fIsPointOnChip(125, 100));
}

// StartKillTile marks the tile killed and not free, and copies the current base position (30, 40)
// into the rest position. A second call changes neither the kill time nor that rest position.
TEST_F(ChipTest, RemovalStartsOnce) {
  MAHJONG_CHIP chip(nullptr, QS_VECTOR2(10, 10), 0, false, false);
  chip.SetPos(30.0f, 40.0f);
  chip.StartKillTile();
  EXPECT_TRUE(chip.GetIsKilled());
  EXPECT_FALSE(chip.IsFree());
  EXPECT_EQ(chip._vRestPos.x, 30.0f);
  chip._fKillTime = 0.5f;
  chip.SetPos(70.0f, 80.0f);
  chip.StartKillTile();
  EXPECT_EQ(chip._fKillTime, 0.5f) << "a second start restarts nothing";
  EXPECT_EQ(chip._vRestPos.x, 30.0f);
}

// 200 over 0.5 s in steps of 0.1 s adds 40 per step. The robot stays active on the step that
// reaches the target and stops on the next one; later updates leave the value alone.
TEST(PtrRobotTest, FadesInFiveStepsAndStops) {
  int value = 0;
  PTR_ROBOT<int> robot;
  robot.Start(&value, 200, 0.5f);
  const int expected[] = {40, 80, 120, 160, 200};
  for (int step : expected) {
    robot.Update(0.1f);
    EXPECT_EQ(value, step);
    EXPECT_TRUE(robot.IsActive());
  }
  robot.Update(0.1f);
  EXPECT_FALSE(robot.IsActive());
  EXPECT_EQ(value, 200);
  robot.Update(0.1f);
  EXPECT_EQ(value, 200);
}

// A zero duration, or a step longer than the duration, jumps to the target on the first update and
// ends the robot.
TEST(PtrRobotTest, LongStepOrZeroDurationFinishesAtOnce) {
  float value = 1.0f;
  PTR_ROBOT<float> robot;
  robot.Start(&value, 0.0f, 0.0f);
  robot.Update(0.008f);
  EXPECT_FALSE(robot.IsActive());
  EXPECT_EQ(value, 0.0f);

  int alpha = 255;
  PTR_ROBOT<int> fade;
  fade.Start(&alpha, 0, 0.25f);
  fade.Update(0.3f);
  EXPECT_EQ(alpha, 0);
  EXPECT_FALSE(fade.IsActive());
}

// Update and Stop on a robot that was never started change nothing. Started from 10 to 110 over 1
// s, a quarter second gives 10 + 100 * 0.25 = 35, and Stop jumps to 110.
TEST(PtrRobotTest, StopJumpsToTheTargetAndIdleRobotDoesNothing) {
  int value = 10;
  PTR_ROBOT<int> robot;
  robot.Update(0.1f);
  robot.Stop();
  EXPECT_EQ(value, 10);
  robot.Start(&value, 110, 1.0f);
  robot.Update(0.25f);
  EXPECT_EQ(value, 35);
  robot.Stop();
  EXPECT_EQ(value, 110);
}

}  // namespace
