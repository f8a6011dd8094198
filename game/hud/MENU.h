// The in-game menu of the HUD: the menu button and, while open, the panel with the Replay, Options,
// Main menu and Tutorials buttons (five-frame round buttons, owned), each calling one of four
// callback slots that the game manager binds. Everything hangs on the menu's own transform, so
// fMove moves it all. The board opens and closes it through its pause fade. Main thread only.
// Slots that were never bound are skipped; the menu still closes.
#pragma once

#include <functional>
#include <memory>

#include "framework/PRIMITIVES/QC_SPRITE.h"
#include "framework/gui/QC_AUTOBUTTON5.h"
#include "framework/types/QS_TRANSFORM3.h"
#include "game/hud/HUD_PICTURES.h"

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
  // The five-frame pictures of the menu button and of the slots' buttons (indexed by slot).
  static constexpr const char* MENU_BUTTON_PICTURE = "GUI_menu_button.png";
  static constexpr const char* BUTTON_PICTURES[GMCB_COUNT] = {"Replay.png", "Options.png", "MainMenu.png",
                                                              "Tutorials.png"};

  MENU();
  MENU(const MENU&) = delete;
  MENU& operator=(const MENU&) = delete;

  // The menu button or Escape: OPEN (also while open); a menu button: its slot, then CLOSE; a left
  // click anywhere else while open: CLOSE; otherwise NOTHING.
  int fUpdate();
  // Opens or closes the menu; the menu button is selected while it is open.
  void fSwitchButton(bool on);
  // Open: the panel, the menu button and the four buttons; closed: the menu button alone.
  void fRender();
  void fMove(float dx, float dy);
  void fSetCallBack(GAME_MENU_CALL_BACK slot, std::function<void()> callback);
  bool fIsShowMenu() const { return _bShown; }
  QEL::QC_AUTOBUTTON5* fGetMenuButton() const { return _pMenuButton.get(); }
  // The button of a slot (the Replay button for a slot out of range).
  QEL::QC_AUTOBUTTON5* fGetButton(GAME_MENU_CALL_BACK slot) const;
  // Where a slot's button stands on the screen.
  QEL::QS_VECTOR2 fGetButtonScreenPos(GAME_MENU_CALL_BACK slot) const;

  bool _bShown = false;
  QEL::QS_TRANSFORM3 _transform;
  std::unique_ptr<QEL::QC_SPRITE> _pMenuPanel;        // owned, its transform's parent is _transform
  std::unique_ptr<QEL::QC_AUTOBUTTON5> _pMenuButton;  // owned, built on _transform itself
  // Replay, Options, Main menu and Tutorials, indexed by their slot; owned, children of _transform.
  std::unique_ptr<QEL::QC_AUTOBUTTON5> _pButtons[GMCB_COUNT];

 private:
  HUD_PICTURES _pictures;
  std::function<void()> _callbacks[GMCB_COUNT];
};
