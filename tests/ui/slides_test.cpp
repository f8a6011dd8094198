// The slide and fade helpers over fake time: values per step, the step that ends them, and
// durations of 0 and shorter than one step, which end at once.
#include <gtest/gtest.h>

#include <vector>

#include "framework/PRIMITIVES/QC_SPRITE.h"
#include "game/ui/FADE_IN_OUT_ROBOT.h"
#include "game/ui/SLIDE_ROBOT.h"

using QEL::QC_SPRITE;

namespace {

int sAlpha(const QC_SPRITE& sprite) { return static_cast<int>(sprite.fGetColor(0)._ulColor >> 24); }

TEST(SlideRobotTest, StepsReachTheTargetWithinTheDuration) {
  struct CASE {
    float from, to, duration, dt;
    std::vector<float> values;  // Update's result per step
    int inactiveAfter;          // steps until isActive() is false
  };
  const CASE cases[] = {
      {0, 100, 1.0f, 0.25f, {25, 50, 75, 100, 100, 100}, 6},
      {10, -10, 0.5f, 0.25f, {0, -10, -10, -10}, 4},
      {0, 100, 0.0f, 0.25f, {100, 100}, 1},   // no duration: at the target at once
      {0, 100, 0.1f, 0.25f, {100, 100}, 2},   // shorter than one step
      {5, 5, 0.5f, 0.25f, {5, 5, 5}, 4},      // equal ends: a pause of the duration
  };
  for (const CASE& c : cases) {
    SLIDE_ROBOT slide;
    EXPECT_FALSE(slide.isActive());
    slide.Start(c.from, c.to, c.duration);
    EXPECT_FLOAT_EQ(slide.Get(), c.from);
    int inactiveAt = 0;
    for (size_t i = 0; i < 8; ++i) {
      const float value = slide.Update(c.dt);
      if (i < c.values.size()) {
        EXPECT_FLOAT_EQ(value, c.values[i]) << "duration " << c.duration << " step " << i;
      }
      if (!slide.isActive() && inactiveAt == 0) inactiveAt = static_cast<int>(i) + 1;
    }
    EXPECT_EQ(inactiveAt, c.inactiveAfter) << "duration " << c.duration;
    EXPECT_FLOAT_EQ(slide.Get(), c.to);
  }
  SLIDE_ROBOT stopped;
  stopped.Start(0, 50, 1.0f);
  stopped.Update(0.25f);
  stopped.Stop();
  EXPECT_FALSE(stopped.isActive());
  EXPECT_FLOAT_EQ(stopped.Get(), 50);
  EXPECT_FLOAT_EQ(stopped.Update(0.25f), 50);
}

TEST(FadeRobotTest, AlphaFollowsTheFadeAndKeepsTheColour) {
  QC_SPRITE sprite(static_cast<QEL::QS_TEXTURE*>(nullptr));
  sprite.fSetColor(QEL::QS_COLOR(0x80123456u));
  FADE_IN_OUT_ROBOT fade;
  fade.Start(&sprite, 0.5f, true);
  EXPECT_EQ(sAlpha(sprite), 0);
  std::vector<int> alphas;
  for (int i = 0; i < 6; ++i) {
    fade.Update(0.1f);
    alphas.push_back(sAlpha(sprite));
  }
  EXPECT_EQ(alphas, (std::vector<int>{51, 102, 153, 204, 255, 255}));
  EXPECT_FALSE(fade.isActive());
  EXPECT_EQ(sprite.fGetColor(2)._ulColor & 0xFFFFFFu, 0x123456u);
  fade.Start(&sprite, 0.5f, false);
  EXPECT_EQ(sAlpha(sprite), 255);
  fade.Update(0.1f);
  EXPECT_EQ(sAlpha(sprite), 204);
  fade.Stop();
  EXPECT_EQ(sAlpha(sprite), 0);
}

// A fade no longer than one step, or of no duration, ends at its final alpha in its first step.
TEST(FadeRobotTest, ShortAndZeroDurationsEndAtOnce) {
  QC_SPRITE sprite(static_cast<QEL::QS_TEXTURE*>(nullptr));
  for (const float duration : {0.0f, 0.01f, 0.1f}) {
    for (const bool fadeIn : {true, false}) {
      FADE_IN_OUT_ROBOT fade;
      fade.Start(&sprite, duration, fadeIn);
      fade.Update(0.1f);
      EXPECT_FALSE(fade.isActive()) << duration;
      EXPECT_EQ(sAlpha(sprite), fadeIn ? 255 : 0) << duration;
    }
  }
  // Without a sprite it still ends.
  FADE_IN_OUT_ROBOT blind;
  blind.Start(nullptr, 0.2f, true);
  blind.Update(0.1f);
  blind.Update(0.1f);
  EXPECT_FALSE(blind.isActive());
}

}  // namespace
