// The in-game menu of the HUD: the menu button and, while open, the Replay, Options, Main menu and
// Tutorials buttons, each calling one of four callback slots that the game manager binds. The
// board opens and closes it through its pause fade. Owns its buttons; main thread only. Slots that
// were never bound are skipped; the menu still closes.
#pragma once

#include <functional>

#include "framework/types/QS_VECTOR2.h"
#include "game/hud/HUD_BUTTON.h"

enum GAME_MENU_CALL_BACK { GMCB_REPLAY = 0, GMCB_OPTIONS = 1, GMCB_MAIN_MENU = 2, GMCB_TUTORIALS = 3, GMCB_COUNT = 4 };

class MENU {
 public:
  // What fUpdate answers.
  static constexpr int NOTHING = 0;
  static constexpr int OPEN = 1;
  static constexpr int CLOSE = 2;
  // Where the menu stands and its buttons' offsets from there.
  static constexpr float POS_X = 30.0f;
  static constexpr float POS_Y = 140.0f;
  static constexpr float REPLAY_DY = 140.0f;
  static constexpr float OPTIONS_DY = 94.0f;
  static constexpr float MAIN_MENU_DY = 48.0f;
  static constexpr float TUTORIALS_DY = 186.0f;
  static constexpr int MENU_BUTTON_SIZE = 56;
  static constexpr int ENTRY_WIDTH = 150;
  static constexpr int ENTRY_HEIGHT = 40;

  MENU();

  // The menu button or Escape: OPEN (also while open); a menu button: its slot, then CLOSE; a left
  // click anywhere else while open: CLOSE; otherwise NOTHING.
  int fUpdate();
  // Opens or closes the menu; the menu button is selected while it is open.
  void fSwitchButton(bool on);
  void fMove(float dx, float dy);
  void fSetCallBack(GAME_MENU_CALL_BACK slot, std::function<void()> callback);
  bool fIsShowMenu() const { return _bShown; }
  HUD_BUTTON& fGetMenuButton() { return _menuButton; }
  // The entry button of a slot.
  HUD_BUTTON& fGetButton(GAME_MENU_CALL_BACK slot);

  bool _bShown = false;
  QEL::QS_VECTOR2 _vPos;

 private:
  void fPlaceButtons();

  HUD_BUTTON _menuButton{MENU_BUTTON_SIZE, MENU_BUTTON_SIZE};
  HUD_BUTTON _buttons[GMCB_COUNT] = {{ENTRY_WIDTH, ENTRY_HEIGHT}, {ENTRY_WIDTH, ENTRY_HEIGHT},
                                     {ENTRY_WIDTH, ENTRY_HEIGHT}, {ENTRY_WIDTH, ENTRY_HEIGHT}};
  std::function<void()> _callbacks[GMCB_COUNT];
};
