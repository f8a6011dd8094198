// The board's presentation over fake time: fly-in layer by layer, fly-out and the reshuffle's
// drop-back, the removal flight, pop-up lifetimes, the special-tile display, the shake of a blocked
// tile, the end-of-level drop and the overlay fades.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "framework/types/QS_CONSTANTS.h"
#include "framework/types/TOOLS_MATH.h"
#include "tests/board/PLAY_FIXTURE.h"

namespace board_test {
namespace {

// One fixed update of the test harness, in seconds.
constexpr float kStep = 1.0f / PLAY_HARNESS::UPDATES_PER_SECOND;
// These timings are what the tests' numbers come from: a 0.5 s removal flight along a curve
// through (760, 560) to (1140, -120); pop-ups that wait 0.5 s and fade over 0.3 s; a 0.1 s wait
// before each layer; a 0.5 speed-up factor; and a 0.2 s border fade.
constexpr const char* kEffects =
    "<effects><remove_chip_bezier_durration val=\"0.5\"/><remove_chip_bezier_mid val_x=\"760\" val_y=\"560\"/>"
    "<remove_chip_bezier_end val_x=\"1140\" val_y=\"-120\"/><pts_delay_time val=\"0.5\"/>"
    "<pts_fade_time val=\"0.3\"/><pts_height val=\"40\"/><highligh_tile_duration val=\"0.1\"/>"
    "<darken_tiles_duration val=\"0.4\"/><border_alpha_duration val=\"0.2\"/>"
    "<show_layers_delay val=\"0.1\"/><show_level_speed_up val=\"0.5\"/>"
    "<showspecial hide_speed=\"0.2\" hide_layer_delay=\"0.1\" show_speed=\"0.3\" show_delay=\"0.05\"/></effects>";

class EffectsTest : public PLAY_FIXTURE {
 protected:
  // Loads and starts the level with the effect timings above, as the manager does.
  void fBegin(const std::vector<TILE_SPEC>& tiles, float showTime = 0.5f, float hideTime = 0.4f) {
    // These fields set how long each layer slides in and how long the board takes to fly out.
    show_level_time = showTime;
    hide_level_time = hideTime;
    ASSERT_TRUE(fLoad(*_board, fLevelXml(tiles), "pk1lv3.xml"));
    pugi::xml_document effects;
    ASSERT_TRUE(effects.load_string(kEffects));
    _board->fReadEffects(&effects);
    // Sets the score factor to 1 after starting, so the pop-up for a removed pair reads "10".
    _board->StartGame(0, 3);
    _board->_iScoreFactor = 1;
  }
  void fFinishFlyIn() {
    // The step cap keeps a slide that never ends from hanging the run, and the assertion then
    // reports it.
    for (int i = 0; i < 2000 && _board->_slideIn.isActive(); ++i) _harness.fStep(*_board);
    ASSERT_FALSE(_board->_slideIn.isActive());
  }
  // Snapshot of each tile's current position, keyed by the tile pointer.
  std::map<const MAHJONG_CHIP*, QEL::QS_VECTOR2> fPositions() const {
    std::map<const MAHJONG_CHIP*, QEL::QS_VECTOR2> positions;
    for (const MAHJONG_CHIP* tile : _board->_vChips) positions[tile] = tile->_vPos;
    return positions;
  }
  // Compares exactly: each animation must end on its rest position, not just near it.
  void fExpectAtRest() const {
    for (const MAHJONG_CHIP* tile : _board->_vChips) {
      EXPECT_EQ(tile->_vPos.x, tile->_vRestPos.x);
      EXPECT_EQ(tile->_vPos.y, tile->_vRestPos.y);
    }
  }
  // Three layers: a 2 x 2 block on layer 0, fully covered by a 2 x 2 block on layer 1 (so layer 0
  // has no free tile when it is due), a pair on layer 2; plus a free special pair beside them.
  static std::vector<TILE_SPEC> fStack() {
    std::vector<TILE_SPEC> tiles;
    // Face -1 is never used, because layer 2 takes only its first two entries.
    const int faces[3][4] = {{1, 1, 2, 2}, {3, 3, 4, 4}, {5, 5, -1, -1}};
    for (int layer = 0; layer < 3; ++layer) {
      for (int i = 0; i < (layer == 2 ? 2 : 4); ++i) {
        // Layers 0 and 1 fill (1, 1), (3, 1), (1, 3) and (3, 3). Layer 2 sits at (1, 2) and (3,
        // 2), and the special pair sits apart at x = 12 and 16.
        const float x = layer == 2 ? static_cast<float>(2 * i + 1) : static_cast<float>(2 * (i % 2) + 1);
        const float y = layer == 2 ? 2.0f : static_cast<float>(2 * (i / 2) + 1);
        tiles.push_back(fFixed(x, y, faces[layer][i], layer));
      }
    }
    tiles.push_back(fFixed(12, 0, 9, 0, true));
    tiles.push_back(fFixed(16, 0, 9, 0, true));
    return tiles;
  }
};

TEST_F(EffectsTest, FlyInBringsEachLayerDownInTurnAndEndsWithEveryTileAtRest) {
  fBegin(fStack());
  // With showTime 0.5 and show_layers_delay 0.1, each layer takes 0.6 s, so three layers take
  // about 1.8 s.
  const float layerTime = 0.1f + 0.5f;  // wait, then the slide
  // The start height is one screen plus two tile heights above the rest position.
  const float lift = static_cast<float>(QEL::siSCREEN_HEIGHT + 2 * layout_chip_height);
  for (const MAHJONG_CHIP* tile : _board->_vChips) {
    EXPECT_EQ(tile->_vPos.x, tile->_vRestPos.x);
    EXPECT_FLOAT_EQ(tile->_vPos.y, tile->_vRestPos.y - lift) << "every tile waits above the screen";
  }
  // Each tile only moves down, in steps no longer than its slide allows, and layers move in turn.
  std::map<const MAHJONG_CHIP*, QEL::QS_VECTOR2> last = fPositions();
  // The slide speed is lift over 0.5 s. Multiplying it by 9.5 ms, just above the longest clock
  // step, bounds one step's move.
  const float maxStep = lift / 0.5f * 0.0095f;  // the fake clock steps 8 or 9 ms
  int steps = 0;
  std::vector<int> firstMove(3, -1);
  while (_board->_slideIn.isActive() && steps < 1000) {
    _harness.fStep(*_board);
    ++steps;
    for (const MAHJONG_CHIP* tile : _board->_vChips) {
      const float moved = tile->_vPos.y - last[tile].y;
      EXPECT_GE(moved, 0.0f);
      EXPECT_LE(moved, maxStep) << "layer " << tile->GetLevel() << " jumps at step " << steps;
      EXPECT_EQ(tile->_vPos.x, tile->_vRestPos.x);
      if (moved > 0.0f && firstMove[tile->GetLevel()] < 0) firstMove[tile->GetLevel()] = steps;
    }
    last = fPositions();
  }
  fExpectAtRest();
  // The eight-step tolerance absorbs the uneven 8 or 9 ms steps over about 216 updates.
  EXPECT_NEAR(steps * kStep, 3 * layerTime, 8 * kStep) << "three layers, each waiting and then sliding";
  for (int layer = 1; layer < 3; ++layer) {
    EXPECT_NEAR((firstMove[layer] - firstMove[layer - 1]) * kStep, layerTime, 2 * kStep)
        << "layer " << layer << " starts after the one below";
  }
}

TEST_F(EffectsTest, AClickDuringTheFlyInShortensOnlyLaterLayers) {
  fBegin(fStack());
  // At 0.3 s, layer 0 has waited its 0.1 s and is partway through its slide when the click comes.
  _harness.fRun(*_board, 0.3f);
  const QEL::QS_POINT far = QEL::QS_POINT(20, 20);
  _harness.fClick(*_board, far.x, far.y);  // 3 more steps, inside layer 0's slide
  int steps = 0;
  while (_board->_slideIn.isActive() && steps < 1000) {
    _harness.fStep(*_board);
    ++steps;
  }
  fExpectAtRest();
  // Layer 0 keeps 0.5 s; layers 1 and 2 slide 0.25 s each.
  EXPECT_NEAR((steps + 36 + 3) * kStep, 0.6f + 2 * (0.1f + 0.25f), 8 * kStep);
}

TEST_F(EffectsTest, FlyOutMovesOnlyYAndTheReshuffleBringsEveryTileBack) {
  fBegin(fStack());
  fFinishFlyIn();
  const std::map<const MAHJONG_CHIP*, QEL::QS_VECTOR2> rest = fPositions();
  _board->StartHideRobot();
  while (_board->_slideOut.isActive()) {
    _harness.fStep(*_board);
    for (const MAHJONG_CHIP* tile : _board->_vChips) EXPECT_EQ(tile->_vPos.x, rest.at(tile).x);
  }
  for (const MAHJONG_CHIP* tile : _board->_vChips) {
    // Flying out moves each tile exactly one screen height down from its rest position.
    EXPECT_FLOAT_EQ(tile->_vPos.y, rest.at(tile).y + QEL::siSCREEN_HEIGHT) << "the board slid one screen down";
  }

  // The reshuffle: the same fly-out, new faces, then the fly-in drops every tile back in place.
  fBegin(fStack());
  fFinishFlyIn();
  const std::map<const MAHJONG_CHIP*, QEL::QS_VECTOR2> before = fPositions();
  _board->TossChips();
  int steps = 0;
  // A reshuffle runs as a fly-out, a new deal and a fly-in. The loop waits for all three, checking
  // that x never changes.
  while ((_board->_bTossing || _board->_slideIn.isActive() || _board->_slideOut.isActive()) && steps < 2000) {
    _harness.fStep(*_board);
    ++steps;
    for (const MAHJONG_CHIP* tile : _board->_vChips) EXPECT_EQ(tile->_vPos.x, before.at(tile).x);
  }
  EXPECT_FALSE(_board->_bTossing);
  EXPECT_EQ(_board->_vChips.size(), before.size());
  for (const MAHJONG_CHIP* tile : _board->_vChips) {
    EXPECT_EQ(tile->_vPos.x, before.at(tile).x);
    EXPECT_EQ(tile->_vPos.y, before.at(tile).y);
  }
}

TEST_F(EffectsTest, ARemovedTileFliesTheWholeCurveThenLeavesAndItsPopUpOutlivesIt) {
  fBegin(fStack());
  fFinishFlyIn();
  // The layer-2 pair with face 5, the only pair free from the start besides the specials.
  MAHJONG_CHIP* a = fTile(1, 2, 2);
  MAHJONG_CHIP* b = fTile(3, 2, 2);
  fClick(a);
  ASSERT_EQ(_board->_pSelected, a);
  const QEL::QS_VECTOR2 start = b->_vPos;
  EXPECT_EQ(fClick(b), std::vector<int>{MAHJONG_LAYOUT::RESULT_PAIR_REMOVED});
  ASSERT_TRUE(b->GetIsKilled());
  EXPECT_EQ(b->_vRestPos, start);
  const QEL::QS_VECTOR2 end(1140.0f, -120.0f);
  QEL::QS_VECTOR2 lastSeen = b->_vPos;
  int steps = 0;
  auto present = [this](const MAHJONG_CHIP* tile) {
    return std::find(_board->_vChips.begin(), _board->_vChips.end(), tile) != _board->_vChips.end();
  };
  while (present(b) && steps < 200) {
    // Checks position against the curve before each step. The parameter is kill time over the 0.5
    // s flight, which runs from 0 to 1.
    const float t = b->_fKillTime / 0.5f;
    const QEL::QS_VECTOR2 expected = QEL::TOOLS::MATH::fQuadBezier(start, QEL::QS_VECTOR2(760, 560), end, t);
    EXPECT_NEAR(b->_vPos.x, expected.x, 0.01f);
    EXPECT_NEAR(b->_vPos.y, expected.y, 0.01f);
    lastSeen = b->_vPos;
    _harness.fStep(*_board);
    ++steps;
  }
  // The last position seen while the tile was still listed must be the curve's end exactly.
  EXPECT_EQ(lastSeen, end) << "the tile reached the end of its path before it left";
  EXPECT_NEAR(steps * kStep, 0.5f, 3 * kStep);
  // The stack's twelve tiles less the removed pair.
  EXPECT_EQ(_board->_vChips.size(), 10u);

  // The pop-up rode on the clicked tile; it lasts 2 x 0.3 + 0.5 s from the click, beyond the flight.
  ASSERT_EQ(_board->_vPopUps.size(), 1u);
  EXPECT_EQ(_board->_vPopUps[0]._vPos, start);
  EXPECT_EQ(_board->_vPopUps[0]._sPoints, "10");
  EXPECT_NEAR(_board->_vPopUps[0]._fTime, steps * kStep, 2 * kStep) << "its time runs on from the click";
  // Runs to two steps before 1.1 s after the click, so the pop-up must still exist, and three
  // steps more must remove it.
  _harness.fRun(*_board, 1.1f - _board->_vPopUps[0]._fTime - 2 * kStep);
  EXPECT_EQ(_board->_vPopUps.size(), 1u);
  _harness.fRun(*_board, 3 * kStep);
  EXPECT_TRUE(_board->_vPopUps.empty()) << "gone after 2 x pts_fade_time + pts_delay_time";
}

// The tile set chosen anew in the options while a pair flies: no tile keeps a sprite of the old
// set, neither the body it was first drawn with nor the sprites its trail draws, and the board
// draws on (from live sprites only, which the sanitizer build checks).
TEST_F(EffectsTest, ATileSetLoadedWhileAPairFliesLeavesNoTileWithASpriteOfTheOldSet) {
  fBegin(fStack());
  fFinishFlyIn();
  // Draws on a headless renderer. Each scene opens with fBeginScene and must be closed with
  // fEndScene.
  QEL::QC_RENDER* render = fHeadlessRenderer();
  auto draw = [&] {
    ASSERT_EQ(render->fBeginScene(), QEL::QC_RENDER::FRAME_OPEN);
    _board->fRender(nullptr, nullptr);
    render->fEndScene();
  };
  draw();  // each tile takes the body it is drawn with
  MAHJONG_CHIP* a = fTile(1, 2, 2);
  MAHJONG_CHIP* b = fTile(3, 2, 2);
  fClick(a);
  ASSERT_EQ(fClick(b), std::vector<int>{MAHJONG_LAYOUT::RESULT_PAIR_REMOVED});
  // A tenth of a second into the flight, the trail holds sprites and the flying tile holds a body.
  _harness.fRun(*_board, 0.1f);
  ASSERT_FALSE(b->_trail._vSprites.empty());
  ASSERT_NE(b->_pBodySprite, nullptr);

  // After the reload, only these board sprites are live. Any tile pointer outside this set still
  // refers to the old set.
  _board->fLoadChipSet("1", MAHJONG_LAYOUT::CHIPSET_COLUMNS, MAHJONG_LAYOUT::CHIPSET_ROWS);
  const std::set<const QEL::QC_SPRITE*> live = {_board->_pChipBody,   _board->_pChipBodyBonus, _board->_pChipBodySpecial,
                                                _board->_pChipShadow, _board->_pFaceSprite,    _board->_pFreeMarker,
                                                _board->_pBlockedMarker};
  for (const MAHJONG_CHIP* tile : _board->_vChips) {
    EXPECT_TRUE(live.count(tile->_pSprite)) << "face of the tile at " << tile->_vBasePos.x;
    EXPECT_TRUE(live.count(tile->_pBodySprite)) << "body of the tile at " << tile->_vBasePos.x;
    for (const QEL::QC_SPRITE* sprite : tile->_trail._vSprites) EXPECT_TRUE(live.count(sprite)) << "trail sprite";
  }
  // Drawing after the reload, and again 0.1 s later, uses the refreshed pointers.
  draw();
  _harness.fRun(*_board, 0.1f);
  draw();
}

TEST_F(EffectsTest, SpecialDisplayHidesEveryLayerFromTheTopAndAClickBringsThemBack) {
  fBegin(fStack());
  fFinishFlyIn();
  _board->ShowSpecial();
  // Returns the highest display alpha among the layer's non-special tiles, or -1 if the layer has
  // none.
  auto shown = [this](int layer) {
    int alpha = -1;
    for (const MAHJONG_CHIP* tile : _board->_vChips) {
      if (tile->GetLevel() == layer && !tile->GetIsSpecial()) alpha = std::max(alpha, _board->fSpecialDisplayAlpha(tile));
    }
    return alpha;
  };
  std::vector<float> hiddenAt(3, -1.0f);
  float t = 0.0f;
  while (_board->_bShowSpecial && t < 5.0f) {
    _harness.fStep(*_board);
    t += kStep;
    for (int layer = 0; layer < 3; ++layer) {
      if (hiddenAt[layer] < 0.0f && shown(layer) == 0) hiddenAt[layer] = t;
    }
  }
  EXPECT_TRUE(_board->_bSpecialShown) << "waiting for the click";
  for (int layer = 0; layer < 3; ++layer) EXPECT_EQ(shown(layer), 0) << layer;
  EXPECT_LT(hiddenAt[2], hiddenAt[1]);
  // Hiding starts at layer 2, so each layer reaches zero alpha before the one under it.
  EXPECT_LT(hiddenAt[1], hiddenAt[0]) << "from the top layer down";
  for (const MAHJONG_CHIP* tile : _board->_vChips) {
    if (tile->GetIsSpecial()) {
      EXPECT_EQ(_board->fSpecialDisplayAlpha(tile), 255);
    }
  }
  _harness.fRun(*_board, 1.0f);
  EXPECT_EQ(shown(0), 0) << "nothing comes back without a click";

  // A click on an empty place ends the waiting display, and the layers fade back from layer 0 up.
  _harness.fClick(*_board, 800, 600);  // an empty place of the board
  std::vector<float> backAt(3, -1.0f);
  t = 0.0f;
  while (_board->_bShowSpecial && t < 5.0f) {
    _harness.fStep(*_board);
    t += kStep;
    for (int layer = 0; layer < 3; ++layer) {
      if (backAt[layer] < 0.0f && shown(layer) == 255) backAt[layer] = t;
    }
  }
  EXPECT_FALSE(_board->fIsSpecialDisplayOn());
  for (int layer = 0; layer < 3; ++layer) EXPECT_EQ(shown(layer), 255) << layer;
  EXPECT_LT(backAt[0], backAt[1]);
  EXPECT_LT(backAt[1], backAt[2]) << "from the bottom layer up";
}

TEST_F(EffectsTest, ABlockedTileShakesOnceAndComesBackToItsPlace) {
  fBegin(fStack());
  fFinishFlyIn();
  // The layer-0 tile at (1, 1) is covered by the layer-1 tile at the same place.
  MAHJONG_CHIP* covered = fTile(1, 1, 0);
  ASSERT_TRUE(covered && !covered->IsFree());
  const float x = covered->_vPos.x;
  // Layer 0 lies under layer 1 exactly: the visible strip is the layer shift at the left edge.
  const QEL::QS_POINT at = PLAY_HARNESS::fScreenPos(covered);
  // Clicks one pixel inside the left edge and three above the bottom edge, within the strip that
  // the layer shift leaves visible.
  _harness.fClick(*_board, at.x - layout_chip_width / 2 + 1, at.y + layout_chip_height / 2 - 3);
  ASSERT_EQ(_board->_pTwitchTile, covered);
  _harness.fStep(*_board);
  EXPECT_NE(covered->_vPos.x, x) << "the tile is pushed aside";
  // A second blocked tile asked to shake while the first still runs is ignored.
  _board->fTwitchUnfreeTile(fTile(3, 1, 0));
  EXPECT_EQ(_board->_pTwitchTile, covered) << "no second shake while one runs";
  // After 0.12 s the shake is over: the tile is back at its x, no robot remains and no tile is
  // marked.
  _harness.fRun(*_board, 0.12f);
  EXPECT_EQ(covered->_vPos.x, x);
  EXPECT_TRUE(_board->_vBots.empty());
  EXPECT_EQ(_board->_pTwitchTile, nullptr);
}

TEST_F(EffectsTest, TheDropAtTheEndStartsEachTileOnItsTurnEmptiesTheBoardThenGives100507) {
  // This gap between tile starts lives in a shared singleton, so the test sets it back to 0 at the
  // end.
  MAHJONG_CONSTS::GetInstance()->_fRemoveChipLevelComplete = 0.2f;
  fBegin(fStack());
  fFinishFlyIn();
  // Stops the harness from starting the drop itself, so the test can call DropChipsOnLevelComplete
  // directly.
  _harness._bDropOnWin = false;
  const std::vector<MAHJONG_CHIP*> tiles = _board->_vChips;
  // Tile 1 already flies. It still takes index 1 in the timing, so the later starts stay at 0.1 +
  // 0.2·i.
  tiles[1]->StartKillTile();  // already flying: keeps its place in the count, gets no robot
  _board->DropChipsOnLevelComplete();
  EXPECT_EQ(_board->_vBots.size(), tiles.size() - 1);
  std::map<const MAHJONG_CHIP*, float> started;
  float t = 0.0f;
  std::vector<int> results;
  while (t < 5.0f) {
    // The loop stops at the first non-zero result, which must be the level-over result. A later
    // step must return it again.
    const int result = _harness.fStep(*_board);
    t += kStep;
    if (result != 0) {
      results.push_back(result);
      break;
    }
    for (const MAHJONG_CHIP* tile : _board->_vChips) {
      if (tile->GetIsKilled() && !started.count(tile)) started[tile] = t;
    }
  }
  EXPECT_TRUE(_board->_vChips.empty());
  EXPECT_EQ(results, std::vector<int>{MAHJONG_LAYOUT::RESULT_LEVEL_OVER});
  for (size_t i = 0; i < tiles.size(); ++i) {
    if (i == 1) continue;
    EXPECT_NEAR(started[tiles[i]], 0.1f + 0.2f * static_cast<float>(i), 2 * kStep) << i;
  }
  EXPECT_EQ(_harness.fStep(*_board), MAHJONG_LAYOUT::RESULT_LEVEL_OVER);
  MAHJONG_CONSTS::GetInstance()->_fRemoveChipLevelComplete = 0.0f;
}

TEST_F(EffectsTest, OverlayFadesEndAtTheirTargetsAndThePauseStopsTheDarkeningWhereItStands) {
  fBegin(fStack());
  fFinishFlyIn();
  fClick(fTile(12, 0));
  EXPECT_GT(fAlpha(_board->_pSelectFrame), 0);
  // Right after the click, the frame is still partway through its 0.2 s fade, so its alpha lies
  // strictly between 0 and 255.
  EXPECT_LT(fAlpha(_board->_pSelectFrame), 255) << "the frame fades in over 0.2 s";
  _harness.fRun(*_board, 0.25f);
  EXPECT_EQ(fAlpha(_board->_pSelectFrame), 255);

  _board->DarkenTiles(true);
  _harness.fRun(*_board, 0.2f);
  const int half = fAlpha(_board->_pDarkenOverlay);
  // After 0.2 s of a 0.4 s darkening, the overlay is near half of 255, with room for one step.
  EXPECT_NEAR(half, 127, 8);
  _board->fStartPauseFade(true);
  _harness.fRun(*_board, 0.5f);
  EXPECT_EQ(fAlpha(_board->_pPauseOverlay), 255);
  // While the pause overlay fades in, the darkening keeps the alpha it had when the pause began.
  EXPECT_EQ(fAlpha(_board->_pDarkenOverlay), half) << "the darkening keeps its opacity";
  _board->fStartPauseFade(false);
  _harness.fStep(*_board);
  // Ending the pause clears its overlay within one step.
  EXPECT_EQ(fAlpha(_board->_pPauseOverlay), 0);
  _board->DarkenTiles(true);
  // The darkening resumes from where it stopped and reaches 255 within 0.45 s.
  _harness.fRun(*_board, 0.45f);
  EXPECT_EQ(fAlpha(_board->_pDarkenOverlay), 255);
}

}  // namespace
}  // namespace board_test
