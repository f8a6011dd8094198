// Quick clicks on the board as a touchpad tap or a fast mouse gives them: press and release drained
// by one pass of the loop, several clicks in one pass, and clicks queued while a pass stalled. The
// real game through the headless harness, on a level of pack 1 without the tutorial.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "framework/platform/QC_EVENT_PUMP.h"
#include "framework/platform/QS_VKEYS.h"
#include "tests/e2e/BOARD_BOT.h"
#include "tests/e2e/FLOW_DRIVER.h"

using QEL::QS_VECTOR2;

namespace {

using POINTS = std::vector<QS_VECTOR2>;

// A home with one player past the start comics who has switched the tutorial off.
void sHomeWithoutTutorial() {
  const fs::path home = sHome("quick_input", {L"Anna"});
  const fs::path file = sPlayerFile(home);
  PLAYER_PROFILE profile(file.c_str(), L"Anna");
  profile._bTutorialShow = false;
  ASSERT_EQ(profile.SaveToXML(file.c_str()), 1);
}

// Clicks at the points as one burst: each a move, a press and a release, all pushed at once.
void sPushClicks(GAME_HARNESS& harness, const POINTS& points) {
  ASSERT_TRUE(harness.fOnGame([&] {
    for (const QS_VECTOR2& at : points) {
      const int x = static_cast<int>(at.x);
      const int y = static_cast<int>(at.y);
      QEL::PLATFORM::fPushMouseMove(x, y);
      QEL::PLATFORM::fPushMouseButton(QEL::PLATFORM::VK_LBUTTON, true, x, y);
      QEL::PLATFORM::fPushMouseButton(QEL::PLATFORM::VK_LBUTTON, false, x, y);
    }
  }));
}

// The tile under a point, drawn on top (null when none).
MAHJONG_CHIP* sTileAt(const QS_VECTOR2& at) {
  const std::vector<MAHJONG_CHIP*>& tiles = ptr_manager->_pLayout->_vChips;
  for (auto it = tiles.rbegin(); it != tiles.rend(); ++it) {
    if (!(*it)->GetIsKilled() && (*it)->fIsPointOnChip(static_cast<int>(at.x), static_cast<int>(at.y))) return *it;
  }
  return nullptr;
}

// Points of two free matching pairs with no tile in common, and of a fifth free tile that matches
// none of them, each where its tile shows on top.
bool sTwoPairsAndOne(POINTS* points) {
  const std::vector<MAHJONG_CHIP*>& tiles = ptr_manager->_pLayout->_vChips;
  std::vector<std::pair<MAHJONG_CHIP*, QS_VECTOR2>> free;
  for (MAHJONG_CHIP* tile : tiles) {
    QS_VECTOR2 at;
    if (!tile->GetIsKilled() && tile->IsFree() && BOARD_BOT::fVisibleAt(tiles, tile, &at)) free.push_back({tile, at});
  }
  std::vector<size_t> taken;
  auto used = [&](size_t i) { return std::find(taken.begin(), taken.end(), i) != taken.end(); };
  for (size_t i = 0; i < free.size() && taken.size() < 4; ++i) {
    for (size_t j = i + 1; j < free.size() && !used(i); ++j) {
      if (!used(j) && free[i].first->IsPairFor(free[j].first)) taken.insert(taken.end(), {i, j});
    }
  }
  if (taken.size() < 4) return false;
  for (size_t k = 0; k < free.size(); ++k) {
    bool matches = false;
    for (size_t t : taken) matches |= t == k || free[t].first->IsPairFor(free[k].first);
    if (matches) continue;
    for (size_t t : taken) points->push_back(free[t].second);
    points->push_back(free[k].second);
    return true;
  }
  return false;
}

class QUICK_BOARD : public FLOW {
 public:
  BOARD_BOT _bot{_harness};

  // Title -> packs -> pack 1 -> level 1 started and its tiles come to rest.
  void fToPlay() {
    fToPacks();
    fClick([](M& m) { return m._vPackButtons[0]._pButton; });
    ASSERT_EQ(fState(), M::GS_PACK_LEVELS);
    fClick([](M& m) { return m._vLevelButtons[0]; });
    _bot.fPressStartWhenReady();
    ASSERT_TRUE(_harness.fRunUntil([this] { return !fBusy(); }, kLoading));
  }
  bool fBusy() {
    for (const MAHJONG_CHIP* tile : ptr_manager->_pLayout->_vChips) {
      if (tile->GetIsKilled()) return true;
    }
    const MAHJONG_LAYOUT* board = ptr_manager->_pLayout;
    return board->_slideIn.isActive() || board->_bTossing;
  }
  int fTilesLeft() {
    return fRead<int>([](M& m) {
      int left = 0;
      for (const MAHJONG_CHIP* tile : m._pLayout->_vChips) left += tile->GetIsKilled() ? 0 : 1;
      return left;
    });
  }
};

TEST(QuickInputTest, QuickClicksSelectAndRemoveTilesAlsoWhenAPassStalls) {
  if (!GAME_HARNESS::fCanStart()) GTEST_SKIP() << "one game per process: run it through CTest";
  sHomeWithoutTutorial();
  QUICK_BOARD play;
  ASSERT_TRUE(play.fStart());
  play._harness.fSetDrawing(false);
  play.fToPlay();
  const int tiles = play.fTilesLeft();

  // One quick click selects a tile; a quick click on its partner takes the pair.
  std::pair<QS_VECTOR2, QS_VECTOR2> pair;
  ASSERT_TRUE(play._bot.fFindPair(&pair));
  sPushClicks(play._harness, {pair.first});
  ASSERT_TRUE(play._harness.fRunUntilInputSeen());
  EXPECT_TRUE(play.fRead<bool>([&](M& m) { return m._pLayout->_pSelected && m._pLayout->_pSelected == sTileAt(pair.first); }));
  sPushClicks(play._harness, {pair.second});
  ASSERT_TRUE(play._harness.fRunUntilInputSeen());
  EXPECT_EQ(play.fTilesLeft(), tiles - 2);
  EXPECT_TRUE(play.fRead<bool>([](M& m) { return m._pLayout->_pSelected == nullptr; }));
  ASSERT_TRUE(play._harness.fRunUntil([&play] { return !play.fBusy(); }, kLoading));

  // Two quick clicks on a pair in one pass take it.
  ASSERT_TRUE(play._bot.fFindPair(&pair));
  sPushClicks(play._harness, {pair.first, pair.second});
  ASSERT_TRUE(play._harness.fRunUntilInputSeen());
  EXPECT_EQ(play.fTilesLeft(), tiles - 4);
  ASSERT_TRUE(play._harness.fRunUntil([&play] { return !play.fBusy(); }, kLoading));

  // Five clicks queued while a pass stalls for 250 ms: two pairs go and the fifth tile is selected.
  POINTS five;
  ASSERT_TRUE(play.fRead<bool>([&](M&) { return sTwoPairsAndOne(&five); })) << "two free pairs and a tile";
  MAHJONG_CHIP* fifth = play.fRead<MAHJONG_CHIP*>([&](M&) { return sTileAt(five.back()); });
  sPushClicks(play._harness, five);
  ASSERT_TRUE(play._harness.fStall(250));
  ASSERT_TRUE(play._harness.fRunUntilInputSeen());
  EXPECT_EQ(play.fTilesLeft(), tiles - 8);
  EXPECT_EQ(play.fRead<MAHJONG_CHIP*>([](M& m) { return m._pLayout->_pSelected; }), fifth);
}

}  // namespace
