// The in-game HUD drawn over the board: the score, the multiplier with its gauge and glow, the
// ability item and the bonus item in the side columns with the bonus flash, and the in-game menu.
// The board owns one, computes score and multiplier and keeps them here; the game manager binds the
// menu's callbacks and slides the side columns with _fSlotsOffset. Owns its items and menu; main
// thread only. Timing values are set by the board from the effect parameters (0 until then: the
// glow and the flash then end at once).
#pragma once

#include <functional>
#include <string>

#include "game/hud/GAME_ITEM.h"
#include "game/hud/MENU.h"

class PLAYER_PROFILE;

class GAME_MENU {
 public:
  // The offered ability (the darkening of blocked tiles) and bonus (the reshuffle).
  static constexpr int ABILITY_ID = 3;
  static constexpr int BONUS_ID = 2;
  // Digits exist for multipliers 1..MAX_MULTIPLIER_DIGIT.
  static constexpr int MAX_MULTIPLIER_DIGIT = 20;
  static constexpr float SLOTS_OFFSET_HIDDEN = 300.0f;
  // The items stand this far from the side edges and the bottom edge.
  static constexpr int ITEM_INSET_X = 60;
  static constexpr int ITEM_INSET_Y = 70;
  static constexpr int OPAQUE = 255;

  explicit GAME_MENU(PLAYER_PROFILE* profile);
  GAME_MENU(const GAME_MENU&) = delete;
  GAME_MENU& operator=(const GAME_MENU&) = delete;

  // Creates the two items (once) and sets their numbers; the profile's slots are not consulted.
  void SetupAbilitiesAndBonuses(PLAYER_PROFILE* profile);
  void SetPositonsOfAbilititesAndBonuses();
  // Effects, then the menu: 0 nothing, 1 the menu is to open, 2 it is to close.
  int Update(float dt);
  void UpdateEffects(float dt);
  int ScoreGet() const { return _iScore; }
  void ScoreSet(int score);
  int MultiplierGet() const { return _iMultiplier; }
  void MultiplierSet(int multiplier);
  void StartMultiplierBlur();
  // Enables the bonus item's button again.
  void Reactivate();
  void fSwitchMenuButton(bool on) { _menu.fSwitchButton(on); }
  void fSetCallBack(GAME_MENU_CALL_BACK slot, std::function<void()> callback);
  bool fIsShowMenu() const { return _menu.fIsShowMenu(); }
  void fMove(float, float) {}
  // The multiplier gauge's fill, percent (the board sets it every update).
  void fSetMultiplierGauge(float percent) { _fMultGaugePercent = percent; }

  int _iScore = 0;
  int _iMultiplier = 1;
  // Multiplier glow: alpha of the lit digit, and its timing.
  int _iMultGlowAlpha = 0;
  bool _bBlur = false;
  float _fBlurFade = 0.0f;
  float _fBlurT1 = 0.0f;
  float _fBlurDelay = 0.0f;
  float _fBlurT2 = 0.0f;
  int _iBlurCycles = 0;
  int _iBlurCycle = 0;
  // Bonus flash timing.
  float _fIncrToScale = 0.0f;
  float _fScaleDur = 0.0f;
  float _fFadeDurr = 0.0f;
  float _fFlashDelay = 0.0f;
  int _iFlashCount = 0;
  float _fSlotsOffset = SLOTS_OFFSET_HIDDEN;
  float _fMultGaugePercent = 0.0f;
  // Digit frame shown (multiplier - 1), kept for multipliers above the last digit.
  int _iMultDigitFrame = 0;
  std::string _szScore;
  GAME_ITEM _abilityItem;
  GAME_ITEM _bonusItem;
  MENU _menu;
};
