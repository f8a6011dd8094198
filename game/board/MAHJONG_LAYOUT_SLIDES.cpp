// The board's movements: the fly-in layer by layer, the fly-out of the whole board (after which a
// reshuffle continues), and the removal flight of a tile along the shared curve.
#include "framework/SERVICE/QC_INPUT.h"
#include "framework/SERVICE/QEL_GLOBALS.h"
#include "framework/platform/QS_VKEYS.h"
#include "framework/types/QS_CONSTANTS.h"
#include "game/board/MAHJONG_LAYOUT.h"

namespace {

// How far above its rest a tile starts the fly-in: a screen and two tile heights, so that no edge
// of a waiting layer shows at the top of the screen.
float sFlyInHeight() { return static_cast<float>(QEL::siSCREEN_HEIGHT + 2 * layout_chip_height); }

}  // namespace

bool MAHJONG_LAYOUT::fUpdateRemovalFlight(MAHJONG_CHIP* tile, float dt) {
  bool flying = true;
  tile->SetPos(_removePath.Update(tile->_vRestPos, tile->_vPos, &tile->_fKillTime, &flying, dt));
  return flying;
}

void MAHJONG_LAYOUT::StartShowLevel() {
  _fShowLayerTimer = 0.0f;
  _slideOut.Activate(false);
  // Every tile waits the same height above its rest, wherever a fly-out or reshuffle left it, so
  // that one slide per layer brings each tile of the layer exactly home.
  const float lift = sFlyInHeight();
  for (MAHJONG_CHIP* tile : _vChips) {
    if (!tile->GetIsKilled()) tile->SetPos(tile->_vPos.x, tile->_vRestPos.y - lift);
  }
  if (!fStartShowLayer(-1)) BugCheckTilesInPlaceAfterShuffle();
}

bool MAHJONG_LAYOUT::fStartShowLayer(int layer) {
  // The next layer that has tiles; a layer whose tiles are all blocked flies in like any other.
  const MAHJONG_CHIP* first = nullptr;
  for (const MAHJONG_CHIP* tile : _vChips) {
    if (tile->GetIsKilled() || tile->GetLevel() <= layer) continue;
    if (!first || tile->GetLevel() < first->GetLevel()) first = tile;
  }
  if (!first) return false;
  _iShowLayer = first->GetLevel();
  _fShowLayerTimer = 0.0f;
  // The slide drives how far the layer still is above its rest; the first layer takes the whole
  // time, later ones are shortened after a click.
  const float duration = layer < 0 ? show_level_time : show_level_time + _fShowSpeedUp;
  _slideIn.Start(first->_vPos.y - first->_vRestPos.y, 0.0f, duration);
  return true;
}

void MAHJONG_LAYOUT::UpdateShowRobot() {
  if (!_slideIn.isActive()) return;
  if (QEL::qcINPUT && QEL::qcINPUT->fKeyUp(QEL::PLATFORM::VK_LBUTTON)) {
    _fShowSpeedUp = -_fShowLevelSpeedUp * show_level_time;
  }
  if (_fShowLayerTimer < _fShowLayersDelay) {
    _fShowLayerTimer += QEL::sfDt;
    return;
  }
  for (;;) {
    const float offset = _slideIn.Update(QEL::sfDt);
    for (MAHJONG_CHIP* tile : _vChips) {
      if (tile->GetLevel() == _iShowLayer && !tile->GetIsKilled()) {
        tile->SetPos(tile->_vPos.x, tile->_vRestPos.y + offset);
      }
    }
    if (_slideIn.isActive()) return;
    if (!fStartShowLayer(_iShowLayer)) break;
    // Layers without wait and slide time all land in this update.
    if (_fShowLayersDelay > 0.0f || show_level_time + _fShowSpeedUp > 0.0f) return;
  }
  _fShowSpeedUp = 0.0f;
  BugCheckTilesInPlaceAfterShuffle();
}

void MAHJONG_LAYOUT::StartHideRobot() {
  if (_vChips.empty()) return;
  if (_slideIn.isActive()) {
    // Layers still waiting above the screen stay out of sight while the board slides down.
    const float lift = sFlyInHeight();
    for (MAHJONG_CHIP* tile : _vChips) {
      if (tile->GetLevel() > _iShowLayer) tile->SetPos(tile->_vPos.x, tile->_vRestPos.y - 2.0f * lift);
    }
    _slideIn.Activate(false);
    _fShowSpeedUp = 0.0f;
  }
  _slideOut.Start(0.0f, static_cast<float>(QEL::siSCREEN_HEIGHT), hide_level_time);
}

bool MAHJONG_LAYOUT::UpdateHideLvlRobot() {
  if (_slideOut.isActive()) {
    // The whole board moves down together by the slide's step; tiles in flight keep their course.
    const float before = _slideOut.Get();
    const float delta = _slideOut.Update(QEL::sfDt) - before;
    for (MAHJONG_CHIP* tile : _vChips) {
      if (!tile->GetIsKilled()) tile->SetPos(tile->_vPos.x, tile->_vPos.y + delta);
    }
    return false;
  }
  _slideOut.Activate(false);
  // The new deal waits for tiles still flying away, so that it deals only tiles that stay.
  if (_bTossing && !fIsAnyTileFlying()) fContinueToss();
  return true;
}
