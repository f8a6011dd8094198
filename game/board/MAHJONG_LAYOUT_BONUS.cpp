// Bonuses on the board: spending one, the reshuffle with its second deal, the special-tile display,
// removing every free pair at once, and whether the HUD offers a bonus.
#include <algorithm>

#include "framework/types/QS_CONSTANTS.h"
#include "game/board/MAHJONG_LAYOUT.h"
#include "game/common/PLAYER_PROFILE.h"
#include "game/hud/GAME_MENU.h"

namespace {
constexpr const char* kShuffleSound = "use_bonus_shuffle.ogg";
}  // namespace

bool MAHJONG_LAYOUT::PlayerBonus(int id) {
  bool started = false;
  PLAYER_PROFILE::Bonus* bonus = _pProfile ? _pProfile->fFindBonus(id) : nullptr;
  if (bonus) {
    const PLAYER_PROFILE::Bonus before = *bonus;
    bonus->_iCharge = 0;
    if (before._iCharge == before._iRecover) {
      ++_pProfile->_iBonusUsed;
      if (id == PLAYER_PROFILE::BONUS_TOSS_CHIPS) {
        TossChips();
        fPlaySound(kShuffleSound);
        started = true;
      }
    }
  }
  CalcAvailableBonuses();
  return started;
}

void MAHJONG_LAYOUT::TossChips() {
  _pSelected = nullptr;
  _bTossing = true;
  StartHideRobot();
}

void MAHJONG_LAYOUT::fContinueToss() {
  _bTossing = false;
  if (_vChips.empty()) return;
  // Tiles still below the screen after the fly-out go up twice the screen height.
  const float screen = static_cast<float>(QEL::siSCREEN_HEIGHT);
  const float up = _vChips.front()->_vPos.y > screen ? 2.0f * screen : screen;
  for (MAHJONG_CHIP* tile : _vChips) tile->SetPos(tile->_vPos.x, tile->_vPos.y - up);
  BuildPath(true);
  fCheckIsFreeForAll();
  CalcAvailableMoves();
  StartShowLevel();
}

void MAHJONG_LAYOUT::ShowSpecial() {
  _bShowSpecial = true;
  _bSpecialShown = false;
  _fSpecTimer = _fSpecDelayTimer = 0.0f;
  int top = 0;
  for (const MAHJONG_CHIP* tile : _vChips) top = std::max(top, tile->GetLevel());
  _iSpecLayer = _iSpecTopLayer = top;
}

int MAHJONG_LAYOUT::RemoveAllClickable() {
  // A tile taken in an earlier pair of the sweep is not taken again.
  int counted = 0;
  for (size_t i = 0; i < _vChips.size(); ++i) {
    MAHJONG_CHIP* a = _vChips[i];
    if (!a->IsFree()) continue;
    for (size_t j = i + 1; j < _vChips.size(); ++j) {
      MAHJONG_CHIP* b = _vChips[j];
      if (!b->IsFree() || !b->IsPairFor(a)) continue;
      a->StartKillTile();
      b->StartKillTile();
      b->PlayRemoveTilesSound();
      a->_iPoints = b->_iPoints = _iScoreAllClickable;
      a->_sPoints = b->_sPoints = std::to_string(_iScoreAllClickable);
      counted += 2;
      break;
    }
  }
  CalcSpecsLeft();
  _pGameMenu->ScoreSet(_pGameMenu->ScoreGet() + counted * _iScoreAllClickable);
  fCheckIsFreeForAll();
  if (LevelComplete()) OnLevelCompleteEvent();
  return 0;
}

void MAHJONG_LAYOUT::CalcAvailableBonuses() { _iBonusesAvailable = _pGameMenu->_bonusItem.IsActive() ? 1 : 0; }
