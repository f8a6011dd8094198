// One ability or bonus offered in a side column of the in-game HUD: its number, its button (owned)
// and the flash that follows its activation. The board asks whether the bonus is offered
// (IsActive), takes it away (the button not active) and offers it again (fActivate). An empty item
// (never set up) ignores every call and reports nothing. Main thread only.
#pragma once

#include <memory>

#include "framework/types/QS_VECTOR2.h"
#include "game/hud/HUD_BUTTON.h"

class GAME_ITEM {
 public:
  // Size of an item's button: the gauge around the bonus is as large.
  static constexpr int BUTTON_SIZE = 70;

  GAME_ITEM() = default;

  // Makes the item stand for that ability or bonus (creates its button once).
  void fSetUp(int id);
  bool fIsEmpty() const { return !_pButton; }
  // The button and the icon to (x, y).
  void fSetPos(int x, int y);
  // The button's update: HUD_BUTTON::CLICKED when the item was clicked, else 0.
  int fUpdate();
  // Placed in the bonus column (the icon's x is the screen width - 60) and its button not disabled.
  bool IsActive() const;
  // Enables the button and starts the flash.
  void fActivate();
  // The board takes the bonus away: the button is not active until fActivate.
  void fSetNotActive();
  HUD_BUTTON* fGetButton() const { return _pButton.get(); }
  QEL::QS_VECTOR2 fGetIconPos() const { return _vIconPos; }

  int _iId = 0;
  std::unique_ptr<HUD_BUTTON> _pButton;  // owned
  QEL::QS_VECTOR2 _vIconPos;
  bool _bFlashing = false;
  float _fFlashTime = 0.0f;
  int _iFlashes = 0;
};
