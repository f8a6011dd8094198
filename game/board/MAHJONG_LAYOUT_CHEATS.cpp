// The board's testing keys, active only while the cheat switch file was present at start-up. Each
// key acts in the update in which it is released; several may act in one update, in table order.
#include "framework/SERVICE/QC_INPUT.h"
#include "framework/SERVICE/QEL_GLOBALS.h"
#include "framework/platform/QS_VKEYS.h"
#include "game/board/MAHJONG_LAYOUT.h"
#include "game/common/PLAYER_PROFILE.h"
#include "game/hud/GAME_MENU.h"
#include "game/common/MAHJONG_CONSTS.h"

namespace {

using QEL::PLATFORM::fVkLetter;

constexpr const char* kMultiplierSound = "inc_multiplier.ogg";
constexpr const char* kBonusReadySound = "bonus_ready.ogg";
constexpr float kCheatSeconds = 60.0f;

}  // namespace

int MAHJONG_LAYOUT::UpdateCheats() {
  const QEL::QC_INPUT* input = QEL::qcINPUT;
  if (!input || !MAHJONG_CONSTS::GetInstance()->_bCheats) return RESULT_NONE;
  auto released = [input](int key) { return input->fKeyUp(key); };

  // A won level is over: U again would pay its score a second time.
  if (released(fVkLetter('U')) && _bRunning) {
    // Every special tile leaves the board at once.
    for (size_t i = 0; i < _vChips.size();) {
      MAHJONG_CHIP* tile = _vChips[i];
      if (!tile->GetIsSpecial()) {
        ++i;
        continue;
      }
      _vChips.erase(_vChips.begin() + static_cast<long>(i));
      fForgetTile(tile);
      delete tile;
    }
    UpdatebFreeStatus(&_vChips);
    CalcAvailableMoves();
    if (LevelComplete()) {
      OnLevelCompleteEvent();
      return RESULT_LEVEL_WON;
    }
  }
  if (released(fVkLetter('R'))) SetUpEffects();
  if (released(fVkLetter('D'))) _bDeleteAnyMode = true;
  if (released(fVkLetter('T'))) _fLevelTime += kCheatSeconds;
  if (released(fVkLetter('S'))) ShowSpecial();
  if (released(QEL::PLATFORM::VK_HOME)) ++_iMovesMade;
  if (released(QEL::PLATFORM::VK_END)) --_iMovesMade;
  if (released(fVkLetter('B'))) {
    if (_pProfile) _pProfile->RechargeBonus();
    _pGameMenu->Reactivate();
  }
  if (released(fVkLetter('Q'))) {
    _bStarted = !_bStarted;
    DarkenTiles(!_bStarted);
  }
  if (released(fVkLetter('E'))) {
    fPlaySound(kMultiplierSound);
    _pGameMenu->StartMultiplierBlur();
  }
  if (released(fVkLetter('F'))) {
    fPlaySound(kBonusReadySound);
    if (_pProfile) {
      for (PLAYER_PROFILE::Bonus& bonus : _pProfile->_vBonuses) {
        bonus._iCharge = bonus._iRecover;
        _pGameMenu->_bonusItem.fActivate();
      }
    }
  }
  return RESULT_NONE;
}
