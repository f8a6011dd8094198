/*
 * Builds the in-game menu on one transform and turns each update's input into NOTHING, OPEN or
 * CLOSE, calling a clicked slot's bound callback before answering CLOSE. The menu button is
 * updated before anything else, so it and Escape take precedence over the slots' buttons.
 */
#include "game/hud/MENU.h"

#include "framework/SERVICE/QC_INPUT.h"
#include "framework/SERVICE/QEL_GLOBALS.h"
#include "framework/platform/QS_VKEYS.h"
#include "game/common/MAHJONG_SOUNDS.h"

namespace {
constexpr const char* kClickSound = "button_click.ogg";
constexpr const char* kPanelPicture = "Menu_back.png";
// Offsets of the slots' buttons, indexed by slot.
constexpr float kButtonOffsets[GMCB_COUNT] = {MENU::REPLAY_DY, MENU::OPTIONS_DY, MENU::MAIN_MENU_DY,
                                              MENU::TUTORIALS_DY};

// Plays the click only when the sounds service is set.
void sPlayClick() {
  if (sounds) sounds->Play(kClickSound);
}
}  // namespace

MENU::MENU() {
  _transform.fSetPos(POS_X, POS_Y, 0.0f);
  _pMenuPanel = std::make_unique<QEL::QC_SPRITE>(_pictures.fGet(kPanelPicture));
  // The panel hangs from its top centre at the menu's origin.
  _pMenuPanel->fCalculateHotSpot(QEL::QETEC::HS_TOP_CENTER, 0.0f, 0.0f);
  _pMenuPanel->fGetTransform()->fSetParent(&_transform);
  _pMenuButton = std::make_unique<QEL::QC_AUTOBUTTON5>(_pictures.fGet(MENU_BUTTON_PICTURE), &_transform,
                                                       QEL::UI_CIRCLE, 0.0f, 0.0f);
  for (int slot = 0; slot < GMCB_COUNT; ++slot) {
    // Each button is built without a parent, then attached to the menu's transform and placed at
    // its slot's vertical offset.
    _pButtons[slot] = std::make_unique<QEL::QC_AUTOBUTTON5>(_pictures.fGet(BUTTON_PICTURES[slot]), nullptr,
                                                            QEL::UI_CIRCLE, 0.0f, 0.0f);
    _pButtons[slot]->fSetParentTransform(&_transform);
    _pButtons[slot]->fSetPos(0.0f, kButtonOffsets[slot]);
  }
}

QEL::QC_AUTOBUTTON5* MENU::fGetButton(GAME_MENU_CALL_BACK slot) const {
  // An out-of-range slot falls back to the Replay button, so some button is always returned.
  return _pButtons[slot >= 0 && slot < GMCB_COUNT ? slot : 0].get();
}

QEL::QS_VECTOR2 MENU::fGetButtonScreenPos(GAME_MENU_CALL_BACK slot) const {
  return fGetButton(slot)->_pTransform->fGetAbsoluteTransform(false, false, false).fGetPosPoint();
}

int MENU::fUpdate() {
  const QEL::QC_INPUT* input = QEL::qcINPUT;
  const bool escape = input && input->fKeyUp(QEL::PLATFORM::VK_ESCAPE);
  // The menu button is updated on every call, open or closed; its click or an Escape release
  // answers OPEN.
  if (_pMenuButton->fUpdate() == QEL::QC_AUTOBUTTON5::CLICKED || escape) {
    sPlayClick();
    return OPEN;
  }
  if (!_bShown) return NOTHING;
  // Tested in the order Replay, Main menu, Options, Tutorials.
  for (GAME_MENU_CALL_BACK slot : {GMCB_REPLAY, GMCB_MAIN_MENU, GMCB_OPTIONS, GMCB_TUTORIALS}) {
    // Only the first clicked button in this order counts; the buttons after it are not updated
    // this call.
    if (_pButtons[slot]->fUpdate() != QEL::QC_AUTOBUTTON5::CLICKED) continue;
    sPlayClick();
    if (_callbacks[slot]) _callbacks[slot]();
    return CLOSE;
  }
  // A left release anywhere else closes the open menu.
  return input && input->fKeyUp(QEL::PLATFORM::VK_LBUTTON) ? CLOSE : NOTHING;
}

void MENU::fSwitchButton(bool on) {
  _bShown = on;
  if (on) {
    _pMenuButton->fSelect();
  } else {
    _pMenuButton->fUnSelect();
  }
}

void MENU::fRender() {
  // The panel is drawn before the menu button so the button lies on top.
  if (_bShown) _pMenuPanel->fRenderInAbsolutePos(false, false, false);
  _pMenuButton->fRender();
  if (!_bShown) return;
  for (const auto& button : _pButtons) button->fRender();
}

void MENU::fMove(float dx, float dy) { _transform.fMove(dx, dy, 0.0f); }

void MENU::fSetCallBack(GAME_MENU_CALL_BACK slot, std::function<void()> callback) {
  // Slots out of range are ignored.
  if (slot >= 0 && slot < GMCB_COUNT) _callbacks[slot] = std::move(callback);
}
