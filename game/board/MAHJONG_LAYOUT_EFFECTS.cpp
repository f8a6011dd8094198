// The board's effects as far as play depends on them: the effect parameters, the removal flight that
// ends with the tile leaving the board, the fly-in and fly-out (the whole board slides; the
// reshuffle continues after the fly-out), the end-of-level drop of the remaining tiles, the shake of
// a blocked tile, the special-tile display's phases, and the pause and darkening switches. Only the
// state is kept here: drawing, per-layer fly-in, the shake's motion and the fades' pictures belong
// to the board's presentation.
#include <pugixml.hpp>

#include <algorithm>

#include "framework/SERVICE/QEL_GLOBALS.h"
#include "framework/resources/QC_RESOURCE_LOADER.h"
#include "framework/types/QS_CONSTANTS.h"
#include "framework/types/TOOLS_MATH.h"
#include "game/board/MAHJONG_LAYOUT.h"
#include "game/hud/GAME_MENU.h"
#include "game/common/MAHJONG_CONSTS.h"

float show_level_time = 0.0f;
float hide_level_time = 0.0f;
int MAHJONG_LAYOUT::additive_transparency = MAHJONG_LAYOUT::DEFAULT_ADDITIVE_TRANSPARENCY;

namespace {

// How long a blocked tile shakes, and the delay before the first remaining tile leaves at the end.
constexpr float kShakeTime = 0.1f;
constexpr float kDropStart = 0.1f;

float sValue(const pugi::xml_node& effects, const char* name, const char* attribute = "val") {
  return effects.child(name).attribute(attribute).as_float();
}

// The part of a slide done after `time` of `duration` seconds; a duration of 0 is done at once.
float sRatio(float time, float duration) { return duration > 0.0f ? std::min(1.0f, time / duration) : 1.0f; }

}  // namespace

void MAHJONG_LAYOUT::SetUpEffects() {
  pugi::xml_document* document =
      QEL::qcRESOUCES ? QEL::qcRESOUCES->fSubscribeXmlDocument(MAHJONG_CONSTS::EFFECTS_DOCUMENT) : nullptr;
  fReadEffects(document);
  if (document) QEL::qcRESOUCES->fUnscribeXmlDocument(document);
}

void MAHJONG_LAYOUT::fReadEffects(const pugi::xml_document* document) {
  const pugi::xml_node effects = document ? document->child("effects") : pugi::xml_node();
  const pugi::xml_node special = effects.child("showspecial");
  _fHideSpeed = special.attribute("hide_speed").as_float();
  _fHideLayerDelay = special.attribute("hide_layer_delay").as_float();
  _fShowSpeed = special.attribute("show_speed").as_float();
  _fShowDelay = special.attribute("show_delay").as_float();
  if (document) additive_transparency = effects.child("alpha_additive").attribute("transparency").as_int();
  _fHighlightDuration = sValue(effects, "highligh_tile_duration");
  _fDarkenDuration = sValue(effects, "darken_tiles_duration");
  _fBorderAlphaDuration = sValue(effects, "border_alpha_duration");
  _fRemoveDuration = sValue(effects, "remove_chip_bezier_durration");
  _vRemoveEnd = QEL::QS_VECTOR2(sValue(effects, "remove_chip_bezier_end", "val_x"),
                                sValue(effects, "remove_chip_bezier_end", "val_y"));
  _vRemoveMid = QEL::QS_VECTOR2(sValue(effects, "remove_chip_bezier_mid", "val_x"),
                                sValue(effects, "remove_chip_bezier_mid", "val_y"));
  _fPtsDelayTime = sValue(effects, "pts_delay_time");
  _fPtsFadeTime = sValue(effects, "pts_fade_time");
  _iPtsHeight = static_cast<int>(std::max(0.0f, std::min(sValue(effects, "pts_height"), 10000.0f)));

  GAME_MENU& hud = *_pGameMenu;
  hud._fBlurFade = sValue(effects, "fade_time");
  hud._fBlurDelay = sValue(effects, "delay_time");
  hud._iBlurCycles = static_cast<int>(std::max(0.0f, std::min(sValue(effects, "cicles_count"), 1000.0f)));
  hud._fIncrToScale = sValue(effects, "incr_to_scale");
  hud._fScaleDur = sValue(effects, "scale_dur");
  hud._fFadeDurr = sValue(effects, "fade_durr");
  hud._fFlashDelay = sValue(effects, "flash_delay");
  hud._iFlashCount = effects.child("flash_count").attribute("val").as_int();
}

bool MAHJONG_LAYOUT::fUpdateRemovalFlight(MAHJONG_CHIP* tile, float dt) {
  // A flight no longer than one step ends at once.
  if (_fRemoveDuration <= dt) return false;
  const bool ended = tile->_fKillTime >= _fRemoveDuration;
  tile->_fKillTime = ended ? _fRemoveDuration : tile->_fKillTime + dt;
  const float t = std::min(tile->_fKillTime, _fRemoveDuration) / _fRemoveDuration;
  tile->SetPos(QEL::TOOLS::MATH::fQuadBezier(tile->_vRestPos, _vRemoveMid, _vRemoveEnd, t));
  return !ended;
}

void MAHJONG_LAYOUT::StartShowLevel() {
  _fSlideOutTime = -1.0f;
  if (_vChips.empty()) return;
  const float screen = static_cast<float>(QEL::siSCREEN_HEIGHT);
  const float restY = _vChips.front()->_vRestPos.y;
  for (MAHJONG_CHIP* tile : _vChips) {
    const float up = tile->_vPos.y > screen ? 2.0f * screen : screen;
    // Tiles already above the screen (a reshuffle) stay where they are.
    if (tile->_vPos.y >= tile->_vRestPos.y) tile->SetPos(tile->_vPos.x, tile->_vPos.y - up);
  }
  _fSlideInOffset = restY - _vChips.front()->_vPos.y;
  _fSlideInTime = 0.0f;
}

void MAHJONG_LAYOUT::UpdateShowRobot() {
  if (_fSlideInTime < 0.0f) return;
  _fSlideInTime += QEL::sfDt;
  const float left = 1.0f - sRatio(_fSlideInTime, show_level_time);
  for (MAHJONG_CHIP* tile : _vChips) {
    if (!tile->GetIsKilled()) tile->SetPos(tile->_vRestPos.x, tile->_vRestPos.y - _fSlideInOffset * left);
  }
  if (left <= 0.0f) {
    _fSlideInTime = -1.0f;
    BugCheckTilesInPlaceAfterShuffle();
  }
}

void MAHJONG_LAYOUT::StartHideRobot() {
  if (_vChips.empty()) return;
  _fSlideInTime = -1.0f;
  _fSlideOutFrom = _vChips.front()->_vPos.y;
  _fSlideOutTime = 0.0f;
}

bool MAHJONG_LAYOUT::UpdateHideLvlRobot() {
  if (_fSlideOutTime >= 0.0f && !_vChips.empty()) {
    const bool done = _fSlideOutTime >= hide_level_time;
    _fSlideOutTime += QEL::sfDt;
    const float value =
        _fSlideOutFrom + static_cast<float>(QEL::siSCREEN_HEIGHT) * sRatio(_fSlideOutTime, hide_level_time);
    const float delta = value - _vChips.front()->_vPos.y;
    for (MAHJONG_CHIP* tile : _vChips) tile->SetPos(tile->_vPos.x, tile->_vPos.y + delta);
    if (done) _fSlideOutTime = -1.0f;
    return false;
  }
  _fSlideOutTime = -1.0f;
  // The new deal waits for tiles still flying away, so that it deals only tiles that stay.
  if (_bTossing && !fIsAnyTileFlying()) fContinueToss();
  return true;
}

void MAHJONG_LAYOUT::DarkenTiles(bool on) { _bDarkened = on; }

void MAHJONG_LAYOUT::fStartPauseFade(bool on) {
  _pGameMenu->fSwitchMenuButton(on);
  _bPauseShown = on;
}

void MAHJONG_LAYOUT::fTwitchUnfreeTile(MAHJONG_CHIP* tile) {
  if (_pTwitchTile || !tile) return;
  _pTwitchTile = tile;
  _fTwitchTime = 0.0f;
}

void MAHJONG_LAYOUT::DropChipsOnLevelComplete() {
  _bRunning = false;
  const float step = MAHJONG_CONSTS::GetInstance()->_fRemoveChipLevelComplete;
  for (size_t i = 0; i < _vChips.size(); ++i) {
    MAHJONG_CHIP* tile = _vChips[i];
    if (tile->GetIsKilled()) continue;
    tile->_iPoints = _iScoreEndLevel;
    tile->_sPoints = std::to_string(_iScoreEndLevel);
    _vDrops.push_back(DROP{tile, static_cast<float>(i) * step + kDropStart});
  }
}

void MAHJONG_LAYOUT::fUpdateBots() {
  const float dt = QEL::sfDt;
  if (_pTwitchTile) {
    _fTwitchTime += dt;
    if (_fTwitchTime >= kShakeTime) _pTwitchTile = nullptr;
  }
  for (size_t i = 0; i < _vDrops.size();) {
    _vDrops[i]._fDelay -= dt;
    if (_vDrops[i]._fDelay > 0.0f) {
      ++i;
      continue;
    }
    _vDrops[i]._pTile->StartKillTile();
    _vDrops.erase(_vDrops.begin() + static_cast<long>(i));
  }
}

void MAHJONG_LAYOUT::UpdateEffects() {
  if (!_bShowSpecial) return;
  const float dt = QEL::sfDt;
  const float fade = _bSpecialShown ? _fShowSpeed : _fHideSpeed;
  const float pause = _bSpecialShown ? _fShowDelay : _fHideLayerDelay;
  if (_fSpecTimer < fade) {
    _fSpecTimer += dt;
  } else if (_fSpecDelayTimer <= pause) {
    _fSpecDelayTimer += dt;
  } else {
    _fSpecTimer = _fSpecDelayTimer = 0.0f;
    if (_bSpecialShown) {
      if (++_iSpecLayer > _iSpecTopLayer) _bShowSpecial = _bSpecialShown = false;
    } else if (--_iSpecLayer < 0) {
      // Every ordinary tile is hidden; a click brings them back.
      _bSpecialShown = true;
      _bShowSpecial = false;
    }
  }
  const float ratio = _bSpecialShown ? sRatio(_fSpecTimer, _fShowSpeed) : 1.0f - sRatio(_fSpecTimer, _fHideSpeed);
  _iSpecAlpha = std::max(0, std::min(GAME_MENU::OPAQUE, static_cast<int>(ratio * GAME_MENU::OPAQUE)));
}
