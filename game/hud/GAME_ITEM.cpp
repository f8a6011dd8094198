#include "game/hud/GAME_ITEM.h"

#include "framework/types/QS_CONSTANTS.h"

namespace {
// The bonus column's x: the screen width minus this.
constexpr int kColumnInset = 60;
}  // namespace

void GAME_ITEM::fSetUp(int id) {
  if (!_pButton) _pButton.reset(new HUD_BUTTON(BUTTON_SIZE, BUTTON_SIZE));
  _iId = id;
}

void GAME_ITEM::fSetPos(int x, int y) {
  if (fIsEmpty()) return;
  _pButton->fSetPos(static_cast<float>(x), static_cast<float>(y));
  _vIconPos = QEL::QS_VECTOR2(static_cast<float>(x), static_cast<float>(y));
}

int GAME_ITEM::fUpdate() { return fIsEmpty() ? 0 : _pButton->fUpdate(); }

bool GAME_ITEM::IsActive() const {
  if (fIsEmpty()) return false;
  return _vIconPos.x == static_cast<float>(QEL::siSCREEN_WIDTH - kColumnInset) &&
         _pButton->fGetState() != HUD_BUTTON::STATE_NOT_ACTIVE;
}

void GAME_ITEM::fActivate() {
  if (fIsEmpty()) return;
  _bFlashing = true;
  _iFlashes = 0;
  _fFlashTime = 0.0f;
  _pButton->fActivate();
}

void GAME_ITEM::fSetNotActive() {
  if (!fIsEmpty()) _pButton->fSetNotActive();
}
