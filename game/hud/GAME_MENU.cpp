#include "game/hud/GAME_MENU.h"

#include <algorithm>

#include "framework/types/QS_CONSTANTS.h"

GAME_MENU::GAME_MENU(PLAYER_PROFILE* profile) {
  MultiplierSet(1);
  ScoreSet(0);
  _fSlotsOffset = SLOTS_OFFSET_HIDDEN;
  SetupAbilitiesAndBonuses(profile);
}

void GAME_MENU::SetupAbilitiesAndBonuses(PLAYER_PROFILE*) {
  _abilityItem.fSetUp(ABILITY_ID);
  _bonusItem.fSetUp(BONUS_ID);
}

void GAME_MENU::SetPositonsOfAbilititesAndBonuses() {
  const int y = QEL::siSCREEN_HEIGHT - ITEM_INSET_Y;
  _abilityItem.fSetPos(ITEM_INSET_X, y);
  _bonusItem.fSetPos(QEL::siSCREEN_WIDTH - ITEM_INSET_X, y);
}

int GAME_MENU::Update(float dt) {
  UpdateEffects(dt);
  return _menu.fUpdate();
}

void GAME_MENU::UpdateEffects(float dt) {
  GAME_ITEM& bonus = _bonusItem;
  if (bonus._bFlashing) {
    bonus._fFlashTime += dt;
    if (bonus._fFlashTime >= _fScaleDur + _fFadeDurr + _fFlashDelay) {
      ++bonus._iFlashes;
      bonus._fFlashTime = 0.0f;
      if (bonus._iFlashes >= _iFlashCount) bonus._bFlashing = false;
    }
  }
  if (!_bBlur) return;
  // Fade in, hold, fade out, rest; "cicles_count" times.
  if (_fBlurT1 <= _fBlurFade) {
    _fBlurT1 += dt;
    const float ratio = _fBlurFade > 0.0f ? _fBlurT1 / _fBlurFade : 1.0f;
    _iMultGlowAlpha = std::min(OPAQUE, static_cast<int>(ratio * OPAQUE));
  } else if (_fBlurT2 < _fBlurDelay) {
    _fBlurT2 += dt;
  } else if (_fBlurT1 <= 2.0f * _fBlurFade) {
    _fBlurT1 += dt;
    const float ratio = _fBlurFade > 0.0f ? (_fBlurT1 - _fBlurFade) / _fBlurFade : 1.0f;
    _iMultGlowAlpha = std::max(0, static_cast<int>((1.0f - ratio) * OPAQUE));
  } else if (_fBlurT2 < 2.0f * _fBlurDelay) {
    _fBlurT2 += dt;
  } else if (_iBlurCycle < _iBlurCycles - 1) {
    ++_iBlurCycle;
    _fBlurT1 = _fBlurT2 = 0.0f;
  } else {
    _bBlur = false;
  }
}

void GAME_MENU::ScoreSet(int score) {
  _iScore = score;
  _szScore = std::to_string(score);
}

void GAME_MENU::MultiplierSet(int multiplier) {
  if (multiplier <= 0) multiplier = 1;
  _iMultiplier = multiplier;
  if (multiplier <= MAX_MULTIPLIER_DIGIT) _iMultDigitFrame = multiplier - 1;
}

void GAME_MENU::StartMultiplierBlur() {
  _fBlurT1 = _fBlurT2 = 0.0f;
  _iBlurCycle = 0;
  _bBlur = true;
}

void GAME_MENU::Reactivate() {
  if (HUD_BUTTON* button = _bonusItem.fGetButton()) button->fActivate();
}

void GAME_MENU::fSetCallBack(GAME_MENU_CALL_BACK slot, std::function<void()> callback) {
  _menu.fSetCallBack(slot, std::move(callback));
}
