// LEVEL_PANELS: task value texts, the start panel's task lines, the end panel's star wobble order,
// where Next on the end panel leads, and when the start comics' speech text is drawn.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game/board/MAHJONG_LAYOUT.h"
#include "game/shell/LEVEL_PANELS.h"

namespace {

// The task kinds come from the layout's own constants, so these checks use the same codes the
// panels receive.
constexpr int kTime = MAHJONG_LAYOUT::TASK_TIME;
constexpr int kMoves = MAHJONG_LAYOUT::TASK_MOVES;
constexpr int kMoney = MAHJONG_LAYOUT::TASK_MONEY;

TEST(LevelPanels, TaskValueTexts) {
  // A time value is seconds shown as two-digit minutes and seconds: 150 is 2 min 30 s, so "02:30".
  // The minutes are not capped at two digits, so 6000 s gives "100:00". Moves and money print the
  // plain number.
  EXPECT_EQ(LEVEL_PANELS::sTaskValueText(kTime, 150), L"02:30");
  EXPECT_EQ(LEVEL_PANELS::sTaskValueText(kTime, 5), L"00:05");
  EXPECT_EQ(LEVEL_PANELS::sTaskValueText(kTime, 600), L"10:00");
  EXPECT_EQ(LEVEL_PANELS::sTaskValueText(kTime, 6000), L"100:00");
  EXPECT_EQ(LEVEL_PANELS::sTaskValueText(kMoves, 150), L"150");
  EXPECT_EQ(LEVEL_PANELS::sTaskValueText(kMoney, 5), L"5");
}

TEST(LevelPanels, StartPanelTaskLines) {
  using TASKS = std::map<std::wstring, int>;
  // Each (kind, value) pair becomes one text-to-kind entry. Because the result is a map keyed by
  // text, two tasks with equal texts collapse into one line. Here "100" keeps only the money kind.
  EXPECT_EQ(LEVEL_PANELS::sStartTasks(kMoney, 2500, kTime, 150), (TASKS{{L"2500", kMoney}, {L"02:30", kTime}}));
  EXPECT_EQ(LEVEL_PANELS::sStartTasks(kMoney, 100, kMoves, 100), (TASKS{{L"100", kMoney}})) << "one line per text";
  // A value of 0 drops that task's line even though its kind is money, and TASK_NONE gives no line
  // at all.
  EXPECT_EQ(LEVEL_PANELS::sStartTasks(kMoney, 0, kMoves, 40), (TASKS{{L"40", kMoves}}));
  EXPECT_TRUE(LEVEL_PANELS::sStartTasks(MAHJONG_LAYOUT::TASK_NONE, 0, MAHJONG_LAYOUT::TASK_NONE, 0).empty());
}

TEST(LevelPanels, StarWobbleOrder) {
  struct CASE {
    bool task1, task2;
    int afterFirst, afterSecond;
  };
  // Each case gives the two task flags, then the star expected after star 1 and after star 2.
  // Tracing: task 2 alone makes star 1 jump straight to 3. Star 3 always leads to 0.
  const CASE cases[] = {{false, false, 0, 0}, {true, false, 2, 0}, {false, true, 3, 3}, {true, true, 2, 3}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.task1 << c.task2);
    EXPECT_EQ(LEVEL_PANELS::sNextStar(1, c.task1, c.task2), c.afterFirst);
    EXPECT_EQ(LEVEL_PANELS::sNextStar(2, c.task1, c.task2), c.afterSecond);
    EXPECT_EQ(LEVEL_PANELS::sNextStar(3, c.task1, c.task2), 0);
  }
}

TEST(LevelPanels, WhereTheEndPanelLeads) {
  // The last level of pack 6 leads to the end comics unless the third argument is true. Level 20
  // of any other pack leads to the pack list, and any lower level leads to the pack's levels.
  EXPECT_EQ(LEVEL_PANELS::sAfterLevelEnd(6, 20, false), LEVEL_PANELS::TO_END_COMICS);
  EXPECT_EQ(LEVEL_PANELS::sAfterLevelEnd(6, 20, true), LEVEL_PANELS::TO_PACKS);
  EXPECT_EQ(LEVEL_PANELS::sAfterLevelEnd(1, 20, false), LEVEL_PANELS::TO_PACKS);
  EXPECT_EQ(LEVEL_PANELS::sAfterLevelEnd(6, 19, false), LEVEL_PANELS::TO_PACK_LEVELS);
  EXPECT_EQ(LEVEL_PANELS::sAfterLevelEnd(1, 1, true), LEVEL_PANELS::TO_PACK_LEVELS);
}

TEST(LevelPanels, ComicText) {
  // Text is drawn only when it is non-empty and does not start with a space.
  EXPECT_TRUE(LEVEL_PANELS::sComicTextShown(L"Hello %s!"));
  EXPECT_FALSE(LEVEL_PANELS::sComicTextShown(L""));
  EXPECT_FALSE(LEVEL_PANELS::sComicTextShown(L" Hello"));
}

}  // namespace
