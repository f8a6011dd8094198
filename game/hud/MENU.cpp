#include "game/hud/MENU.h"

#include "framework/SERVICE/QC_INPUT.h"
#include "framework/SERVICE/QEL_GLOBALS.h"
#include "framework/platform/QS_VKEYS.h"
#include "game/common/MAHJONG_SOUNDS.h"

namespace {
constexpr const char* kClickSound = "button_click.ogg";

void sPlayClick() {
  if (sounds) sounds->Play(kClickSound);
}
}  // namespace

MENU::MENU() : _vPos(POS_X, POS_Y) { fPlaceButtons(); }

void MENU::fPlaceButtons() {
  const float offsets[GMCB_COUNT] = {REPLAY_DY, OPTIONS_DY, MAIN_MENU_DY, TUTORIALS_DY};
  _menuButton.fSetPos(_vPos.x, _vPos.y);
  for (int slot = 0; slot < GMCB_COUNT; ++slot) _buttons[slot].fSetPos(_vPos.x, _vPos.y + offsets[slot]);
}

HUD_BUTTON& MENU::fGetButton(GAME_MENU_CALL_BACK slot) { return _buttons[slot < GMCB_COUNT ? slot : 0]; }

int MENU::fUpdate() {
  const QEL::QC_INPUT* input = QEL::qcINPUT;
  const bool escape = input && input->fKeyUp(QEL::PLATFORM::VK_ESCAPE);
  if (_menuButton.fUpdate() == HUD_BUTTON::CLICKED || escape) {
    sPlayClick();
    return OPEN;
  }
  if (!_bShown) return NOTHING;
  // Tested in the order Replay, Main menu, Options, Tutorials.
  for (GAME_MENU_CALL_BACK slot : {GMCB_REPLAY, GMCB_MAIN_MENU, GMCB_OPTIONS, GMCB_TUTORIALS}) {
    if (_buttons[slot].fUpdate() != HUD_BUTTON::CLICKED) continue;
    sPlayClick();
    if (_callbacks[slot]) _callbacks[slot]();
    return CLOSE;
  }
  return input && input->fKeyUp(QEL::PLATFORM::VK_LBUTTON) ? CLOSE : NOTHING;
}

void MENU::fSwitchButton(bool on) {
  _bShown = on;
  if (on) {
    _menuButton.fSelect();
  } else {
    _menuButton.fUnSelect();
  }
}

void MENU::fMove(float dx, float dy) {
  _vPos = QEL::QS_VECTOR2(_vPos.x + dx, _vPos.y + dy);
  fPlaceButtons();
}

void MENU::fSetCallBack(GAME_MENU_CALL_BACK slot, std::function<void()> callback) {
  if (slot >= 0 && slot < GMCB_COUNT) _callbacks[slot] = std::move(callback);
}
