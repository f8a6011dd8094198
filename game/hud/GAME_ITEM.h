// One ability or bonus offered in a side column of the in-game HUD: its number, its five-frame
// button and its small icon (both owned), and the flash that follows its activation. The board asks
// whether the bonus is offered (IsActive), takes it away (the button not active) and offers it
// again (fActivate). An empty item (never set up) ignores every call and reports nothing. Main
// thread only. Missing pictures give a button without extent, which is never clicked.
#pragma once

#include <memory>

#include "framework/PRIMITIVES/QC_SPRITE.h"
#include "framework/gui/QC_AUTOBUTTON5.h"
#include "framework/types/QS_VECTOR2.h"
#include "game/hud/HUD_PICTURES.h"

class GAME_ITEM {
 public:
  GAME_ITEM() = default;
  GAME_ITEM(const GAME_ITEM&) = delete;
  GAME_ITEM& operator=(const GAME_ITEM&) = delete;

  // Makes the item stand for that ability or bonus; creates its button (a circle on the five-frame
  // picture, with a transform of its own) and its icon once.
  void fSetUp(int id, const char* buttonPicture, const char* iconPicture);
  bool fIsEmpty() const { return !_pButton && !_pIcon; }
  // The button and the icon to (x, y).
  void fSetPos(int x, int y);
  // Moves the button to (x, y) and draws it, then the icon at (x, y) without moving the icon.
  void fRender(int x, int y);
  // The button's update: QC_AUTOBUTTON5::CLICKED when the item was clicked.
  int fUpdate();
  // Placed in the bonus column (the icon's x is the screen width - 60) and its button not disabled.
  bool IsActive() const;
  // Enables the button and starts the flash.
  void fActivate();
  // The board takes the bonus away: the button is not active until fActivate.
  void fSetNotActive();
  QEL::QC_AUTOBUTTON5* fGetButton() const { return _pButton.get(); }
  // Where fSetPos placed the item (the icon stays there while the button is drawn elsewhere).
  QEL::QS_VECTOR2 fGetIconPos() const;

  int _iId = 0;
  std::unique_ptr<QEL::QC_SPRITE> _pIcon;        // owned
  std::unique_ptr<QEL::QC_AUTOBUTTON5> _pButton;  // owned
  bool _bFlashing = false;
  float _fFlashTime = 0.0f;
  int _iFlashes = 0;

 private:
  HUD_PICTURES _pictures;
};
