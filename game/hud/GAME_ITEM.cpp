/*
 * Sets up, places, draws and updates one HUD item's button and icon, and tells whether the item is
 * offered in the bonus column. Placement, drawing, updating and activation first check fIsEmpty,
 * so an item without fSetUp does nothing. fActivate resets the flash counters that GAME_MENU then
 * advances.
 */
#include "game/hud/GAME_ITEM.h"

#include "framework/types/QS_CONSTANTS.h"

namespace {
// The bonus column's x: the screen width minus this.
constexpr int kColumnInset = 60;
}  // namespace

void GAME_ITEM::fSetUp(int id, const char* buttonPicture, const char* iconPicture) {
  // The button and icon are created only once: a second fSetUp changes the id but keeps the first
  // pictures.
  if (!_pButton) {
    _pButton = std::make_unique<QEL::QC_AUTOBUTTON5>(_pictures.fGet(buttonPicture), nullptr, QEL::UI_CIRCLE, 0.0f,
                                                     0.0f);
  }
  if (!_pIcon) _pIcon = std::make_unique<QEL::QC_SPRITE>(_pictures.fGet(iconPicture));
  _iId = id;
}

void GAME_ITEM::fSetPos(int x, int y) {
  if (fIsEmpty()) return;
  _pButton->fSetPos(static_cast<float>(x), static_cast<float>(y));
  _pIcon->fSetPos(QEL::QS_VECTOR2(static_cast<float>(x), static_cast<float>(y)));
}

void GAME_ITEM::fRender(int x, int y) {
  if (fIsEmpty()) return;
  _pButton->fSetPos(static_cast<float>(x), static_cast<float>(y));
  _pButton->fRender();
  _pIcon->fRender(static_cast<float>(x), static_cast<float>(y), 0.0f, 1.0f, 1.0f);
}

// An empty item gives 0.
int GAME_ITEM::fUpdate() { return fIsEmpty() ? 0 : _pButton->fUpdate(); }

QEL::QS_VECTOR2 GAME_ITEM::fGetIconPos() const { return _pIcon ? _pIcon->fGetPos() : QEL::QS_VECTOR2(); }

bool GAME_ITEM::IsActive() const {
  if (fIsEmpty()) return false;
  // An exact float comparison, so only an icon placed by fSetPos at exactly that x counts as being
  // in the bonus column.
  return fGetIconPos().x == static_cast<float>(QEL::siSCREEN_WIDTH - kColumnInset) &&
         _pButton->fGetState() != QEL::QETEC::BTN_NOT_ACTIVE;
}

void GAME_ITEM::fActivate() {
  if (fIsEmpty()) return;
  _bFlashing = true;
  // Restarts the count and timer so a reactivation shows the full flash sequence again.
  _iFlashes = 0;
  _fFlashTime = 0.0f;
  _pButton->fActivate();
}

void GAME_ITEM::fSetNotActive() {
  if (!fIsEmpty()) _pButton->fSetNotActive();
}
