// The in-game HUD drawn over the board: the score and moves fields, the time and the special tiles
// left, the multiplier with its gauge, digit and glow, the two side columns with the ability and
// bonus items, the bonus gauge and its flash, and the in-game menu. The board owns one, computes
// score and multiplier and keeps them here; the game manager binds the menu's callbacks and slides
// the side columns with _fSlotsOffset. Owns its sprites, widgets, items and menu; the pictures
// belong to the resource cache. Main thread only. Timing values are set by the board from the
// effect parameters (0 until then: the glow and the flash end at once); missing pictures draw
// nothing (or the cache's default texture), a null font draws no text, a null profile no slots.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "framework/PRIMITIVES/QC_FONT.h"
#include "framework/PRIMITIVES/QC_SPRITE.h"
#include "framework/gui/QC_GUI_ANIMATION_BAR.h"
#include "game/hud/GAME_ITEM.h"
#include "game/hud/HUD_PICTURES.h"
#include "game/hud/MENU.h"

class PLAYER_PROFILE;

class GAME_MENU {
 public:
  // The offered ability (the darkening of blocked tiles) and bonus (the reshuffle).
  static constexpr int ABILITY_ID = 3;
  static constexpr int BONUS_ID = 2;
  // The five-frame pictures of the two items' buttons.
  static constexpr const char* ABILITY_BUTTON_PICTURE = "Skill_01_small.png";
  static constexpr const char* BONUS_BUTTON_PICTURE = "Bonus_01_small.png";
  // Digits exist for multipliers 1..MAX_MULTIPLIER_DIGIT.
  static constexpr int MAX_MULTIPLIER_DIGIT = 20;
  static constexpr float SLOTS_OFFSET_HIDDEN = 300.0f;
  // The items stand this far from the side edges and the bottom edge; slots of a column lie
  // SLOT_SPACING apart downwards.
  static constexpr int ITEM_INSET_X = 60;
  static constexpr int ITEM_INSET_Y = 70;
  static constexpr int SLOT_SPACING = 90;
  static constexpr int OPAQUE = 255;
  // The gauges: a 5 x 7 grid of 33 frames, drawn at these sizes.
  static constexpr int GAUGE_COLUMNS = 5;
  static constexpr int GAUGE_ROWS = 7;
  static constexpr int GAUGE_FRAMES = 33;
  static constexpr int BONUS_GAUGE_SIZE = 70;
  static constexpr int MULT_GAUGE_SIZE = 66;

  explicit GAME_MENU(PLAYER_PROFILE* profile);
  GAME_MENU(const GAME_MENU&) = delete;
  GAME_MENU& operator=(const GAME_MENU&) = delete;

  // Creates the two items (once) and sets their numbers; the profile's slots are not consulted.
  void SetupAbilitiesAndBonuses(PLAYER_PROFILE* profile);
  void SetPositonsOfAbilititesAndBonuses();
  // Effects, then the menu: 0 nothing, 1 the menu is to open, 2 it is to close.
  int Update(float dt);
  void UpdateEffects(float dt);
  // Draws the HUD: moves made, the level time ("mm:ss"), the special tiles left, and the profile's
  // slots and reshuffle charge.
  void Render(QEL::QC_FONT* font, int moves, std::string timeText, int specsLeft, PLAYER_PROFILE* profile);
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
  void fSetMultiplierGauge(float percent) { _pMultGauge->fSetPercent(percent); }
  // The glow's alpha, 0..255.
  int fGetMultGlowAlpha() const;

  int _iScore = 0;
  int _iMultiplier = 1;
  std::unique_ptr<QEL::QC_SPRITE> _pMultGlow;  // owned; never drawn, its colour carries the glow's alpha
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
  std::unique_ptr<QEL::QC_GUI_ANIMATION_BAR> _pBonusGauge;  // owned
  std::unique_ptr<QEL::QC_SPRITE> _pBonusFull;              // owned
  std::unique_ptr<QEL::QC_SPRITE> _pSlotsBack;              // owned
  float _fSlotsOffset = SLOTS_OFFSET_HIDDEN;
  // The panels (owned): the two backs of the bottom bar, the special tiles and time fields, the
  // moves and score fields.
  std::unique_ptr<QEL::QC_SPRITE> _pLeftBack;
  std::unique_ptr<QEL::QC_SPRITE> _pRightBack;
  std::unique_ptr<QEL::QC_SPRITE> _pSpecialBack;
  std::unique_ptr<QEL::QC_SPRITE> _pTimeBack;
  std::unique_ptr<QEL::QC_SPRITE> _pStepBack;
  std::unique_ptr<QEL::QC_SPRITE> _pMoneyPanel;
  std::unique_ptr<QEL::QC_SPRITE> _pMultDigits;     // owned
  std::unique_ptr<QEL::QC_SPRITE> _pMultDigitsLit;  // owned
  std::unique_ptr<QEL::QC_GUI_ANIMATION_BAR> _pMultGauge;  // owned
  std::unique_ptr<QEL::QC_SPRITE> _pBonusSlot;  // owned
  std::unique_ptr<QEL::QC_SPRITE> _pSkillSlot;  // owned
  // Digit frame shown (multiplier - 1), kept for multipliers above the last digit.
  int _iMultDigitFrame = 0;
  std::string _szScore;
  GAME_ITEM _abilityItem;
  GAME_ITEM _bonusItem;
  MENU _menu;

  // The bonus flash's scale at its current time: growing, then held while it fades.
  float fBonusFlashScale() const;

 private:
  // A sprite on the named picture, placed at (x, y) with the hot spot at its centre.
  QEL::QC_SPRITE* fPanel(const char* picture, float x, float y);
  QEL::QC_GUI_ANIMATION_BAR* fGauge(const char* picture, int size, float x, float y);
  void fRenderTexts(QEL::QC_FONT* font, int moves, const std::string& timeText, int specsLeft);
  void fRenderColumns(PLAYER_PROFILE* profile);
  void fRenderBonusFlash(float x, float y);

  HUD_PICTURES _pictures;
};
